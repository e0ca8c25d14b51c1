#pragma once

#include "class/a_form.h"
#include "framework/printing.h"

namespace talvoro {

/// What every output dialog asks before it prints, and the boxes that ask it.
class PrintChoice {
public:
    Box& printerBox(a_form& form);
    Box& portBox(a_form& form);
    Box& copiesBox(a_form& form);
    /// "Teljes riport", or "Oldalak" from one to another.
    Item rangeBoxes(a_form& form);

    /// Nothing for the whole report.
    std::optional<PageRange> range() const;

    void print(Context& context, const Printout& printout) const;
    void printList(Context& context, const QString& path) const;
    /// Runs the output; a range that holds none of its pages gives the focus back to the range's first page,
    /// for the user to correct it.
    void inRange(const std::function<void()>& output) const;

private:
    enum Extent { Whole = 1, SomePages };

    QString m_printer;
    QString m_port = "LPT1";
    int m_copies = 1;
    int m_extent = Whole;
    int m_first = 1;
    int m_last = 1;
    Box* m_firstPage = nullptr;
};

/// "Nyomtat", which Ctrl+P and Ctrl+S press too, and "Mégse".
Item printButtons(a_form& form, Action print);

} // namespace talvoro

#pragma once

#include "framework/user_interface.h"
#include "platform/value/text.h"

namespace talvoro {

class Context;

/// What `printers.mem` says. The control strings can stand among the texts of a line.
struct PrinterControls {
    QString pr_norml; ///< normal width
    QString pr_kesk;  ///< condensed
    QString pr_dupbe; ///< double width on
    QString pr_dupki; ///< and off
    QString pr_vasbe; ///< bold on
    QString pr_vaski; ///< and off
    int pr_sor = 100; ///< the lines on this page; it starts above any page's length
    int pr_lap = 0;   ///< this page's number

    /// From the current folder, else from beside the program; nothing when it is in neither.
    static std::optional<PrinterControls> load(const Context& context);
};

/// The device or print queue that `printers.mem` gives for "LPT1", "LPT2" or "LPT3".
QString deviceOfPort(const Context& context, const QString& port);

/// What the user is told when a list cannot be written.
struct ListComplaints {
    Message noFile{"File megnyitási hiba", Icon::Stop};
    Message noControls{"Nem találom a printervezérlő filet!", Icon::Stop};
};

/// Writes a list for a matrix printer. The constructor and `save` show their complaint and throw `Cancelled`.
class TextList : public PrinterControls {
public:
    /// `name` is a file of the current folder: "kartlis.lst".
    TextList(Context& context, const QString& name, ListComplaints complaints = {});

    /// The texts one after the other, without a line end.
    template <std::convertible_to<QString>... Texts>
    void write(const Texts&... texts)
    {
        (m_text.append(texts), ...);
    }

    /// The same with CR LF after them. It adds one to `pr_sor`, as does every other whole line.
    template <std::convertible_to<QString>... Texts>
    void line(const Texts&... texts)
    {
        write(texts..., "\r\n");
        ++pr_sor;
    }

    void rule(int width, QChar character = u'-') { line(QString(width, character)); }

    /// "   3.oldal", by which a page range is found.
    QString pageMarker() const;
    /// A form feed and a carriage return.
    void endPage() { write("\f\r"); }
    /// Ends the page unless `pr_lap` is 0, counts the next one, and sets `pr_sor` to 0.
    void turnPage();
    /// The same, with the marker as the new page's first line.
    void startPage();

    /// Whether nothing has been written yet.
    bool isEmpty() const { return m_text.isEmpty(); }

    /// Writes the file, and gives its path for `outputdos`.
    QString save() const;

private:
    Context& m_context;
    QString m_path;
    ListComplaints m_complaints;
    QString m_text;
};

inline QString blanks(int count)
{
    return QString(count, u' ');
}

/// "26.03.15"; blanks and points for the empty date.
QString shortDate(Date date);
/// ESC and a command: `escape("0")` sets eight lines to the inch, `escape("C", 72)` pages of 72 lines.
QString escape(const QString& command, std::optional<int> argument = {});

// Finished lists.

/// The whole pages whose markers lie from `first` through `last`, wherever on the page the marker stands. A
/// page without a marker counts on from the one before.
QByteArray pagesOfList(const QByteArray& list, int first, int last);

enum class ControlCodes { Removed, AsTags };

/// For the screen, with a dashed "Lap alja" line for each form feed.
QString readableList(const QByteArray& list, const PrinterControls& controls, ControlCodes codes);

} // namespace talvoro

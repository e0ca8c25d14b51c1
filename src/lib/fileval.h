#pragma once

#include "class/a_form.h"

namespace talvoro {

/// Lets the user tick files of the year folder. It is a member of its form, and `item` stands in the layout.
class fileval {
public:
    /// `tobbfile` is the pattern of the names: "*.ffa".
    fileval(a_form& form, QString tobbfile);

    Item item();
    /// Lists the files again. When there is only one, it is ticked.
    void start();
    /// The ticked files' names, in order.
    QStringList chosen() const;

private:
    void tick(const std::function<bool(const Record&)>& wanted);
    bool fitsMask(const QString& file) const;

    a_form& m_form;
    QString m_pattern;
    Table m_filek;
    QString m_mask = "????????";
};

} // namespace talvoro

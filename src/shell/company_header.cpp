/*
 * Puts the program, company, year and user into the desk's window title and into a label on its
 * surface. It can be called after any change of these, since the label is created once and found
 * again by its object name.
 */
#include "shell/company_header.h"

#include "class/desk.h"
#include "class/look.h"
#include "framework/company.h"
#include "framework/tables.h"

#include <QLabel>

namespace talvoro {

namespace {

QLabel& headerOn(QWidget& surface)
{
    if (auto* header = surface.findChild<QLabel*>("cegjel", Qt::FindDirectChildrenOnly))
        return *header;
    auto* header = new QLabel(&surface);
    header->setObjectName("cegjel");
    header->setTextFormat(Qt::RichText);
    header->move(24, 18);
    // Keeps the label beneath the other widgets on the surface, so forms cover it.
    header->lower();
    header->show();
    return *header;
}

Ceg currentCompany(Context& context)
{
    // Stays blank while no client is chosen; its empty fields are then dropped by cegjel.
    Ceg company;
    if (!context.cegpath.isEmpty())
        context.attempt([&] { company = talvoro::company(context); });
    return company;
}

} // namespace

void cegjel(Context& context)
{
    const Ceg company = currentCompany(context);
    QStringList title{"Talvoro ügyviteli rendszer", "verzió:" + context.verz, company.cégnév, context.cegevm};
    // Removes the empty parts, so that join leaves no doubled separators.
    title.removeAll({});
    context.desk->setWindowTitle(title.join(" - "));

    const bool isChosen = !context.cegpath.isEmpty();
    QStringList details{isChosen ? context.cegevm + ". üzleti év" : "", company.adószáma, context.fkodnev};
    details.removeAll({});
    QLabel& header = headerOn(*context.desk->surface());
    // The label shows rich text, so "Kis & Fia" has to be escaped. All four values go into one arg
    // call, so a "%1" inside a name is not replaced in turn.
    header.setText(QString("<div style='font-size:18pt; color:%1'>%2</div><div style='color:%3'>%4</div>")
                       .arg(look::accent.name(),
                            isChosen ? company.cégnév.toHtmlEscaped() : "Nincs kiválasztott ügyfél",
                            look::mutedText.name(), details.join("  ·  ").toHtmlEscaped()));
    header.adjustSize();
}

} // namespace talvoro

/*
 * Keeps the matching file names in an in-memory table with a tick for each, and lays out a grid
 * with buttons that set the ticks. The buttons all go through `tick` with a different test, and
 * `chosen` reads the result back from the same table. The counters are worked out from that table
 * too.
 */
#include "lib/fileval.h"

#include "platform/desktop/path.h"

namespace talvoro {

namespace {

constexpr int maskLength = 8;

} // namespace

fileval::fileval(a_form& form, QString tobbfile)
    : m_form(form), m_pattern(std::move(tobbfile)),
      m_filek(Table::inMemory({{{"fnev", FieldType::Text, 254}, {"kell", FieldType::Logical}}}, "filek"))
{
    start();
}

Item fileval::item()
{
    const auto ticking = [this](const QString& caption, std::function<bool(const Record&)> wanted) -> Item {
        return m_form.a_btn(caption, [this, wanted] { tick(wanted); });
    };
    // The buttons and counters hold `this`, so the object must live as long as they do.
    return Across{
        m_form.a_kgrid(m_filek, {{"fnev", "Állomány", 24}, {"kell", "Kell"}}).editable("kell"),
        Down{ticking("M&indegyik", [](const Record&) { return true; }),
             Across{ticking("M&aszk",
                            [this](const Record& file) {
                                // The mask only adds: a file that is already ticked stays ticked.
                                return file["kell"].logical() || fitsMask(file["fnev"].text());
                            }),
                    m_form.a_textbox(m_mask).mask(QString(maskLength, u'X'))},
             ticking("&Egyik sem", [](const Record&) { return false; }),
             ticking("&Fordítva", [](const Record& file) { return !file["kell"].logical(); }),
             Form{m_form.shown([this] { return m_filek.select({}).size(); }).caption("Tételszám:").mask("9999"),
                  br, m_form.shown([this] { return chosen().size(); }).caption("Kijelölt:").mask("9999"), br},
             stretch}};
}

void fileval::start()
{
    const QString gathering = "File gyűjtögetés:..";
    Progress progress(m_form.context, gathering);
    const QStringList names = filesIn(m_form.context.datapath, m_pattern);
    m_filek.clear();
    for (const QString& name : names) {
        progress.setText(gathering + name);
        Record file(m_filek.layout());
        file.set("fnev", name);
        // With one file it is ticked at once; with two or more none is, and ticks from an earlier
        // listing are lost.
        file.set("kell", names.size() == 1);
        m_filek.append(file);
    }
    m_filek.first();
}

QStringList fileval::chosen() const
{
    QStringList names;
    m_filek.forEach([&](const Record& file) {
        if (file["kell"].logical())
            names << file["fnev"].text();
    });
    return names;
}

void fileval::tick(const std::function<bool(const Record&)>& wanted)
{
    for (const RecordNumber number : m_filek.select({})) {
        // `wanted` sees the row's old tick, which is what lets "Fordítva" turn it round. The
        // change is made on a copy, so the row has to be written back.
        Record file = *m_filek.recordAt(number);
        file.set("kell", wanted(file));
        m_filek.replace(number, file);
    }
}

bool fileval::fitsMask(const QString& file) const
{
    return matchesPattern(padded(file, maskLength), padded(m_mask, maskLength).replace(u' ', u'?'));
}

} // namespace talvoro

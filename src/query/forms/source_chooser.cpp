/*
 * Builds the panel in which the records of filek are ticked. The grid edits kell in place, the
 * buttons and the mask box leave the ticking to m_sources, and the two boxes at the end read their
 * counts through lambdas.
 */
#include "query/forms/source_chooser.h"

namespace talvoro {

Item file_val::panel()
{
    Grid& files = m_form.a_kgrid(m_sources.filek, {{"fnev", "Állomány", 20}, "kell", "meret"});
    files.rowsShown(7).ticked("kell").editable("kell", [this](const Record& file) {
        m_sources.filek.replace(file.number(), fromRecord<Filek>(file));
        return true;
    });
    files.steeredFrom(m_search.box().mask("!!!!!!!!").width(10)).setFocusPolicy(Qt::StrongFocus);

    // The test is captured by value, since a click comes after panel() has returned. The third
    // button negates kell and so swaps the ticks.
    const auto ticking = [this](const QString& caption, std::function<bool(const Filek&)> wanted) -> Button& {
        return m_form.a_btn(caption, [this, wanted] { m_sources.tick(wanted); });
    };
    return Across{
        files,
        Down{Across{ticking("M&indegyik", [](auto&) { return true; }),
                    ticking("&Egyik sem", [](auto&) { return false; }),
                    ticking("&Fordítva", [](const Filek& file) { return !file.kell; })},
             Across{m_form.a_textbox(m_mask).mask("!!!!!!!!").width(10),
                    m_form.a_btn("M&aszk", [this] { m_sources.tickByMask(m_mask); })},
             Form{m_search.box(), br,
                  m_form.shown([this] { return m_sources.filek.recordCount(); }).caption("Tételszám:").width(5),
                  br, m_form.shown([this] { return m_sources.tickedCount(); }).caption("Kijelölt:").width(5)}}};
}

} // namespace talvoro

/*
 * Puts a row with "Mehet" and "Kilép" under the derived dialog's content and ties "Mehet" to its
 * `start_cmd`.
 */
#include "lib/dvk_form.h"

namespace talvoro {

dvk_form::dvk_form(Context& context, const QString& caption)
    : a_form(context, caption), m_start(a_btn("&Mehet", [this] { start_cmd(); }).primary())
{
    setModal();
}

void dvk_form::setContent(QWidget* content)
{
    a_form::setContent(Down{content, Across{stretch, m_start, cancel_btn(*this)}}.widget());
}

} // namespace talvoro

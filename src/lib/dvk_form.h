#pragma once

#include "class/a_form.h"

namespace talvoro {

/// The button "Kilép", which closes its form.
inline Button& cancel_btn(a_form& form)
{
    return form.a_btn_cancel("&Kilép");
}

/// A modal dialog that starts one piece of work: "Mehet" and "Kilép" follow whatever is attached to it.
class dvk_form : public a_form {
public:
    dvk_form(Context& context, const QString& caption);

protected:
    /// What "Mehet" does. The dialog stays open unless this closes it.
    virtual void start_cmd() = 0;

    void setContent(QWidget* content) override;

private:
    Button& m_start;
};

} // namespace talvoro

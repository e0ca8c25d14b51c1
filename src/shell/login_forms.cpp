#include "class/a_form.h"
#include "shell/entries.h"
#include "shell/rules/installation.h"
#include "shell/rules/users.h"

namespace talvoro {

namespace {

class LoginForm : public a_form {
public:
    /// Offers the user and the password that are given, or else those of the ini file. The tries are the
    /// program's, shared by every login dialog that it opens, so that closing one or opening another from the
    /// repair console does not start the waits again.
    LoginForm(Context& context, const std::shared_ptr<LoginTries>& tries, const Arguments& presets)
        : a_form(context, "Belépés a Könyvelő rendszerbe"),
          m_tries(tries), m_user{.userid =
                                     presets.size() > 0 ? presets[0].text() : iniValue(context, "UserId")},
          m_password(presets.size() > 1 ? presets[1].text() : iniValue(context, "Password"))
    {
        setModal();
        describe(m_user);
        Box& user = field(m_user.userid).caption("Felhasználó:");
        m_passwordBox = &a_textbox(m_password).password().caption("Jelszó:").width(30);
        m_passwordBox->onKey("Return", [this] { enter(); });
        Down{Form{user, br, m_passwordBox, br}, Across{stretch, a_btn_ok([this] { enter(); }), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    void appeared() override
    {
        if (!m_user.userid.isEmpty())
            m_passwordBox->focus();
    }

    void enter()
    {
        if (m_tries->logIn(context, m_user.userid, m_password))
            return accept();
        m_password.clear();
        m_passwordBox->focus();
    }

    std::shared_ptr<LoginTries> m_tries;
    Login m_user;
    QString m_password;
    Box* m_passwordBox;
};

/// A new installation has no built-in user, and knows nothing of the office that runs it.
class FirstStartForm : public a_form {
public:
    explicit FirstStartForm(Context& context) : a_form(context, "Első indítás")
    {
        setModal();
        describe(m_firm);
        describe(m_user);
        Down{
            Group("A könyvelést végző iroda vagy cég", Form{field(m_firm.cegnev).caption("Neve:").width(40), br,
                                                            field(m_firm.telefon).caption("Telefon:"), br}),
            Group("Az első felhasználó",
                  Form{field(m_user.userid).caption("Neve:"), br,
                       a_textbox(m_password).password().caption("Jelszó:").width(30), br,
                       a_textbox(m_repeated).password().caption("Jelszó még egyszer:").width(30), br}),
            Across{stretch, a_btn_ok([this] { store(); }), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    void store()
    {
        if (acceptsPassword(context, m_password, m_repeated)
            && setUpOffice(context, m_firm, m_user.userid, m_password))
            accept();
    }

    Kv m_firm;
    Login m_user;
    QString m_password;
    QString m_repeated;
};

} // namespace

void addLoginForms(Catalogue& catalogue)
{
    addForm<LoginForm>(catalogue, "log_in", std::make_shared<LoginTries>());
    addForm<FirstStartForm>(catalogue, "first_start");
}

} // namespace talvoro

/*
 * Edits the users, with their passwords and a group of ticks for each rights item. The ticks have
 * no fields of their own: they read and write single bits of the text `t.jogok`. A save passes the
 * checks of `before_save`, which also hashes a new password, then the check that an administrator
 * remains, and finally renews the current user if the record is his.
 */
#include "class/a_formk.h"
#include "rows/jog.h"
#include "shell/entries.h"
#include "shell/rules/users.h"

namespace talvoro {

namespace {

// The order here is only that of the ticks on the form; the stored bit comes from the value of
// `Right`.
constexpr std::pair<Right, const char*> rightCaptions[] = {{Right::Open, "Belépés"},
                                                           {Right::Add, "Felvitel"},
                                                           {Right::Modify, "Módosítás"},
                                                           {Right::Delete, "Törlés"},
                                                           {Right::Query, "Lekérdezés"}};

class UsersForm : public a_formk<Login> {
public:
    explicit UsersForm(Context& context) : a_formk(context, "Felhasználók")
    {
        setRightsCode(usersRightsCode);
        // Saved vouchers carry the code, so it stays.
        std::vector<Item> content{
            Form{field(t.kod).enabledWhen([this] { return editmode() != EditMode::Modify; }), br,
                 field(t.userid), br, a_textbox(m_password).password().caption("Új jelszó:").width(30), br,
                 a_textbox(m_repeated).password().caption("Még egyszer:").width(30), br}};
        // The groups are built once, from the rows present when the form is created.
        for (const Row<Jog>& item : nuse<Jog>(context).rows(Jog::by::sorszám))
            content.push_back(Group(item->nev, ticksOf(item->sorszam)));
        Down(content).attachTo(this);
    }

    void egysorbe() override
    {
        a_formk::egysorbe();
        m_password = m_repeated = {};
    }

private:
    // A tick can be changed only by someone who may modify users and holds that very right
    // himself. `mayHandOut` checks the granted rights again at saving.
    Item ticksOf(int rightsCode)
    {
        std::vector<Item> ticks;
        for (const auto& [right, caption] : rightCaptions)
            ticks.push_back(a_check(bindRight(rightsCode, right), caption).enabledWhen([=, this] {
                return context.hasRight(usersRightsCode, Right::Modify) && context.hasRight(rightsCode, right);
            }));
        return Across(ticks);
    }

    Binding bindRight(int rightsCode, Right right)
    {
        // `rightsCode` is the character's place in the text, counted from one. Ticking item 3 for
        // a user with an empty text pads it to three characters and sets the bit in the third.
        return {
            [=, this] { return Value(grants(t.jogok, rightsCode, right)); },
            [=, this](const Value& tick) { t.jogok = withRight(t.jogok, rightsCode, right, tick.logical()); },
            plainField<bool>()};
    }

    bool mayEdit(const Box& box) const override { return isEditing() && a_formk::mayEdit(box); }

    bool before_save() override
    {
        if (!mayHandOut(context, isAdding() ? QString() : _back.jogok, t.jogok))
            return false;
        // The login drops the blanks before a name, so a name is taken as it reads it.
        t.userid = t.userid.trimmed();
        // Two empty boxes keep the stored password of an existing user. A new user must be given
        // one, and filling only one box ends in a refusal by `acceptsPassword`.
        if (!isAdding() && m_password.isEmpty() && m_repeated.isEmpty())
            return true;
        // `_back` has the rights from before the edit, so unticking some in the same save does not
        // open the way to a new password.
        if ((!isAdding() && !maySetPasswordOf(context, _back))
            || !acceptsPassword(context, m_password, m_repeated))
            return false;
        t.jelszo = passwordHash(m_password);
        return true;
    }

    bool before_del() override { return t.kod != context.fkod || context.refuse("Saját magát nem törölheti!"); }
    // The check reads the table after the change, since only then does it show whether the last
    // administrator has gone.
    void after_modify(Change&) override { requireUserAdministrator(_tabla); }
    void after_delete(Change&) override { requireUserAdministrator(_tabla); }

    void saved(EditMode) override
    {
        // The code cannot be edited in an existing record, so it still tells whether this is the
        // current user, whose name and rights in the context are then renewed.
        if (t.kod == context.fkod)
            becomeUser(context, t);
    }

    QString m_password;
    QString m_repeated;
};

} // namespace

void addUsersForm(Catalogue& catalogue)
{
    addForm<UsersForm>(catalogue, "login");
}

} // namespace talvoro

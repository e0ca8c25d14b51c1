/*
 * Shows the employee master card and serves as the starting point for the employee's other data.
 * The bars of its pad run other catalogue entries through ido(), opening() or listak(), and each
 * of these takes the employee from shownEmployee(), which refuses while a card is still being
 * added. After a modification, saved() offers to keep the earlier FEOR in the history.
 */
#include "class/a_formk.h"
#include "payroll/forms/entries.h"
#include "payroll/forms/history_offer.h"
#include "payroll/rules/employees.h"

namespace talvoro {

namespace {

class EmployeeCardForm : public a_formk<Szemely> {
public:
    explicit EmployeeCardForm(Context& context) : a_formk(context, "Személytörzs")
    {
        // The year is read once, when the form is built.
        setStandingFilter(withoutEarlierLeavers(context.year()));
        setPad("K&arton", bars());
        Down{Group{"Személyi adatok", person()}, Group{"Munkaviszony", employment()}}.attachTo(this);
    }

    void riport() override { ido(); }

private:
    Item person()
    {
        // clang-format off
        return Form{field(t.szekod), br,
                    field(t.szeneve).width(28), field(t.neme), br,
                    field(t.anyja).width(28), field(t.leany).width(24), br,
                    field(t.szuletett), a_ker(t.szul_hely).mayStayEmpty(), br,
                    a_ker(t.orszag).mayStayEmpty(), a_ker(t.lakhely).mayStayEmpty(), br,
                    field(t.cime).width(28), field(t.adoszam), br,
                    field(t.taj), field(t.bankszama).width(24), br,
                    field(t.htars).width(28), field(t.hadoazon)};
        // clang-format on
    }

    Item employment()
    {
        // clang-format off
        return Form{a_ker(t.feor).mayStayEmpty(), br,
                    field(t.belepett), field(t.kilepett), field(t.vegki_ho), br,
                    a_ker(t.kimod).mayStayEmpty().skipTab(), br,
                    field(t.biztkezd), field(t.biztveg), field(t.teaor).skipTab(), br,
                    field(t.vegzettseg), field(t.start_ki), field(t.nyugtorzs).skipTab()};
        // clang-format on
    }

    std::vector<Bar> bars()
    {
        // The numbers given to listak are the codes that printCertificate switches on. They do not
        // follow the order of the pad, so a bar that is moved must keep its number.
        return {{"Idöadat és számfejtés &I", [this] { ido(); }},
                {"Havi béradatai  &S", opening("ber")},
                {"Bér paraméterek &B", opening("szem_ev")},
                {"&Levonásai", opening("berlev")},
                {"&Cafetériái", opening("cafet_szem")},
                {"&Eltartottak", opening("eltart")},
                {"&Kötelezettségek megfizetés", opening("berfizve")},
                {"S&zakképesítés", opening("vegzett")},
                {},
                {"&Nyilvántartásba vételi", listak(8)},
                {},
                {"Elbocsátás -munkáltatói", listak(1)},
                {"Elbocsátás - járulékok", listak(2)},
                {"Elbocsátás - jár.igazolólap", listak(3)},
                {"Elbocsátás - adatlap", listak(4)},
                {"Elbocsátás - bírósági", listak(5)},
                {},
                {"&M30 adatlap", listak(6)},
                {"&Távollét", listak(7)},
                {"Igazolás egyszerűsített", listak(9)},
                {"&Foglalkoztatási igazolás", listak(10)},
                {"Fiz.nélküli szab", listak(11)}};
    }

    void ido() { context.run("ido", {shownEmployee()}); }

    Action opening(const QString& form)
    {
        // The employee is looked up when the bar is chosen, not when the pad is built. The form's
        // own name goes first because the detail forms expect the employee's code in arguments[1].
        return [this, form] { context.run(form, {form, shownEmployee()}); };
    }

    Action listak(int list)
    {
        // Here the first argument is the list code, and the employee's code is again the second.
        return [this, list] { context.run("szemely_listak", {list, shownEmployee()}); };
    }

    /// The stored code: nothing may be attached to one that is only being typed.
    QString shownEmployee() const
    {
        // The Failure is thrown while the arguments are being put together, so the other form is
        // not started.
        if (isAdding() || _tabla.atEnd())
            throw Failure("Előbb rögzítse a személy kartonját!");
        // Taken from _back and not from `t`, whose code may be changed on the screen but not yet
        // saved.
        return _back.szekod;
    }

    void saved(EditMode mode) override
    {
        // A new card has no earlier value to keep. This relies on _back still holding the row as
        // it was before the save.
        if (mode == EditMode::Modify)
            offerHistory(context, "A módosítást megelőző FEOR-t  tároljam?", "berhisfr", t.szekod, _back.feor,
                         t.feor);
    }
};

} // namespace

void addEmployeeCardForm(Catalogue& catalogue)
{
    // The detail forms name their parent by this string.
    addForm<EmployeeCardForm>(catalogue, "szemely");
}

} // namespace talvoro

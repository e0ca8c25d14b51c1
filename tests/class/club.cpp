/*
 * Sets up the club that the tests share. The constructor first adds the dictionary entries, then
 * enters the three forms in the catalogue by name, and last fills the tables with rows whose
 * numbers and contents the tests expect. The forms lead to each other only through the catalogue:
 * the member form runs the payment form by name and hands it the member's code.
 */
#include "class/club.h"

namespace talvoro::test {

namespace {

class TownForm : public a_formk<ProbaVaros> {
public:
    explicit TownForm(Context& context) : a_formk(context, "Városok") {}
};

class MemberForm : public a_formk<ProbaTag> {
public:
    explicit MemberForm(Context& context) : a_formk(context, "Tagok")
    {
        setPad("Tag", {{"Befizetések", [this] { this->context.run("proba_befiz", {t.kod}); }}});
        Form{field(t.kod),    br, field(t.neve),   br, field(t.varos), br, field(t.belepett),
             field(t.tagdij), br, field(t.fizmod), br, field(t.aktiv), br}
            .attachTo(this);
    }
};

class PaymentForm : public a_formk<ProbaBefiz> {
public:
    PaymentForm(Context& context, const Arguments& arguments) : a_formk(context, "Befizetések")
    {
        // The first argument is read unasked, so whoever runs this form must pass a member's code,
        // as the button of the member form does with t.kod.
        setParentForm({.form = "proba_tag", .join_key = "kod", .parent_id = arguments[0].text()});
        Form{field(t.osszeg), br}.attachTo(this);
    }
};

} // namespace

Club::Club()
{
    context.dictionary.add(testEntries());
    addForm<TownForm>(context.catalogue, "proba_varos");
    addForm<MemberForm>(context.catalogue, "proba_tag");
    addForm<PaymentForm>(context.catalogue, "proba_befiz");
    // Tests name these rows by their place here, counted from 1: Érd is 2 and Eger 3. A town put
    // in between would shift those numbers, so a new one belongs at the end.
    towns = given<ProbaVaros>({{"BP", "Budapest"}, {"ERD", "Érd"}, {"EGR", "Eger"}, {"ORI", "Őriszentpéter"}});
    members = given<ProbaTag>({{"T2", "Kiss Éva", "BP", Date(2024, 3, 1), 12'000, "U", true},
                               {"T3", "Ábel Ödön", "ERD", Date(2021, 11, 30), 1'250'000, "K", false},
                               {"T1", "Zöld Ürsula", "EGR", Date(2025, 1, 15), 0, "U", true}});
    payments = given<ProbaBefiz>({{"T2", 5'000}, {"T1", 700}, {"T2", 7'000}});
}

void Club::show(std::function<Item(a_form&)> build)
{
    ui.run([this, build] {
        a_form form(context, "Próba");
        build(form).attachTo(&form);
        form.exec();
    });
}

} // namespace talvoro::test

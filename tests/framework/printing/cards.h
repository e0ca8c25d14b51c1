/*
 * Gives the printing tests a small in-memory ledger and two layouts that print it. A test fills
 * data through item or threeItems, may add values, a chart or a filter, and then calls run or
 * text, which parse the layout and report on data as it stands at that moment. The layouts and the
 * tests' expected texts name the table's columns, so a change to a column has to be carried
 * through all of them.
 */
#pragma once

#include "support/context/bare_context.h"
#include "support/report/printed.h"

namespace talvoro::test {

/// Ledger items to print, and a way to run a layout's text over them.
class Cards : public testing::Test, public BareContext {
protected:
    Cards()
    {
        // The order of the fields is what item relies on, since it fills them by position.
        data.rows = Table::inMemory({{{"szsz", FieldType::Text, 8, 0, "Számla"},
                                      {"kelt", FieldType::Date, 0, 0, "Kelt"},
                                      {"szoveg", FieldType::Memo, 0, 0, "Szöveg"},
                                      {"tart", FieldType::Currency, 0, 0, "Tartozik"},
                                      {"kov", FieldType::Currency, 0, 0, "Követel"}}});
        Record company(Layout{{"cégnév", FieldType::Text, 40}});
        company.set(0, "Tűzkő Kft.");
        data.records["ceg"] = company;
    }

    // Every item gets the same date, 2026-03-15, which the expected texts contain.
    void item(const QString& account, const QString& text, Money debit, Money credit = 0)
    {
        Record row(data.rows.layout());
        int field = 0;
        for (const Value& value : std::initializer_list<Value>{account, Date(2026, 3, 15), text, debit, credit})
            row.set(field++, value);
        data.rows.append(row);
    }

    // Debits and credits both come to 1 270 000, so 311 ends at 1 000 000, 911 at -1 000 000 and
    // the grand balance at 0.
    void threeItems()
    {
        item("311", "Őszi számla", 1'270'000);
        item("311", "Befizetés", 0, 270'000);
        item("911", "Árbevétel", 0, 1'000'000);
    }

    SharedReport run(const QString& layout)
    {
        // The name given here is the one that messages about mistakes in the layout start with.
        return runReport(context, parseLayout(layout, "lista.toml"), data);
    }
    QString text(const QString& layout) { return printedText(*run(layout)); }

    ReportData data;
};

// The balance adds nyito to a sum that starts again in each group, while its total is the plain
// sum of the changes. With nyito at 5, account 311 ends on 1 000 005 but totals 1 000 000.
inline constexpr char cardLayout[] = R"toml(
title = "Főkönyvi karton"
subtitle = "Időszak: {tol} – {today}"
values = { tol = "D", nyito = "N" }
define = { valtozas = "tart - kov" }
columns = ["kelt", "szoveg", { value = "tart+?", over = "Forgalom" }, { value = "kov+?", over = "Forgalom" },
  { value = "Egyenleg: nyito + running(valtozas)", total = "sum(valtozas)" }]

[[group]]
by = "szsz"
head = "{szsz} ({count()} tétel)"
total = "{szsz} összesen"
)toml";

inline constexpr char voucherLayout[] = R"toml(
hide = ["client", "year", "date", "page"]
columns = ["kelt", "szoveg", "Összeg: tart + kov+"]
row = { box = true }
total = false

[[group]]
by = "szsz"
new_page = true
own_heads = true
head = [
  ["*{ceg.cégnév}", ">*{szsz}"],
  "#^Bevételi pénztárbizonylat",
  { widths = [35, 0] },
  ["Kelt:", "{kelt}"],
  { cells = ["Befizető:", "*Szűcs Győző"], when = "szsz = '311'" },
  { text = "Előleg", under = { "Összeg" = "{highest(kov)}" } },
]
foot = [["~Pénztáros", "~Ellenőr", "~Átvevő"], "", "-"]
)toml";

} // namespace talvoro::test

// The balance sheet and the income statement: their collection, their layouts and the annual report.

#include "closing/forms/entries.h"

#include "class/a_formk.h"
#include "closing/rules/annual_report.h"
#include "lib/dvk_boxes.h"
#include "lib/dvk_form.h"
#include "rows/eredmeny.h"

namespace talvoro {

namespace {

constexpr QColor totalTint{0xd5, 0xf5, 0xf7};
constexpr QColor figureTint{0xff, 0xfc, 0xd9};

// Collects, corrects and stores the two statements. `m_shown` picks the one that the grid, the
// totals and the buttons work on, and `m_lines` is a scratch copy of its rows for the grid, so a
// change goes to the `Statement` first and is then copied back.
class CollectionForm : public a_form {
public:
    explicit CollectionForm(Context& context) : a_form(context, "Mérleg beállítása")
    {
        setModal();
        // Called before the grid is made, because `m_lines` is an empty `Table` until then and the
        // grid needs its columns.
        showLines();
        Down{options(m_shown, {"Mérleg", "Eredmény"}, Qt::Horizontal).onChange([this] { showLines(); }),
             lineGrid(),
             Across{stretch, total("Eszközök", 1, &Statement::totalAssets),
                    total("Források", 1, &Statement::lastLine), total("Eredmény", 2, &Statement::lastLine)},
             Across{a_btn("&Legyűjt", [this] { collect(); }).primary(),
                    a_btn("&Tárol", [this] { statement().store(); }),
                    a_btn("&Szerkeszt", [this] { editLayout(); }), stretch, cancel_btn(*this)}}
            .attachTo(this);
    }

private:
    // Everything that depends on the choice goes through here at the time of use, so a switch of
    // the option needs no rewiring of the buttons or totals.
    Statement& statement() { return m_shown == 1 ? m_sheet : m_income; }

    Grid& lineGrid()
    {
        const auto isTotal = [](const Record& line) { return line["felosz"].logical(); };
        return a_kgrid(m_lines, {"sor", {"megnev", "Megnevezés", 60}, "ertek"})
            .rowsShown(15)
            .emphasise(isTotal)
            .tinted([isTotal](const Record& line) { return isTotal(line) ? totalTint : figureTint; })
            .editable("ertek",
                      [this](const Record& line) {
                          statement().correct(line.number() - 1, line["ertek"].number());
                          showFigures();
                          return true;
                      })
            .lockedWhen(isTotal);
    }

    // The figure is read through a member pointer from the statement shown at that moment. The box
    // is visible only for `ofStatement`, so the balance sheet has two totals and the income
    // statement one.
    Box& total(const char* caption, int ofStatement, Money (Statement::*figure)() const)
    {
        return shown([this, figure] { return (statement().*figure)(); })
            .caption(caption)
            .mask("99,999,999")
            .visibleWhen([this, ofStatement] { return m_shown == ofStatement; });
    }

    // Replaces the whole table, as the two statements have different lines; for new figures on the
    // same lines `showFigures` is enough.
    void showLines() { m_lines = Scratch<Kezi>(statement().rows()); }

    /// In place, so that the cursor stays on its line.
    void showFigures()
    {
        // Rows are matched by position alone, so `m_lines` must have been made from the same
        // statement; `showLines` sees to that at each switch.
        RecordNumber number = 0;
        for (const Kezi& line : statement().rows())
            m_lines.replace(++number, toRecord(line));
    }

    void collect()
    {
        // Only the statement on show is collected. The result stays in memory until the store
        // button is pressed.
        statement().collect(yearBalances(m_karton));
        showFigures();
    }

    void editLayout()
    {
        const StatementLayout& layout = statement().layout();
        // The editor works on the user's own copy of the layout; when none can be provided,
        // nothing is opened and the form stays.
        if (!layout.provideOwnCopy())
            return;
        context.run(layout.structure, {layout.table});
        context.messagebox2("Kilépek a menüből a változások érvénybelépéséhez!");
        // The statements were made when this form opened, so it closes instead of going on with
        // them after their layout was edited.
        release();
    }

    // Both statements live as long as the form, so figures collected or corrected in one are still
    // there after a look at the other.
    Statement m_sheet{context, StatementKind::BalanceSheet};
    Statement m_income{context, StatementKind::Income};
    TableOf<Karton> m_karton = nuse<Karton>(context);
    // 1 is the balance sheet and 2 the income statement, the same numbers that `total` is given.
    int m_shown = 1;
    Table m_lines;
};

// One editor for the layout rows of both statements; the table to open comes as the first
// argument. The base class depends on `R`, so its members have to be reached through `this->`.
template <RowStruct R>
class LayoutEditor : public a_formk<R> {
public:
    LayoutEditor(Context& context, const Arguments& arguments)
        : a_formk<R>(context, context.dictionary.of<R>().caption, arguments[0].text())
    {
        this->setModal();
        R& t = this->t;
        // The return type is written out because a lambda would otherwise return a copy of the box
        // instead of the box itself.
        const auto box = [this](auto& source) -> Box& { return this->field(source); };
        std::vector<Item> items{box(t.sor),
                                box(t.jel),
                                br,
                                box(t.nev).width(60),
                                br,
                                box(t.felosz),
                                box(t.vastag),
                                br,
                                box(t.oldal),
                                br,
                                box(t.szszamok).width(60),
                                br,
                                box(t.kiv_szszam).width(60),
                                br,
                                box(t.gyujtes),
                                box(t.halmoz),
                                br,
                                box(t.tvk),
                                box(t.kulonben),
                                br,
                                box(t.elojel),
                                br};
        // For another row type this branch is discarded at compile time, so that type need not
        // have `elo`, `mod` and `most`.
        if constexpr (std::same_as<R, Eredmeny>)
            items.insert(items.end(), {box(t.elo), box(t.mod), br, box(t.most), br});
        Form(items).attachTo(this);
    }
};

// Prints the chosen chapters of the annual report. The boxes write straight into `m_report` and
// `m_chapters`, so the start command has nothing to gather.
class AnnualReportForm : public dvk_form {
public:
    explicit AnnualReportForm(Context& context) : dvk_form(context, "Mérleg nyomtatatása")
    {
        const Date prepared = m_report.kelt;
        std::vector<Item> items{Form{dvkdate(*this, m_report.fordulo).caption("Fordulónap:"), br,
                                     Across{dvkdate(*this, m_report.kelt).caption("Mérleg készítés időpontja:"),
                                            a_check(m_storesDate, "Tárold").onChange([this] { storeDate(); })},
                                     br}};
        // A date box proposes today, but a date that has not been stored is for the user to give.
        m_report.kelt = prepared;
        // Taken by reference, because each check box is bound to the `wanted` of the element
        // itself. For the same reason `m_chapters` must not grow or shrink once the boxes exist.
        for (Chapter& chapter : m_chapters)
            items.emplace_back(a_check(chapter.wanted, chapter.caption));
        Down(items).attachTo(this);
    }

private:
    struct Chapter {
        const char* caption;
        // Which page maker of the report belongs to the caption; a new chapter needs just one more
        // line in `m_chapters`.
        OutputRequest (AnnualReport::*pages)() const;
        bool wanted = true;
    };

    void storeDate()
    {
        // Ticking the box stores the date; clearing it does not take the stored date back.
        if (m_storesDate)
            m_report.storeDateOfPreparation();
    }

    void start_cmd() override
    {
        // The chapters go out one by one in the order of `m_chapters`, and each is composed only
        // when its turn comes.
        for (const Chapter& chapter : m_chapters)
            if (chapter.wanted)
                output(context, (m_report.*chapter.pages)());
    }

    AnnualReport m_report{context};
    bool m_storesDate = false;
    std::vector<Chapter> m_chapters{{"Borító nyomtatása", &AnnualReport::cover},
                                    {"Mérleg nyomtatása", &AnnualReport::balanceSheet},
                                    {"Eredménykimutatás nyomtatása", &AnnualReport::incomeStatement},
                                    {"Mutatók nyomtatása", &AnnualReport::ratios},
                                    {"Leltárak nyomtatása", &AnnualReport::inventories}};
};

} // namespace

void addStatementForms(Catalogue& catalogue)
{
    addForm<CollectionForm>(catalogue, "merlegbe");
    addForm<LayoutEditor<Merleg>>(catalogue, "merleg");
    addForm<LayoutEditor<Eredmeny>>(catalogue, "eredmeny");
    addForm<AnnualReportForm>(catalogue, "merlegny");
}

} // namespace talvoro

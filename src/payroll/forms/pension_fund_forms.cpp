#include "class/a_formk.h"
#include "class/dialogs.h"
#include "framework/output.h"
#include "payroll/forms/entries.h"
#include "payroll/forms/month_box.h"
#include "payroll/rules/pension_fund_returns.h"
#include "rows/ber.h"
#include "rows/berjogv.h"
#include "rows/bernyp.h"
#include "rows/ceg.h"
#include "rows/setup.h"
#include "rows/szem_ev.h"
#include "rows/szemely.h"

namespace talvoro {

namespace {

constexpr auto reviewTitle = "Betétlap sorai";

/// Whether the lines carry the members' tax numbers: the DOS payroll's tables are read without them.
enum class TaxNumbers { Known, Unknown };

/// The bookkeeper checks and corrects the lines before they are paged and printed; nothing is written back.
void printInsertSheets(Context& context, Scratch<NypBetet> lines, int perSheet,
                       TaxNumbers taxNumbers = TaxNumbers::Known)
{
    browse(context, lines, reviewTitle, Editing::Editable);
    report_out(context, yearlyLayout(context, "bev_mg11"),
               {pagedLines(lines, perSheet), {{"adoazon", taxNumbers == TaxNumbers::Known}}});
}

void printSummary(Context& context, Scratch<NypOsszesito> summary, bool review)
{
    if (review)
        browse(context, summary, "Összesítő", Editing::Editable);
    summary.first();
    report_out(context, yearlyLayout(context, "bev_mg10"), {summary});
}

/// The month's member records: what each employee's fund receives.
class MemberRecordForm : public a_formk<Bernyp> {
public:
    explicit MemberRecordForm(Context& context) : a_formk(context, "Magánnyugdíjpénztár bevallás")
    {
        _tabla.last();
        startAt(_tabla.recordNumber());
        // clang-format off
        Form{a_ker(t.szekod), br,
             monthBox(*this, t.ho), br,
             a_ker(t.pekod).mayStayEmpty(), br,
             field(t.jar_alap), br,
             field(t.tagdij), br,
             field(t.mtagdijki), br,
             field(t.vtagdijki), br,
             field(t.forgalom), br,
             field(t.jogcim), br}.attachTo(this);
        // clang-format on
    }

    /// The fund return of the shown record's month: the insert sheets, two members to a sheet, and the
    /// summary of each fund.
    void riport() override
    {
        const QString month = t.ho;
        printInsertSheets(context, memberLines(context, month), 2);
        printSummary(context, memberSummary(context, month), true);
    }

private:
    const TableOf<SzemEv> m_years = nuse<SzemEv>(context);
    const TableOf<Ceg> m_company = nuse<Ceg>(context);
};

/// Where the members of a return come from.
enum class Members {
    PayRecords, ///< this system's own pay records
    Dos,        ///< the DOS payroll's tables, in the folder of the year parameter "BERUT"
};

/// "Tagdíjbevallás": a fund's return of one month, entered by hand, with its two sheets.
class FundReturnForm : public a_formk<BevMg10> {
public:
    FundReturnForm(Context& context, Members members) : a_formk(context, "Tagdíjbevallás"), m_members(members)
    {
        if (members == Members::PayRecords)
            m_payTables.emplace(context);
        _tabla.last();
        startAt(_tabla.recordNumber());
        setPad("L&isták", {{"&Összesítö lap", [this] { riport(); }}, {"&Betétlap", [this] { betet(); }}});
        // clang-format off
        Across{Form{monthBox(*this, t.ho), br,
                    a_ker(t.pkod).mayStayEmpty(), br,
                    field(t.tip), br,
                    field(t.betetlap), br,
                    field(t.b17), br,
                    field(t.kelt), br},
               Form{field(t.b18), br,
                    part(t.b19), br,
                    part(t.b20), br,
                    part(t.b22), br,
                    part(t.b23), br,
                    field(t.b24), br,
                    field(t.b25), br,
                    field(t.b26), br},
               stretch}.attachTo(this);
        // clang-format on
    }

    /// The summary sheet of the return shown.
    void riport() override
    {
        if (!_tabla.atEnd())
            printSummary(
                context,
                returnSummary(context, _back,
                              m_members == Members::Dos ? Preparer::WithoutTelephone : Preparer::WithTelephone),
                false);
    }

private:
    /// The insert sheets of the return's month.
    void betet()
    {
        if (_tabla.atEnd())
            return;
        if (m_members == Members::PayRecords)
            printInsertSheets(context, payRecordLines(context, _back), 3);
        else
            printInsertSheets(context, dosLines(context, _back), 2, TaxNumbers::Unknown);
    }

    /// A part of the amount payable, which follows it at once.
    Box& part(Money& amount)
    {
        return field(amount).onChange([this] { summol2(); });
    }

    void summol2() { t.b24 = payable(t); }

    struct PayTables {
        explicit PayTables(Context& context) : context(context) {}
        Context& context;
        const TableOf<Szemely> szemely = nuse<Szemely>(context);
        const TableOf<SzemEv> szem_ev = nuse<SzemEv>(context);
        const TableOf<Ber> ber = nuse<Ber>(context);
        const TableOf<Berjogv> berjogv = nuse<Berjogv>(context);
    };

    const TableOf<Setup> m_setup = nuse<Setup>(context);
    Members m_members;
    std::optional<PayTables> m_payTables;
};

} // namespace

void addPensionFundForms(Catalogue& catalogue)
{
    addForm<MemberRecordForm>(catalogue, "bernyp");
    addForm<FundReturnForm>(catalogue, "mnyp", Members::PayRecords);
    catalogue.add("bev_mg10", [](Context& context, const Arguments&) {
        takeReturnTableFromTemplate(context);
        return openForm("bev_mg10", std::make_unique<FundReturnForm>(context, Members::Dos));
    });
}

} // namespace talvoro

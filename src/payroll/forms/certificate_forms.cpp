// The certificates of the employee card's pad "Karton", and the form of the M30 certificate and of the leaving
// data sheet.

#include "class/a_form.h"
#include "class/dialogs.h"
#include "framework/output.h"
#include "payroll/forms/entries.h"
#include "payroll/rules/m30_certificate.h"
#include "platform/desktop/path.h"
#include "platform/desktop/programs.h"

namespace talvoro {

namespace {

using SharedTables = std::shared_ptr<CertificateTables>;

// The one file name is used for both copies, in the report folder and in the program folder.
const QString workbookName = "foglalkoz.xls";

// Returns the tables that the caller passed along, or opens a new set when the argument holds
// none. The pointer is shared, so the tables live on with the form after printCertificate has
// returned.
SharedTables tablesOf(Context& context, const Argument& given)
{
    const SharedTables* opened = given.get<SharedTables>();
    return opened ? *opened : std::make_shared<CertificateTables>(context);
}

// Shows and edits one employee's certificate held in M30Certificate. Changes go into m_sheet at
// once, through the check boxes and the grid, and reach the database only in store() or forget(),
// each in one transaction. A first argument other than "m30" gives the data sheet.
class CertificateSheetForm : public a_form {
public:
    /// "adatlap" or "m30", the employee's code, and the tables that the card has opened, when it has.
    CertificateSheetForm(Context& context, const Arguments& arguments)
        : a_form(context, {}), m_tables(tablesOf(context, arguments[2])),
          m_sheet(*m_tables, arguments[0].text() == "m30" ? YearCertificate::M30 : YearCertificate::DataSheet,
                  arguments[1].text())
    {
        setModal();
        setCaption(m_sheet.certificate() == YearCertificate::M30 ? "M30" : "Adatlap");
        // The check boxes below are bound to the two members, which first take over what the sheet
        // says.
        showStatements();
        Down{Across{a_check(m_earlier, "Korábbi munkahely adatai is").onChange([this] {
                        m_sheet.setIncludesEarlierWorkplace(m_earlier);
                    }),
                    a_check(m_nonZeroOnly, "Csak ahol nem nulla").onChange([this] { showRows(); }), stretch,
                    visibleWhen([this] { return m_sheet.isNew(); }, heading("Új adatok !!!"))},
             rowGrid(),
             Across{a_check(m_declines, "A munkáltatói adómegállapítás elkészítését nem vállalom")
                        .onChange([this] { m_sheet.setDeclinesTaxAssessment(m_declines); })},
             Across{a_btn_ok([this] { store(); }), a_btn_cancel(), stretch,
                    a_btn("&Törlés", [this] { forget(); })}}
            .attachTo(this);
    }

private:
    Grid& rowGrid()
    {
        Grid& grid = a_kgrid(m_sheet.rows(), {{"sor", "Sor", 4},
                                              {"megnev", "Megnevezés", 58},
                                              {"a", "A", 10},
                                              {"b", "B", 10},
                                              {"c", "C", 10},
                                              {"d", "D", 10},
                                              {"e", "E", 10}});
        // Each edited row goes back into the sheet's rows under its own record number, so that
        // store() works from what is on the screen.
        const auto keep = [this](const Record& row) {
            m_sheet.rows().replace(row.number(), fromRecord<Adatlap>(row));
            return true;
        };
        // Each of these amounts has a flag column named after it, so "a" is ruled by "ak", and its
        // cell is locked in the rows where that flag is false. The flag's name is captured by
        // value because the lambda outlives the loop.
        for (const QString amount : {"a", "b", "c", "d"}) {
            const QString mayEdit = amount + "k";
            grid.editable(amount, keep).lockedWhen(amount, [mayEdit](const Record& row) {
                return !row[mayEdit].logical();
            });
        }
        // Column "e" has no such flag and can be edited in each row.
        grid.editable("e", keep).rowsShown(18).emphasise(
            [](const Record& row) { return row["vastag"].logical(); });
        return grid;
    }

    // Copies from the sheet to the form; the check boxes' onChange handlers carry the other
    // direction. It is needed again whenever the sheet has changed by itself.
    void showStatements()
    {
        m_earlier = m_sheet.includesEarlierWorkplace();
        m_declines = m_sheet.declinesTaxAssessment();
    }

    // An empty Filter shows all rows again. The cursor goes to the first row, since the one it
    // stood on may not pass the new filter.
    void showRows()
    {
        m_sheet.rows().setFilter(m_nonZeroOnly ? Filter::of<Adatlap>(M30Certificate::isShownWhenNonZero)
                                               : Filter());
        m_sheet.rows().first();
    }

    /// A correction that cannot be stored whole is not printed, and stays on the screen to be stored again.
    void store()
    {
        // A false result leaves the form open. If takeStoredAgain() then reports true, the flags
        // and the rows on the screen are out of date and are drawn again from the sheet.
        if (!context.transact([this](Change& change) { m_sheet.store(change); })) {
            if (m_sheet.takeStoredAgain()) {
                showStatements();
                showRows();
            }
            return;
        }
        // Reached only after the transaction has succeeded, so what is printed has also been
        // stored.
        report_out(context, certificateLayout(context, m_sheet.certificate()), m_sheet.printout());
        accept();
    }

    void forget()
    {
        // The && keeps the order: a refused question starts no transaction, and the form closes
        // only when the deletion has gone through.
        if (context.confirm("Törölhetem a tárolt adatokat?")
            && context.transact([this](Change& change) { m_sheet.forget(change); }))
            release();
    }

    // Must stay declared before m_sheet, which is constructed from *m_tables; members are
    // initialised in the order of their declaration.
    SharedTables m_tables;
    M30Certificate m_sheet;
    bool m_earlier = false;
    bool m_declines = false;
    // Changes only which rows are visible; unlike the two flags above, it is not passed to the
    // sheet.
    bool m_nonZeroOnly = false;
};

/// The word processor's certificates read the workbook through their merge fields. Without a workbook of this
/// employee the template would show the previous one, so it is not opened then.
void openEmploymentTemplate(Context& context, const CertificateTables& tables, const QString& szekod,
                            const QString& templateName)
{
    // Collected once, so that both copies of the workbook hold the same data.
    const SzemIg data = employmentData(tables, szekod);
    for (const QString& folder : {context.riportpath, context.programpath}) {
        const QString path = joinPath(folder, workbookName);
        try {
            writeEmploymentWorkbook(data, path);
        } catch (const Failure& failure) {
            // Leaves the function at the first folder that fails, before any template is looked
            // for. A copy already written to the other folder stays there.
            throw Failure("Nem írható a(z) " + path + " munkafüzet, a sablont nem nyitom meg.\n"
                          + failure.message());
        }
    }
    QString path = joinPath(context.riportpath, templateName);
    // The user is asked for the document only when the report folder has none of that name. An
    // empty answer ends quietly, with the workbooks already written.
    if (!fileExists(path))
        path = chooseFile(context, templateName, "Word dokumentum (*.docx)", context.riportpath);
    if (path.isEmpty())
        return;
    context.status(path + " betöltése ...");
    openWithAssociatedProgram(path);
}

/// `listak` of the card: the list code 1 to 11 and the employee's code.
void printCertificate(Context& context, const Arguments& arguments)
{
    const int code = arguments[0].integer();
    const QString szekod = arguments[1].text();
    // Handled ahead of the switch, because this entry needs no certificate tables and none should
    // be opened for it.
    if (code == 7) {
        context.run("blista", {"V", szekod});
        return;
    }
    // Shared rather than local, because codes 4 and 6 hand the tables to a form that keeps them.
    const auto tables = std::make_shared<CertificateTables>(context);
    switch (code) {
    // Codes 1 and 5 print the same data through different layouts, so a change in
    // leavingCertificate shows on both.
    case 1: return report_out(context, "ber_munig", leavingCertificate(*tables, szekod));
    case 2: return report_out(context, "ber_jarig", contributionsCertificate(*tables, szekod));
    case 3: return report_out(context, "ber_munig_jar", averageEarningsSheet(*tables, szekod));
    // Codes 4 and 6 open the same form; the first argument selects the certificate.
    case 4: context.run("m30", {"adatlap", szekod, tables}); return;
    case 5: return report_out(context, "ber_munbir", leavingCertificate(*tables, szekod));
    case 6: context.run("m30", {"m30", szekod, tables}); return;
    case 8: return report_out(context, "ber_munig_nyilv", registrationCertificate(*tables, szekod));
    case 9: return report_out(context, "alkalmi_ig", casualWorkCertificate(*tables, szekod));
    case 10: return openEmploymentTemplate(context, *tables, szekod, "Foglalkoztatasi.docx");
    case 11: return openEmploymentTemplate(context, *tables, szekod, "Fizetesnelkuli.docx");
    // Reached by numbers outside 1 to 11, for example 0 or 12; code 7 has returned above.
    default: throw Failure("Nincs ilyen igazolás: " + QString::number(code));
    }
}

} // namespace

void addCertificateForms(Catalogue& catalogue)
{
    // The employee card runs this name with a list code and an employee's code, in that order.
    catalogue.add("szemely_listak", printCertificate);
    addForm<CertificateSheetForm>(catalogue, "m30");
}

} // namespace talvoro

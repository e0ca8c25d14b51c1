/*
 * Asks for a workbook, a month and a sheet, and hands them to importCafeteria when OK is pressed.
 * Leaving the path box opens the file chooser.
 */
#include "class/a_form.h"
#include "class/dialogs.h"
#include "payroll/forms/entries.h"
#include "payroll/rules/cafeteria_import.h"
#include "platform/desktop/path.h"

namespace talvoro {

namespace {

class CafeteriaImportForm : public a_form {
public:
    explicit CafeteriaImportForm(Context& context) : a_form(context, "Cafetéria import")
    {
        // clang-format off
        Down{Form{a_textbox(m_path).takesAnyLetter().caption("Munkafüzet").width(48).onLeave([this] { chooseWorkbook(); }), br,
                  a_textbox(m_month).withSpinner().range(1, 12).mask("99").caption("Hónap"), br,
                  a_textbox(m_sheet).withSpinner().range(1, 12).mask("99").caption("Munkalap")},
             Across{stretch, a_btn_ok([this] { return import(); }), a_btn_cancel()}}.attachTo(this);
        // clang-format on
    }

private:
    void chooseWorkbook()
    {
        // "lista.2024.XLSX" gives "XLSX". The first section drops everything up to the first dot,
        // so a name without a dot gives an empty extension instead of the name itself.
        const QString extension = fileNameOf(m_path).section(u'.', 1).section(u'.', -1).left(11);
        const bool isUsual = extension.isEmpty() || extension.startsWith("xls", Qt::CaseInsensitive);
        // A path ending in ".ods" makes the chooser look for "*.ods"; an empty extension or one
        // beginning with "xls" gives the usual pair.
        const QString filter = QString("Munkafüzet (%1)").arg(isUsual ? "*.xls *.xlsx" : "*." + extension);
        // An empty answer leaves the path as it was.
        if (const QString chosen = chooseFile(context, caption(), filter, folderOf(m_path)); !chosen.isEmpty())
            m_path = chosen;
    }

    // With an empty path the import is not started and the result is false.
    bool import() { return !m_path.isEmpty() && importCafeteria(context, m_path, m_sheet, m_month); }

    QString m_path = joinPath(context.programpath, "*.xls");
    // Starts at the month before today's, so in January it offers 12.
    int m_month = context.today().addMonths(-1).month();
    int m_sheet = 1;
};

} // namespace

void addCafeteriaImportForm(Catalogue& catalogue)
{
    addForm<CafeteriaImportForm>(catalogue, "caf_imp");
}

} // namespace talvoro

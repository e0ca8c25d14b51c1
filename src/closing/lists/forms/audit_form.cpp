/*
 * Asks for a period and a folder and writes the audit export from them. The boxes are bound to
 * `d1`, `d2` and `m_folder`, which `run` passes to `exportAudit`; if that returns findings, they
 * are opened in the program associated with them. The tables are opened as members, before the
 * constructor's body lays out the dialog.
 */
#include "class/a_form.h"
#include "class/dialogs.h"
#include "closing/lists/forms/entries.h"
#include "closing/lists/rules/audit_export.h"
#include "platform/desktop/programs.h"
#include "rows/afak.h"
#include "rows/ceg.h"
#include "rows/fejek.h"
#include "rows/idoszak.h"
#include "rows/karton.h"
#include "rows/login.h"
#include "rows/szallito.h"
#include "rows/sztukor.h"
#include "rows/tetel.h"
#include "rows/vevo.h"

namespace talvoro {

namespace {

class audit : public a_form {
public:
    explicit audit(Context& context) : a_form(context, "Audit XML export")
    {
        // `this->context` is needed, as the plain name would mean the constructor's parameter,
        // which the lambda does not capture. The folder goes into the member that the text box is
        // bound to.
        const Action choose = [this] { m_folder = chooseFolder(this->context, "Export helye:"); };
        Down{Form{Across{a_date(d1).caption("Időszak"), a_date(d2).caption("-")}, br,
                  a_textbox(m_folder).takesAnyLetter().caption("Export helye:").width(45).withChooser(choose)},
             Across{stretch, a_btn_ok([this] { run(); }), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    void run()
    {
        if (const auto findings = exportAudit(context, d1, d2, m_folder.trimmed()))
            openWithAssociatedProgram(*findings);
    }

    // The file is made of them all; without any of them the dialog does not open.
    const TableOf<Idoszak> m_idoszak = nuse<Idoszak>(context);
    const TableOf<Tetel> m_tetel = nuse<Tetel>(context);
    const TableOf<Sztukor> m_sztukor = nuse<Sztukor>(context);
    const TableOf<Fejek> m_fejek = nuse<Fejek>(context);
    const TableOf<Karton> m_karton = nuse<Karton>(context);
    const TableOf<Szallito> m_szallito = nuse<Szallito>(context);
    const TableOf<Vevo> m_vevo = nuse<Vevo>(context);
    const TableOf<Ceg> m_ceg = nuse<Ceg>(context);
    const TableOf<Login> m_login = nuse<Login>(context);
    const TableOf<Afak> m_afak = nuse<Afak>(context);
    // The period starts as the whole of the open year, from 1 January to 31 December.
    Date d1{context.year(), 1, 1};
    Date d2{context.year(), 12, 31};
    QString m_folder;
};

} // namespace

void addAuditForm(Catalogue& catalogue)
{
    addForm<audit>(catalogue, "audit");
}

} // namespace talvoro

/*
 * Edits the company's master record in a modal form and redraws the company header after a save.
 * The fields work on one copy of the record, while a second keeps what was loaded, so that a save
 * can be checked against changes made elsewhere in the meantime.
 */
#include "class/a_form.h"
#include "framework/company.h"
#include "shell/company_header.h"
#include "shell/entries.h"
#include "shell/rules/clients.h"

namespace talvoro {

namespace {

/// The one record is saved or discarded as a whole.
class CompanyForm : public a_form {
public:
    explicit CompanyForm(Context& context) : a_form(context, "Cég törzsadatok")
    {
        setModal();
        describe(t);
        // PgDown saves exactly as the OK button does.
        hotKey("PgDown", [this] { store(); });
        // clang-format off
        Down{Form{field(t.cégnév).caption("Neve:"), br,
                  field(t.adószáma), field(t.adoazon).caption("Adóazonosító:").tip("Csak magánszemélynél"), br,
                  field(t.statiszjel), field(t.teaor), br,
                  field(t.cegjegyz), br,
                  field(t.bankszama), br,
                  field(t.ugyvezeto).width(30), field(t.telefon), br},
             Group("Székhely", Form{field(t.irsz), field(t.város), br,
                                    field(t.utca1), field(t.jellege), br,
                                    Across{field(t.hsz), field(t.epulet), field(t.lph), field(t.em), field(t.ajto)}, br,
                                    field(t.utca), br}),
             Across{stretch, a_btn_ok([this] { store(); }), a_btn_cancel()}}
            .attachTo(this);
        // clang-format on
    }

private:
    void store()
    {
        if (storeCompany(context, t, m_shown)) {
            accept();
            // Needed because the header and the window title show the name and tax number that may
            // just have changed.
            cegjel(context);
        } else if (const std::optional<Ceg> now = companyStoredElsewhere(context, m_shown)) {
            // Another workstation's save stands, and the user makes the correction on that again.
            t = m_shown = *now;
        }
    }

    Ceg t = company(context);
    Ceg m_shown = t;
};

} // namespace

void addCompanyForm(Catalogue& catalogue)
{
    addForm<CompanyForm>(catalogue, "ceg");
}

} // namespace talvoro

/*
 * Offers three payroll posting entries: an editable table of the posting lines, the takeover of a
 * DOS posting file, and the posting run itself. The code here gathers only a folder, a path or the
 * arguments and hands them to the functions of the two rules headers.
 */
#include "class/a_formk.h"
#include "class/dialogs.h"
#include "payroll/forms/entries.h"
#include "payroll/rules/dos_posting.h"
#include "payroll/rules/payroll_posting.h"

namespace talvoro {

namespace {

/// "Feladás beállítása": what a month's payroll posts, line by line.
class PostingSetupForm : public a_formk<Berkonyv> {
public:
    explicit PostingSetupForm(Context& context) : a_formk(context, "Feladás beállítása")
    {
        // clang-format off
        Down{Form{field(t.sorrend), br,
                  field(t.szoveg), br,
                  field(t.mezo).width(50), br,
                  a_ker(t.szsz), br,
                  a_ker(t.eszsz), br,
                  field(t.bfelt).width(50), br},
             stretch,
             Across{stretch, a_btn("&Import", [this] { importSetup(); })
                                 .skipTab()
                                 .enabledWhen([this] { return !isEditing(); })}}
            .attachTo(this);
        // clang-format on
    }

private:
    // The button is enabled only while no row is being edited, so an import does not start over a
    // half-entered line.
    void importSetup()
    {
        const QString folder = chooseFolder(context, "Import", context.rendszerpath);
        // An empty folder means that none was chosen. Then, or when the import returns false, the
        // form stays open.
        if (folder.isEmpty() || !importPostingSetup(context, folder))
            return;
        // The message announces that the form is closing, so it comes before release().
        context.messagebox2("Kész! Kilépek");
        release();
    }
};

/// "Bér feladás DOS-ból": a posting file of the DOS payroll into the general journal.
void berfel(Context& context)
{
    const QString path = chooseFile(context, "Bér feladás DOS-ból", "Feladás file (*.fel *.FEL)");
    if (!path.isEmpty())
        takeOverDosPosting(context, path);
}

} // namespace

void addPostingForms(Catalogue& catalogue)
{
    addForm<PostingSetupForm>(catalogue, "berkonyv");
    catalogue.add("berfel", berfel);
    catalogue.add("berkonyveles", [](Context& context, const Arguments& arguments) {
        // This entry opens no form: it passes its three arguments on as text, in the order given.
        postPayroll(context, {arguments[0].text(), arguments[1].text(), arguments[2].text()});
    });
}

} // namespace talvoro

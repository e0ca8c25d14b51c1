/*
 * Maintains the chart of accounts and the posting codes, two masters that share a template base
 * able to replace the whole table with one from another folder. The import reads the foreign rows
 * first, then releases the form with its tables, and only then replaces the master. The derived
 * forms lay out their fields, supply the text for a missing source and decide how the master is
 * printed.
 */
#include "class/a_formk.h"
#include "class/dialogs.h"
#include "framework/output.h"
#include "ledger/forms/entries.h"
#include "ledger/rules/master_import.h"
#include "rows/ceg.h"
#include "rows/jogcim.h"
#include "rows/sztukor.h"

namespace talvoro {

namespace {

/// A master that can be replaced by its namesake in another folder. A lookup opens it with an argument.
template <RowStruct R>
class ImportedMasterForm : public a_formk<R> {
protected:
    ImportedMasterForm(Context& context, const QString& caption, const Arguments& arguments)
        : a_formk<R>(context, caption)
    {
        // Without an argument the form is opened for maintenance and is not modal.
        this->setModal(arguments[0].isGiven());
    }

    Button& importButton(const QString& whenMissing)
    {
        // The handler copies whenMissing, because the reference may not outlive the constructor
        // that passed it. The explicit this-> is needed since the base class depends on R.
        return this->a_btn("&Import", [=, this] { importFromFolder(whenMissing); })
            .skipTab()
            .enabledWhen([this] { return !this->isEditing(); });
    }

private:
    void importFromFolder(const QString& whenMissing)
    {
        Context& context = this->context;
        const QString folder = chooseFolder(context, "Import", context.rendszerpath);
        // Handed to the reading of the foreign rows; its note ends up in the closing message.
        OutsideTexts texts;
        const Table rows = readForeignMaster(context, this->structure(), folder, whenMissing, texts);
        // The form must let go of its tables before the master is replaced. Reading stands before
        // this step, so that a failure there finds the form still open.
        this->releaseWithTables();
        // The closing message appears only when replaceMaster reports success.
        if (replaceMaster(context, this->structure(), rows))
            context.messagebox2("Kész! Kilépek" + texts.note());
    }
};

class ChartForm : public ImportedMasterForm<Sztukor> {
public:
    ChartForm(Context& context, const Arguments& arguments)
        : ImportedMasterForm(context, "Számlatükör karbantartás", arguments)
    {
        // clang-format off
        Down{Form{field(t.szszam), br,
                  field(t.neve), br,
                  field(t.gyujto_jel), br,
                  a_ker(t.zaro_szsz).mayStayEmpty(), br,
                  field(t.afairany), br,
                  field(t.analkod).skipTab(), br,
                  field(t.natur).skipTab(), br},
             stretch,
             Across{stretch, importButton("Nem találom a számlatükröt!")}}
            .attachTo(this);
        // clang-format on
    }

    /// The whole chart, whatever the form is filtered to.
    void riport() override
    {
        // A separate instance is opened, so that setting its order leaves the form's own table as
        // the user has it.
        Table q1 = nuse<Sztukor>(context);
        q1.setOrder(Sztukor::by::kód);
        output(context, "sztukor", {q1});
    }

private:
    const TableOf<Ceg> m_company = nuse<Ceg>(context); ///< heads the printed chart
};

class PostingCodeForm : public ImportedMasterForm<Jogcim> {
public:
    PostingCodeForm(Context& context, const Arguments& arguments)
        : ImportedMasterForm(context, "Kontírozó jogcím kódok karbantartása", arguments)
    {
        // clang-format off
        Down{Form{field(t.jogcim), br,
                  field(t.jneve), br,
                  field(t.szoveg), br,
                  field(t.konyvelni), field(t.irany), br,
                  a_ker(t.afa_jel).mayStayEmpty(), br,
                  field(t.penztar), field(t.bank), br,
                  field(t.vevo), field(t.szallito), br,
                  field(t.szlahiv_k), field(t.folyo_jel), br,
                  field(t.folyo_jel_), br,
                  a_ker(t.eszsz).mayStayEmpty(), br,
                  a_ker(t.aszsz).mayStayEmpty(), br,
                  a_ker(t.mszsz).mayStayEmpty(), br,
                  Across{field(t.afa_sor), "(ha nem az alapértelmezett)", stretch}, br},
             stretch,
             Across{stretch, importButton("Nem találom a jogcim.dbf-t!")}}
            .attachTo(this);
        // clang-format on
    }

    void riport() override { context.run("leker", {"jogcim", "jogcim", "jogcim"}); }

private:
    bool before_insert() override
    {
        // A code is refused only if all four marks are N; with vevo set to another letter and the
        // other three at N it passes.
        const bool fitsNoJournal = t.vevo == u"N" && t.bank == u"N" && t.penztar == u"N" && t.szallito == u"N";
        // The result of refuse becomes the answer of the hook, so a refused code is not inserted.
        return !fitsNoJournal || context.refuse("Legalább egy napló típust jelöljön ki!");
    }
};

} // namespace

void addImportedMasters(Catalogue& catalogue)
{
    addForm<ChartForm>(catalogue, "sztukor");
    addForm<PostingCodeForm>(catalogue, "jogcim");
}

} // namespace talvoro

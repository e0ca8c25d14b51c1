/*
 * Puts the output windows into the catalogue under their names; ListDialog goes in twice, and the
 * variant passed with it tells the two apart.
 */
#include "framework/forms/output_entries.h"

#include "framework/forms/list_dialog.h"
#include "framework/forms/report_dialogs.h"

namespace talvoro {

void addOutputEntries(Catalogue& catalogue)
{
    addForm<OutputDialog>(catalogue, "outputbox2");
    addForm<ReportDialog>(catalogue, "report_out");
    addForm<ListDialog>(catalogue, "outputdos", ListDialog::Variant::outputdos);
    addForm<ListDialog>(catalogue, "lista_out", ListDialog::Variant::lista_out);
}

} // namespace talvoro

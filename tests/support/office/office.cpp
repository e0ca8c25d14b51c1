/*
 * Builds a working office for a test. The program is installed once per process, and each office
 * gets a copy of that installation, on which the catalogue's install steps run, the administrator
 * logs in and a sample client is created. The catalogue must therefore be filled before
 * `openOffice` is called, as the `Office` constructor does. Where the program refuses a step, a
 * `Failure` is thrown, so the fixture does not come up half made.
 */
#include "support/office/office.h"

#include "framework/templates.h"
#include "platform/desktop/path.h"
#include "rows/ceg.h"
#include "rows/u_setup.h"
#include "shell/rules/clients.h"
#include "shell/rules/installation.h"
#include "shell/rules/installer.h"
#include "shell/rules/parameters.h"
#include "shell/rules/users.h"

#include <filesystem>

namespace talvoro::test {

namespace {

/// Installing takes far longer than copying, so a process does it once.
class Original {
public:
    // If this throws, the static in `openOffice` stays unmade and the next office tries again.
    Original()
    {
        ScriptedUser user;
        Context context(user);
        if (!install(context, folder.path(), sourcePath(""))
            || !setUpOffice(context, {"Könyvelő Iroda Bt.", "1/234-5678"}, userName, userPassword))
            throw Failure(user.said().join(u'\n'));
    }

    TempFolder folder;
};

// Some fields repeat others and must be changed together: `utca` is `utca1`, `jellege` and `hsz`
// in one, and `statiszjel` begins with the first eight digits of `adószáma` followed by `teaor`.
const Ceg sampleCompany{.cégnév = "Minta Kft.",
                        .adószáma = "12345676-2-41",
                        .statiszjel = "12345676469011301",
                        .cegjegyz = "01-09-123456",
                        .teaor = "4690",
                        .irsz = "1052",
                        .város = "Budapest",
                        .utca = "Petőfi utca 12.",
                        .utca1 = "Petőfi",
                        .jellege = "utca",
                        .hsz = "12",
                        .ugyvezeto = "Minta Márton",
                        .telefon = "1/345-6789",
                        .bankszama = "11700000-20000004-00000000"};

void storeParameter(Context& context, const Table& table, const QString& key, const Value& value)
{
    // A value that is neither a number nor a date gets the type "C". The row and its value go
    // through one `Change`, with a single commit.
    const QString type = value.type() == ValueType::Number ? "N" : value.type() == ValueType::Date ? "D" : "C";
    Change change(context.workstation);
    addMissingParameters(change, table, Scratch<Setup>({Setup{.kod = key, .tip = type}}));
    talvoro::setParameter(change, table, key, value);
    change.commit();
}

} // namespace

void openOffice(Context& context, const QString& folder, int year)
{
    namespace fs = std::filesystem;
    // Made at the first call and kept until the process ends, so its folder outlasts every test
    // that copies from it.
    static const Original original;
    // The target may exist already, as a temporary folder or a mounted share does. Files of the
    // same name are overwritten; others in it stay.
    fs::copy(original.folder.path().toStdU16String(), folder.toStdU16String(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    readInstallation(context, folder);
    // Run on the copy, not on the shared original, because the catalogue can differ from one test
    // to the next.
    for (const Catalogue::InstallStep& step : context.catalogue.installSteps())
        step(context, sourcePath("data"));
    const std::optional<Login> administrator = userOfCode(context, "01");
    if (administrator)
        becomeUser(context, *administrator);
    // The order matters: the client has to exist before its company data is stored. A missing
    // administrator ends in the same failure.
    if (!administrator || !createClient(context, sampleCompany.cégnév, year)
        || !storeCompany(context, sampleCompany))
        throw Failure("the sample client could not be created");
}

Office::Office(const Subsystems& subsystems, int year) : Office(subsystems, year, QString()) {}

Office::Office(const Subsystems& subsystems, int year, const QString& installation)
{
    std::filesystem::remove_all(context.cegpath.toStdU16String());
    // A copy by value, taken before the subsystems add their entries. The loop further down puts
    // these entries back under their names, so that a subsystem's own dialog does not take their
    // place.
    const Catalogue outputDialogs = context.catalogue;
    for (const auto& addEntries : subsystems)
        addEntries(context.catalogue);
    for (const QString& name : outputDialogs.names())
        context.catalogue.add(name, *outputDialogs.find(name));

    try {
        openOffice(context, installation.isEmpty() ? folder.path() : installation, year);
    } catch (const Failure& failure) {
        // What the program had told the user comes first, then the failure itself, so the log
        // shows what led to it.
        throw Failure((said() << failure.message()).join(u'\n'));
    }
    // Opening the office leaves statuses of its own; a test should see only those that it causes.
    user.statuses.clear();
}

// `OfficeShare` is the first base, so `share` is already built here and is destroyed after the
// office. An empty path sends the office to `folder`.
OfficeOnShare::OfficeOnShare(const Subsystems& subsystems, int year)
    : Office(subsystems, year, share.isMounted() ? share.path() : QString())
{}

void Office::setParameter(const QString& key, const Value& value)
{
    storeParameter(context, nuse<Setup>(context), key, value);
}

void Office::setLocalParameter(const QString& key, const Value& value)
{
    storeParameter(context, nuse<USetup>(context), key, value);
}

void Office::changeYear(int year)
{
    const QString name = QString::number(year);
    const QString yearFolder = joinPath(context.cegpath, name);
    // The template is copied only when the year is missing, so a test that returns to an earlier
    // year finds its data there.
    if (!folderExists(yearFolder))
        copyTemplate(context, Place::Year, yearFolder);
    if (!chooseYear(context, fileNameOf(context.cegpath), name))
        throw Failure(said().join(u'\n'));
}

} // namespace talvoro::test

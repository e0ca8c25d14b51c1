#include "shell/rules/clients.h"

#include "framework/tables.h"
#include "framework/templates.h"
#include "platform/desktop/own_file.h"
#include "platform/desktop/path.h"
#include "rows/ugyfel.h"
#include "shell/rules/installation.h"
#include "shell/rules/parameters.h"
#include "shell/rules/structure_check.h"

#include <QDir>
#include <QRegularExpression>

namespace talvoro {

namespace {

constexpr int folderNameLength = 10;
constexpr int earliestYear = 1990;
constexpr int latestYear = 2089; // yearly tables carry two digits, so a century is all there is

bool isYear(const QString& name)
{
    return name.size() == 4 && digitsOf(name) == name;
}

bool isSafeInFileName(QChar character)
{
    return character == u'-' || character == u'_' || character == u'&'
           || (character.isLetterOrNumber() && encode(character, CodePage::Windows1250) != '?');
}

bool isSafeFolderName(const QString& name)
{
    return !name.isEmpty() && std::ranges::all_of(name, isSafeInFileName);
}

/// The system folder has sub-folders named after years, and Windows takes some names for devices.
bool isReserved(const QString& name)
{
    static const QRegularExpression reserved(R"(^(|\d{4}|standard|con|prn|aux|nul|com\d|lpt\d)$)",
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}

QString clientFolder(const Context& context, const QString& konyvtar)
{
    if (!isSafeFolderName(konyvtar))
        throw Failure("Hibás az ügyfél könyvtárneve: " + konyvtar);
    return joinPath(context.rendszerpath, konyvtar);
}

/// Makes the folder at once, so that two workstations cannot take the same name.
QString claimFolder(Context& context, const QString& clientName)
{
    QStringList taken = foldersIn(context.rendszerpath) + filesIn(context.rendszerpath);
    for (const Row<Ugyfel>& client : nuse<Ugyfel>(context).rows())
        taken << client->konyvtar;
    const QString konyvtar = clientFolderName(clientName, taken);
    if (!QDir(context.rendszerpath).mkdir(konyvtar))
        throw Failure("Nem hozható létre a könyvtár: " + clientFolder(context, konyvtar));
    return konyvtar;
}

/// Runs work that changes the current client, and goes back to the former one when it fails.
bool enterOrStay(Context& context, const std::function<void()>& work)
{
    const QString client = context.cegpath;
    const QString year = context.cegevm;
    if (context.attempt(work))
        return true;
    context.enter(client, year);
    if (client.isEmpty())
        context.datapath = context.eszkozpath = {};
    return false;
}

void enterYear(Context& context, const QString& folder, const QString& year)
{
    makeCommitRoot(folder);
    context.enter(folder, year);
    // A year or asset folder that is a link leads the whole year's work into a folder that lies elsewhere:
    // another client's, or the office's own.
    for (const Place place : {Place::Year, Place::Asset})
        requireOwnFile(context.folder(place));
    // The user may need the year to shorten the very value that stops a rebuild.
    if (needsStructureCheck(context) && !checkStructures(context)
        && !context.confirm("A struktúra ellenőrzés nem sikerült minden táblára, ezekbe nem kerül be minden "
                            "rögzített adat.\nMégis megnyitja az évet?",
                            Icon::QuestionDefaultNo))
        throw Cancelled();
    completeYearParameters(context);
}

template <RowStruct R>
void addRow(Context& context, const R& row)
{
    Change change(context.workstation);
    change.add(nuse<R>(context), row);
    change.commit();
}

/// The list lies in the system folder, so this is a `Change` of its own.
void updateListing(Context& context, QString Ugyfel::*field, const QString& value)
{
    const std::optional<Row<Ugyfel>> client = nuse<Ugyfel>(context).find(fileNameOf(context.cegpath));
    if (!client || client->fields.*field == value)
        return;
    Change change(context.workstation);
    change.update(*client, [&](Ugyfel& listed) { listed.*field = value; });
    change.commit();
}

} // namespace

QString clientFolderName(const QString& clientName, const QStringList& taken)
{
    QString wanted = QString(clientName).remove(u' ').left(folderNameLength);
    std::ranges::replace_if(wanted, std::not_fn(isSafeInFileName), u'_');
    QString name = wanted;
    for (int counter = 0; isReserved(name) || taken.contains(name, Qt::CaseInsensitive); ++counter) {
        const QString ending = QString::number(counter);
        name = wanted.left(folderNameLength - ending.size()) + ending;
    }
    return name;
}

QStringList yearsOf(Context& context, const QString& konyvtar)
{
    if (!isSafeFolderName(konyvtar))
        return {};
    const QString folder = clientFolder(context, konyvtar);
    if (isCommitRoot(folder)) {
        const CommittedState finished(context.workstation, folder);
    }
    QStringList years = foldersIn(folder);
    years.removeIf([&](const QString& name) {
        return !isYear(name) || !fileExists(joinPath(folder, name + "/setup.dbf"));
    });
    return years;
}

bool createClient(Context& context, const QString& name, int year)
{
    const QString clientName = name.simplified();
    if (clientName.isEmpty())
        return context.refuse("Az ügyfél nevét kérem!");
    if (year < earliestYear || year > latestYear)
        return context.refuse("Hibás évszám!");

    QString folder;
    const bool created = enterOrStay(context, [&] {
        const QString konyvtar = claimFolder(context, clientName);
        folder = clientFolder(context, konyvtar);
        makeCommitRoot(folder);
        context.enter(folder, QString::number(year));
        for (const Place place : {Place::Client, Place::Year, Place::Asset})
            copyTemplate(context, place, context.folder(place));
        enterYear(context, folder, QString::number(year));
        addRow(context, Ceg{.cégnév = clientName});
        context.catalogue.announce(Catalogue::Event::ClientCreated, context);
        context.catalogue.announce(Catalogue::Event::YearChosen, context);
        addRow(context, Ugyfel{.nev = clientName, .ev = context.cegevm, .konyvtar = konyvtar});
    });
    if (!created && !folder.isEmpty())
        QDir(folder).removeRecursively();
    return created;
}

bool chooseYear(Context& context, const QString& konyvtar, const QString& year)
{
    return enterOrStay(context, [&] {
        const QString folder = clientFolder(context, konyvtar);
        requireWritableFolder(folder);
        if (!yearsOf(context, konyvtar).contains(year)) {
            // The years are the folders in the client's: where that has gone meanwhile, as from under a
            // share that went away, its absence is the reason, and not the year's.
            requireFolder(folder);
            throw Failure("Nincs " + year + ". éve ennek az ügyfélnek!");
        }
        requireWritableFolder(joinPath(folder, year));
        enterYear(context, folder, year);
        context.catalogue.announce(Catalogue::Event::YearChosen, context);
        updateListing(context, &Ugyfel::ev, year);
    });
}

std::optional<Ceg> companyStoredElsewhere(Context& context, const Ceg& shown)
{
    const TableOf<Ceg> table = nuse<Ceg>(context);
    const std::optional<Row<Ceg>> row = table.current();
    if (!row || SeenRows(table, row->number(), toRecord(shown)).standing() == SeenRows::Standing::AsSeen)
        return std::nullopt;
    return row->fields;
}

bool storeCompany(Context& context, const Ceg& company, const std::optional<Ceg>& shown)
{
    if (company.cégnév.trimmed().isEmpty())
        return context.refuse("Az ügyfél nevét kérem!");
    const auto store = [&](Change& change) {
        const TableOf<Ceg> table = nuse<Ceg>(context);
        const std::optional<Row<Ceg>> row = table.current();
        if (row && shown)
            SeenRows(table, row->number(), toRecord(*shown)).lock(change, recordStoredMeanwhile);
        if (row)
            change.update(*row, [&](Ceg& stored) { stored = company; });
        else
            change.add(table, company);
    };
    if (!context.transact(store))
        return false;
    // The record is stored; the list of clients that shows its name lies in the system folder.
    context.afterSave([&] { updateListing(context, &Ugyfel::nev, company.cégnév); });
    return true;
}

} // namespace talvoro

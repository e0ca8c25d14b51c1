/*
 * Links stand in for a table's files, its folder or the commit lock, and a commit that meets one
 * has to fail with an exact message. The fixture keeps an ordinary table in a second temporary
 * folder; the tests lead links there from the client's folder and try to write, copy, replace or
 * create through them. After a refusal they compare the outside files with a snapshot taken
 * beforehand, or look for files that should not be there. The last test also stores a commit
 * without carrying it out, and finishes it once the real folder is back.
 */
#include "platform/table/sample_table.h"
#include "support/main/links.h"

#include <QDir>
#include <QFile>

namespace talvoro::test {
namespace {

// Compares the whole message, not a part of it, so a test using this matcher fails when a word,
// path or line break of the refusal changes.
auto failsWith(const QString& words)
{
    return testing::ThrowsMessage<Failure>(testing::StrEq(words.toStdString()));
}

/// A client's folder, and beside it another folder whose table the links lead to.
struct Links : TwoWorkstations {
    // Runs after the members are built, so `outside` already has its path. The outside table is
    // made before a test plants its links.
    Links() { makeItems(here, outside, {{.code = "titok", .note = "jelszavak"}}); }

    /// The outside table's files, byte for byte.
    std::map<QString, QByteArray> outsideFiles() const
    {
        // Keyed by name, so comparing two of these maps notices a file added or removed as well as
        // one whose bytes changed.
        std::map<QString, QByteArray> files;
        for (const QString& name : filesIn(elsewhere.path()))
            files[name] = readFile(elsewhere / name);
        return files;
    }

    /// Whatever a refused commit might have left in the client's folder.
    QStringList leftOver() const
    {
        return filesIn(folder / "2026", "*.staged") + filesIn(folder.path(), "talvoro.intent*");
    }

    // Has to stay above `outside`, whose initializer uses it: members are built in the order of
    // their declaration.
    TempFolder elsewhere;
    const QString outside = elsewhere / "login.dbf";
};

TEST_F(Links, NoCommitWritesThroughALinkedFileOfATable)
{
    const auto before = outsideFiles();
    // Two ways to touch all the files: a new row with a memo, and a longer memo for the row that
    // is there. Both must be refused whichever single file is the link.
    const std::function<void(Change&, const Items&)> writes[] = {
        [](Change& change, const Items& items) { change.add(items, {.code = "új", .note = "új memó"}); },
        [](Change& change, const Items& items) {
            for (const Row<Item>& row : items.rows())
                change.update(row, [](Item& item) { item.note = "hosszabb memó, amely új helyre kerül"; });
        },
    };
    int table = 0;
    for (const LinkKind kind : linkKinds) {
        for (const char* extension : {".dbf", ".tag", ".fpt"}) {
            for (std::size_t write = 0; write < std::size(writes); ++write) {
                SCOPED_TRACE(testing::Message() << nameOf(kind) << ' ' << extension << ", write " << write);
                // A new number for each round gives it a table of its own, so the link left by one
                // round is never in the way of the next.
                const QString own = folder / QString("2026/item%1.dbf").arg(++table);
                makeItems(here, own, {{.code = "a", .note = "régi"}});
                // Cutting the four characters of ".dbf" leaves the common stem: "2026/item3.dbf"
                // with ".fpt" becomes "2026/item3.fpt". The link's target is built in the same
                // way, so a memo file leads to a memo file.
                const QString link = own.chopped(4) + extension;
                ASSERT_TRUE(QFile::remove(link));
                ASSERT_TRUE(makeLink(kind, outside.chopped(4) + extension, link));

                Workstation workstation;
                EXPECT_THAT(
                    [&] {
                        // The table is opened inside the commit, so the refusal may come from
                        // opening, writing or committing; the test accepts it from any of these
                        // steps, but only with this message.
                        commit(workstation,
                               [&](Change& change) { writes[write](change, openItems(workstation, own)); });
                    },
                    failsWith(linkRefusal(kind, link, outside.chopped(4) + extension)));
                EXPECT_TRUE(outsideFiles() == before);
                EXPECT_THAT(leftOver(), testing::IsEmpty());
            }
        }
    }
}

TEST_F(Links, AFileOpenedThroughALinkIsNeitherWrittenNorCopiedOnceTheLinkHasMadeWayForAPlainFile)
{
    // The name is checked when the file is written or copied, but the bytes come from where the open file lies:
    // a link in place while the table is opened, and a plain file by the time that a commit writes, copies,
    // packs or rebuilds it, must not pass.
    const auto before = outsideFiles();
    // This and the next three lambdas return the body of a commit. They hold the table by
    // reference, so it must live until the commit is over; the copy's name is held by value.
    const auto writing = [](const Items& items, const QString&) {
        return [&items](Change& change) {
            change.add(items, {.code = "b", .note = "egy hosszabb memó, amely a fájl végére kerül"});
        };
    };
    const auto copying = [](const Items& items, const QString& copy) {
        return [&items, copy](Change& change) { change.copy(items, copy); };
    };
    const auto packing = [](const Items& items, const QString&) {
        return [&items](Change& change) { change.pack(items); };
    };
    const auto rebuilding = [](const Items& items, const QString& copy) {
        return [&items, copy](Change& change) { change.restructure(items, Item::type().schema, copy); };
    };
    const std::tuple<const char*, std::function<std::function<void(Change&)>(const Items&, const QString&)>>
        uses[] = {{".tag", writing}, {".fpt", writing}, {".dbf", copying},
                  {".fpt", copying}, {".dbf", packing}, {".fpt", rebuilding}};
    int table = 0;
    for (const LinkKind kind : linkKinds) {
        for (const auto& [extension, use] : uses) {
            // The extension alone would not tell the uses apart, as ".fpt" occurs three times.
            // `table` is not yet raised here, so the remainder is the index in `uses`: 0 to 5,
            // then 0 again for the next kind of link.
            SCOPED_TRACE(testing::Message()
                         << nameOf(kind) << ' ' << extension << ", " << table % std::size(uses));
            const QString own = folder / QString("2026/swap%1.dbf").arg(++table);
            const QString copy = folder / QString("2026/copy%1.dbf").arg(table);
            makeItems(here, own, {{.code = "a", .note = "régi"}});
            const QString link = own.chopped(4) + extension, target = outside.chopped(4) + extension;
            ASSERT_TRUE(QFile::remove(link));
            ASSERT_TRUE(makeLink(kind, target, link));

            Workstation workstation;
            const Items items = openItems(workstation, own, Access::Exclusive);
            // Proves that the link was followed: with ".dbf" linked, the rows are those of the
            // outside table, which holds "titok". With another file linked, the rows are still the
            // table's own, with "a".
            ASSERT_TRUE(items.find(QString(extension) == ".dbf" ? "titok" : "a"));
            ASSERT_TRUE(QFile::remove(link));
            // The plain file gets the target's very bytes, so neither its name nor its contents
            // give the swap away. Only the file that `items` opened earlier is a different one.
            writeFile(link, readFile(target));
            EXPECT_THAT(
                [&] { commit(workstation, use(items, copy)); },
                failsWith(
                    "A(z) " + link
                    + " helyére a megnyitása óta másik fájl került, ezért a program nem ír bele és nem másolja."));
            EXPECT_TRUE(outsideFiles() == before);
            // Matters for copying and rebuilding, which are given this name; writing and packing
            // ignore it.
            EXPECT_FALSE(fileExists(copy));
            EXPECT_THAT(leftOver(), testing::IsEmpty());
        }
    }
}

TEST_F(Links, ATableThatIsALinkIsNeitherReplacedNorCopiedAway)
{
    const auto before = outsideFiles();
    // No table is made at `path` in this test, so the folder that will hold the links has to be
    // made here.
    makeFolder(folderOf(path));
    // The link is tried in both roles: "copied over" ignores the opened table and writes a scratch
    // table to the link's name, while "copied away" reads from the link and writes to a free name.
    const std::pair<const char*, std::function<void(Change&, const Table&)>> replacements[] = {
        {"restructured",
         [&](Change& change, const Table& items) {
             change.restructure(items, Item::type().schema, "_save_item");
         }},
        {"emptied", [](Change& change, const Table& items) { change.empty(items); }},
        {"packed", [](Change& change, const Table& items) { change.pack(items); }},
        {"renamed", [&](Change& change, const Table& items) { change.rename(items, "masolat"); }},
        {"dropped", [](Change& change, const Table& items) { change.drop(items); }},
        {"copied over", [&](Change& change, const Table&) { change.copy(Scratch<Item>({{"b"}}), path); }},
        {"copied away",
         [&](Change& change, const Table& items) { change.copy(items, folder / "2026/masolat"); }},
    };
    const QString memo = path.chopped(4) + ".fpt";
    for (const LinkKind kind : linkKinds) {
        // Made once for each kind and used by all the replacements, so each refusal must leave
        // both links in place for the next one.
        ASSERT_TRUE(makeLink(kind, outside, path));
        ASSERT_TRUE(makeLink(kind, outside.chopped(4) + ".fpt", memo));
        for (const auto& [what, replace] : replacements) {
            SCOPED_TRACE(testing::Message() << nameOf(kind) << ", " << what);
            Workstation workstation;
            EXPECT_THAT(
                [&] {
                    commit(workstation, [&](Change& change) {
                        replace(change, workstation.open(path, {.access = Access::Exclusive}));
                    });
                },
                failsWith(linkRefusal(kind, path, outside)));
            EXPECT_TRUE(outsideFiles() == before);
            // Just the two links: no "masolat", no "_save_item" and no tag file may appear beside
            // them.
            EXPECT_EQ(filesIn(folder / "2026"), (QStringList{"item.dbf", "item.fpt"}));
            EXPECT_THAT(leftOver(), testing::IsEmpty());
        }
        // Removes the links and not what they lead to, which frees both names for the next kind.
        ASSERT_TRUE(QFile::remove(path) && QFile::remove(memo));
    }
}

TEST_F(Links, ACommitLockThatIsALinkIsRefusedByName)
{
    const QString lock = folder / "talvoro.lock", other = elsewhere / "talvoro.lock";
    writeFile(other, "");
    for (const LinkKind kind : linkKinds) {
        SCOPED_TRACE(nameOf(kind));
        // A lock must already be there, or this assertion fails. In later rounds it is the
        // previous round's link that goes, while `other` stays.
        ASSERT_TRUE(QFile::remove(lock));
        ASSERT_TRUE(makeLink(kind, other, lock));
        Workstation workstation;
        EXPECT_THAT([&] { makeItems(workstation, path); }, failsWith(linkRefusal(kind, lock, other)));
        EXPECT_FALSE(fileExists(path));
    }
}

TEST_F(Links, TidyingUpLeavesTheStagedFilesOfAFolderThatALinkLeadsTo)
{
    // The other folder's own commit, under way: its staged file is not this folder's leftover.
    makeItems(here, path);
    // Both names end in ".staged". Ours lies in a real subfolder, theirs can be reached from the
    // client's folder only through the link "2027".
    const QString theirs = elsewhere / "login.dbf.staged", ours = folder / "2026/item.dbf.staged";
    writeFile(theirs, "their commit");
    writeFile(ours, "left over");
    ASSERT_TRUE(makeLink(LinkKind::Symbolic, elsewhere.path(), folder / "2027"));

    Workstation workstation;
    // No commit is made here: opening and reading the table is enough to clear away our leftover.
    EXPECT_EQ(codesOf(workstation.open(path)), "");
    EXPECT_FALSE(fileExists(ours));
    EXPECT_EQ(readFile(theirs), "their commit");
}

TEST_F(Links, NoCommitReachesOutOfItsFolderThroughALinkedFolder)
{
    const auto before = outsideFiles();
    const QString year = folder / "2027";
    ASSERT_TRUE(makeLink(LinkKind::Symbolic, elsewhere.path(), year));
    // The refusal names the place with all links resolved, which differs from `elsewhere.path()`
    // where the temporary folder is itself reached through a link.
    const QString real = QDir(elsewhere.path()).canonicalPath();
    const auto refusal = [&](const QString& file) {
        return "A(z) " + file + " egy hivatkozott könyvtáron át a(z) " + folder.path()
               + " könyvtáron kívülre vezet: " + real
               + "\nHivatkozáson át a program nem ír, nem cserél és nem másol.";
    };
    // First a write to a table that exists behind the link, then the making of a new one there.
    // Both messages give the path as the caller wrote it.
    EXPECT_THAT(
        [&] { commit(here, [&](Change& change) { change.add(openItems(here, year + "/login.dbf"), {"x"}); }); },
        failsWith(refusal(year + "/login.dbf")));
    EXPECT_THAT([&] { makeItems(here, year + "/uj.dbf"); }, failsWith(refusal(year + "/uj.dbf")));
    EXPECT_TRUE(outsideFiles() == before);

    // A commit stored and not carried out, whose folder is then made a link: one brought in from elsewhere.
    makeItems(here, path, {{"a"}});
    // The gate closes as soon as the intent file exists, so the commit is stored but its writes to
    // the table are held back. Lifting the gate afterwards does not carry it out.
    here.setWriteGate([&] { return !fileExists(folder / "talvoro.intent"); });
    commit(here, [&](Change& change) { change.add(openItems(here, path), {"b"}); });
    here.setWriteGate({});
    ASSERT_TRUE(fileExists(folder / "talvoro.intent"));
    ASSERT_TRUE(QDir(folder.path()).rename("2026", "2026.real"));
    // Gives the stored commit a real file to hit behind the link. It also changes the outside
    // folder, hence the new snapshot below.
    writeFile(elsewhere / "item.dbf", readFile(outside));
    ASSERT_TRUE(makeLink(LinkKind::Symbolic, elsewhere.path(), folder / "2026"));
    const auto linked = outsideFiles();
    // The table opened is not the one the stored commit writes to, yet opening it fails, and the
    // message names the file of the commit.
    EXPECT_THAT(
        [&] { there.open(folder / "2027/login.dbf"); },
        failsWith("Egy már tárolt mentés még nem került be a táblákba, ezért azok most nem olvashatók:\n"
                  + refusal(folder / "2026/item.dbf")));
    EXPECT_TRUE(outsideFiles() == linked);
    // The intent must survive the refusal, or the stored row would be lost.
    EXPECT_TRUE(fileExists(folder / "talvoro.intent"));

    ASSERT_TRUE(QFile::remove(folder / "2026"));
    ASSERT_TRUE(QDir(folder.path()).rename("2026.real", "2026"));
    // With the real folder back, opening the table finishes the stored commit: "a" was there
    // before, "b" comes from the intent.
    EXPECT_EQ(codesOf(there.open(path)), "a b");
}

} // namespace
} // namespace talvoro::test

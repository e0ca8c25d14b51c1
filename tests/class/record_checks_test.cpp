#include "class/club.h"
#include "class/record_checks.h"

namespace talvoro::test {
namespace {

/// The towns of the club, whose name is found through a tag over its capitals, as a user's name is at the
/// login.
class RecordChecksTest : public Club {
protected:
    RecordChecksTest() { nameIsUnique.rules[nameField].unique = true; }

    /// What the checks say of the town that `row` (0 for a new one) would have with this name.
    QString objectionTo(const Structure& structure, RecordNumber row, const QString& name) const
    {
        const std::optional<Record> stored = row ? towns.recordAt(row) : std::nullopt;
        Record edited = stored ? *stored : Record(towns.layout());
        if (!stored)
            edited.set("kod", "UJ");
        edited.set("neve", name);
        const std::optional<Objection> objection = RecordChecks(structure, towns, edited, stored).ofRecord();
        return objection ? objection->message : QString();
    }

    const Structure& asGiven = context.dictionary.of<ProbaVaros>();
    const int nameField = asGiven.schema.layout.indexOf(u"neve");
    Structure nameIsUnique = asGiven;
};

TEST_F(RecordChecksTest, AUniqueFieldFoundThroughItsCapitalsIsOneValueWhateverItsCase)
{
    struct Case {
        RecordNumber row; // 0: a new town
        const char* name;
        const char* objection; // nullptr: none
    };
    // The towns are Budapest, Érd, Eger and Őriszentpéter.
    const Case cases[] = {
        {0, "budapest", "Van már ilyen tétel! Város neve: budapest"},
        {0, "ÉRD", "Van már ilyen tétel! Város neve: ÉRD"},
        {0, "őriszentpéter", "Van már ilyen tétel! Város neve: őriszentpéter"},
        {0, "Érdliget", nullptr},
        {0, "Bu", nullptr},
        {2, "ÉRD", nullptr},
        {2, "Érd", nullptr},
        {3, "érd", "Van már ilyen tétel! Város neve: érd"},
        {3, "Budapest", "Van már ilyen tétel! Város neve: Budapest"},
    };
    for (const Case& tried : cases)
        EXPECT_EQ(objectionTo(nameIsUnique, tried.row, tried.name), tried.objection ? tried.objection : "")
            << tried.row << " " << tried.name;

    // A tag over the capitals alone makes nothing unique.
    EXPECT_EQ(objectionTo(asGiven, 0, "budapest"), "");
}

} // namespace
} // namespace talvoro::test

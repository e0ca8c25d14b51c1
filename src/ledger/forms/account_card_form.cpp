/*
 * Shows the accounts, the card of the chosen account and its items in three grids, one below the
 * other. Leaving the number box seeks an account by its first digits, and moving in the top grid
 * chooses one directly; both end in showAccount, which refills the two lower grids. The item grid
 * stands on kt, a table in memory that holds record numbers, and its cells fetch their values from
 * tetel.
 */
#include "class/a_form.h"
#include "ledger/forms/entries.h"
#include "ledger/rules/account_cards.h"

namespace talvoro {

namespace {

class AccountCardForm : public a_form {
public:
    explicit AccountCardForm(Context& context) : a_form(context, "Karton szemléző")
    {
        Grid& accounts =
            a_kgrid(m_cards.kk, {"szszam", "tartozik", "kovetel", "tegy", "kegy", {"neve", {}, 22}});
        Down{Across{
                 a_textbox(m_sought).caption("Számlaszám").mask("99999999").onLeave([this] { seekAccount(); }),
                 stretch},
             accounts.rowsShown(6).mayStandOnNoRow().onMove([this] { showAccount(); }),
             a_kgrid(m_cards.karton, {"szszam", "idoszak", "tartozik", "kovetel", "egyenleg", "kegyen"})
                 .rowsShown(4),
             a_kgrid(kt, itemColumns()).rowsShown(5)}
            .attachTo(this);
        // Fills the lower grids at opening, before the user has typed or moved.
        seekAccount();
    }

private:
    /// The item's own text reads whole; codes and references need no more than a dozen characters.
    static int textWidth(const Field& field)
    {
        return field.name == "szoveg" ? field.width : std::min(field.width, 12);
    }

    /// A busy account has too many items to copy at every step, so a cell reads its item when it is shown.
    Columns itemColumns() const
    {
        const Structure& structure = context.dictionary.of<Tetel>();
        Columns columns;
        for (const Field& field : structure.schema.layout.fields()) {
            // The field is captured by value because the column calls this after the loop has
            // ended. A record number that recordAt does not find shows as a blank of the field's
            // own type.
            const auto read = [this, field](const Record& row) {
                const std::optional<Record> item = m_cards.tetel.recordAt(row[0].number().toInt());
                return item ? (*item)[field.name] : Value::blank(field.valueType());
            };
            const QString& header = structure.rulesOf(field.name).header;
            const bool isAmount = field.type == FieldType::Currency;
            columns.emplace_back(read, header.isEmpty() ? field.caption : header,
                                 field.type == FieldType::Text ? textWidth(field) : 9,
                                 isAmount ? "999,999,999" : "");
        }
        return columns;
    }

    void seekAccount()
    {
        // A prefix is enough: 38 looks for an account that begins with 38. Trimming keeps
        // surrounding blanks out of the key.
        m_cards.kk.seek(m_sought.trimmed(), Match::Prefix);
        showAccount();
    }

    void showAccount()
    {
        const QString account = m_cards.kk.record()["szszam"].text();
        m_cards.karton.seek(account);
        // The former account's numbers go first, or the new ones would be appended below them.
        // Field 0 is the one that the columns read as row[0].
        kt.clear();
        Record row(kt.layout());
        for (const RecordNumber item : m_cards.tetelgy(account)) {
            row.set(0, item);
            kt.append(row);
        }
        kt.first();
    }

    AccountCards m_cards{context};
    Table kt = Table::inMemory({Layout{Field{"rekord", FieldType::Integer}}});
    QString m_sought;
};

} // namespace

void addAccountCardForm(Catalogue& catalogue)
{
    addForm<AccountCardForm>(catalogue, "kart_kuk");
}

} // namespace talvoro

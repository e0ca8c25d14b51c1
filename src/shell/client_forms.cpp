/*
 * Lets the user open a client's business year, or create a new client, in two modal forms. Each
 * first closes the open forms, then switches or creates, and on success accepts and redraws the
 * company header. In the choice form the search box, the grid and the year list follow the grid's
 * current row: moving in the grid clears the search, and a refresh reloads the years once the row
 * has changed.
 */
#include "class/a_form.h"
#include "class/search.h"
#include "framework/tables.h"
#include "platform/desktop/path.h"
#include "rows/ugyfel.h"
#include "shell/company_header.h"
#include "shell/entries.h"
#include "shell/open_forms.h"
#include "shell/rules/clients.h"

namespace talvoro {

namespace {

class NewClientForm : public a_form {
public:
    explicit NewClientForm(Context& context) : a_form(context, "Új ügyfél"), m_year(context.today().year())
    {
        setModal();
        describe(m_client);
        Down{Form{field(m_client.nev).width(40), br, a_textbox(m_year).caption("Első üzleti év:").mask("9999"),
                  br},
             Across{stretch, a_btn_ok([this] { store(); }), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    void store()
    {
        // The order matters: if the open forms do not close, no client is created, and after
        // either failure the dialog stays open with its input.
        if (!closeForms(context) || !createClient(context, m_client.nev, m_year))
            return;
        accept();
        cegjel(context);
    }

    Ugyfel m_client;
    int m_year;
};

class ClientChoiceForm : public a_form {
public:
    explicit ClientChoiceForm(Context& context) : a_form(context, "Ügyfél és év választás")
    {
        setModal();
        m_clients.setOrder(Ugyfel::by::név);
        listClients();
        // Closed clients are filtered out at this point, so a current client that is closed has no
        // row to go to and the first row stays selected.
        if (const auto current = m_clients.find(fileNameOf(context.cegpath)); current && !(*current)->regi)
            m_clients.goTo(current->number());

        Box& search = m_search.box();
        search.width(40).onKey("Down", [this] { moveDown(); }).onKey("Up", [this] {
            m_search.clear();
            m_clients.previous();
        });
        Grid& clients = a_kgrid(m_clients, kgrid_init(context, context.dictionary.of<Ugyfel>()));
        clients.rowsShown(10).skipTab().onActivate([this] { m_years->focus(); });
        clients.onMove([this] { m_search.clear(); });
        // Starts without choices; offerYears fills it on refresh.
        m_years = &a_combo(m_year, std::vector<Choice>{});
        m_years->caption("Üzleti év:").width(8).onKey("Return", [this] { choose(); });
        onRefresh([this] { offerYears(); });

        const Condition hasClient = [this] { return !m_clients.atEnd(); };
        Down{Form{search, br}, clients,
             Across{m_years, stretch,
                    a_check(m_showsClosed, "Lezárt ügyfelek is").onChange([this] { listClients(); })},
             Across{a_btn("Ú&j ügyfél", [this] { addClient(); }).skipTab(),
                    a_btn("&Lezár / újranyit", [this] { turnClosed(); }).skipTab().enabledWhen(hasClient),
                    stretch, a_btn_ok([this] { choose(); }).enabledWhen(hasClient), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    void listClients()
    {
        m_clients.setFilter(Filter::of<Ugyfel>([this](auto& client) { return m_showsClosed || !client.regi; }));
        m_clients.first();
    }

    void moveDown()
    {
        m_search.clear();
        // Past the last row, step back onto it, so that the cursor always rests on a client.
        if (!m_clients.next())
            m_clients.last();
    }

    void offerYears()
    {
        // Remembers the row and compares it with the former one in a single step. On an unchanged
        // row the function returns early, since a refresh would otherwise overwrite the year the
        // user has just picked.
        if (std::exchange(m_yearsOfRow, m_clients.recordNumber()) == m_clients.recordNumber())
            return;
        const Ugyfel client = fromRecord<Ugyfel>(m_clients.record());
        const QStringList years = yearsOf(context, client.konyvtar);
        std::vector<Choice> choices;
        for (const QString& year : years)
            choices.push_back({year, year});
        m_years->setChoices(choices);
        // With the years 2023 and 2024, a client.ev of 2023 is kept, while 2022 gives way to 2024,
        // the last in the list. With no years, client.ev stands.
        m_year = years.isEmpty() || years.contains(client.ev) ? client.ev : years.back();
    }

    void choose()
    {
        const std::optional<Row<Ugyfel>> client = m_clients.current();
        // The Return key in the year box gets here without the OK button's condition, so an empty
        // list must be caught here too.
        if (!client || !m_search.leadsToTheRow() || !closeForms(context)
            || !chooseYear(context, (*client)->konyvtar, m_year))
            return;
        accept();
        cegjel(context);
    }

    void addClient()
    {
        // The inner form has already redrawn the header, so this one only closes.
        if (context.run("new_client").isGiven())
            accept();
    }

    void turnClosed()
    {
        const auto turn = [](Ugyfel& client) { client.regi = !client.regi; };
        // While closed clients are hidden, the turned row no longer passes the filter and the list
        // is set up again; when they are shown, it stays where it is.
        if (context.transact([&](Change& change) { change.update(m_clients.current().value(), turn); })
            && !m_showsClosed)
            context.afterSave([this] { listClients(); });
    }

    // Must be declared before m_search, which is initialized with it.
    TableOf<Ugyfel> m_clients = nuse<Ugyfel>(context);
    /// A name that no client's begins with chooses none.
    IncrementalSearch m_search{*this, m_clients, "Keresés:"};
    QString m_year;
    bool m_showsClosed = false;
    ComboBox* m_years;
    RecordNumber m_yearsOfRow = 0;
};

} // namespace

void addClientForms(Catalogue& catalogue)
{
    addForm<ClientChoiceForm>(catalogue, "cegvalt");
    addForm<NewClientForm>(catalogue, "new_client");
}

} // namespace talvoro

/*
 * Runs the query generator window, from choosing columns, conditions, order and sources to
 * delivering the result. The pages all edit one query, directly or through panels that hold
 * references to it. A run prepares the columns, asks for open values, collects the rows and then
 * delivers them. The collected result is kept so that it can be delivered again, and it is dropped
 * when the chosen columns change. A caller may instead pass rows that are ready, in which case
 * collecting is not offered and those rows are delivered. Queries can also be saved, opened and
 * started afresh.
 */
#include "class/chart_view.h"
#include "class/dialogs.h"
#include "class/graf_form.h"
#include "framework/tables.h"
#include "platform/desktop/path.h"
#include "platform/desktop/programs.h"
#include "query/forms/column_dialogs.h"
#include "query/forms/controls.h"
#include "query/forms/entries.h"
#include "query/forms/filter_builder.h"
#include "query/forms/source_chooser.h"
#include "query/rules/query_output.h"
#include "query/rules/saved_query.h"

#include <QTabWidget>

namespace talvoro {

namespace {

class QueryGenerator : public a_form {
public:
    QueryGenerator(Context& context, const Arguments& arguments)
        : a_form(context, arguments[4].text("Általános lekérdező")),
          m_query(context, arguments[0].text(), defaultFormats(context)),
          m_sources(context, arguments[1].text())
    {
        setModal();
        requireQueryable(context, context.dictionary[m_query.sfile()]);
        // Ready rows may come as the fourth argument, or as an open table in the second. The
        // fourth wins when both are given.
        takeReadyResult(arguments[3].isGiven() || !arguments[1].get<Table>() ? arguments[3] : arguments[1]);
        if (const QString name = arguments[2].text(); !name.isEmpty()) {
            context.status(name + " betöltése");
            context.attempt([&] { load(savedQueryPath(context, name)); });
        }

        TextBox& title = a_textbox(m_options.fejlec);
        title.caption("A lekérdezés címe").mask(QString(40, u'X')).skipTab();
        onRightClick(*this, *title.editor(), formatting(&QueryFormats::title, "Címsor"));
        const Pages pages{{"Tartalom", contentPage()},
                          {"Feltétel", m_filter.panel()},
                          {"Elrendezés", arrangementPage()},
                          {"Adatforrás", sourcePage()},
                          {"Eredmény helye", outputPage()}};
        m_pages = static_cast<QTabWidget*>(pages.widget());
        // Button states depend on the current page, so a change of tab has to refresh the form.
        connect(m_pages, &QTabWidget::currentChanged, this, [this] { refresh(); });
        Down{title, pages, buttons()}.attachTo(this);
    }

private:
    static constexpr const char* fileKind = "Lekérdezés (*.alk)";

    // The pages.

    Item contentPage()
    {
        // These handlers are set before the buttons below are made, because pictureButton() takes
        // its action by value and would otherwise receive an empty one.
        m_fields.onPick = m_chosen.onDropFromElsewhere = [this] { cmdAdd(); };
        m_fields.onDrop = m_chosen.onActivate = [this] { remove(m_chosen.selectedFields()); };
        m_fields.onMove = [this] { showFormula(); };
        // A new column order makes the collected result outdated, just as adding or removing a
        // column does.
        m_chosen.onReorder = [this] { m_result.reset(); };
        const auto format = [this] {
            if (const std::optional<int> field = m_chosen.currentField())
                properties(context, m_query, *field);
        };

        Box& formula = a_textbox(m_formula).caption("Képzett mező").mask(QString(60, u'X')).width(22).skipTab();
        return Across{
            m_fields.panel(formula.withChooser([this] { editComputedField(); })),
            Down{stretch,
                 pictureButton(*this, "next", "A kiválasztottat áthelyezi", m_fields.onPick).key("Alt+Right"),
                 pictureButton(*this, "last", "Mindent áthelyez", [this] { add(m_query.offered()); })
                     .key("Alt+End"),
                 pictureButton(*this, "previous", "A kiválasztottat visszavonja", m_fields.onDrop)
                     .key("Alt+Left"),
                 pictureButton(*this, "first", "Mindent visszavon", [this] { remove(m_query.chosen); })
                     .key("Alt+Home"),
                 stretch},
            Down{heading("Kiválasztott mezők"), onRightClick(*this, m_chosen, format),
                 Across{stretch, a_btn("Tula&jdonságok", format).skipTab()}}};
    }

    Item arrangementPage()
    {
        const auto group = [this] {
            // With nothing selected there is no field to group, and the button does nothing.
            if (const std::optional<int> field = m_sorted.currentField())
                groups(context, m_query.kivmezo[*field]);
        };
        const Item kinds = Across{options(m_options.listKind, {"Egyszerű tételes lista", "Összesítő lista"}),
                                  options(m_options.arrangement, {"Lista", "Táblázat"})};
        return Across{
            Down{Group("A lista szerkezete", kinds),
                 options(m_joinKind, {"Normál", "Jobbról", "Balról"}, Qt::Horizontal)
                     .caption("Kapcsolódás")
                     .skipTab(),
                 heading("Rendezettség"), onRightClick(*this, m_sorted, group),
                 Across{stretch, a_btn("&Csoportosítás", group).skipTab()}},
            Down{Across{a_check(m_options.graf_kell, "Grafikon"),
                        a_combo(m_chartForm, chartForms).onChange([this] { draw(m_chart->chart()); })},
                 m_chart}};
    }

    Item sourcePage()
    {
        // The file list appears only while the sources report several files.
        return Down{
            visibleWhen([this] { return m_sources.tobbfile(); }, m_files.panel()),
            Down{a_check(m_sources.keepsCopies, "Helyi adattáblák frissítése"),
                 a_check(m_sources.renewsCopies, "Helyi adattáblák használata"),
                 a_textbox(m_options.specquery).caption("Speciális lekérdezés vezérlő:").mask("XXXXXXXXXX")}};
    }

    Item outputPage()
    {
        using enum QueryOutput;
        // The returned test reads the chosen output each time it is called, so the boxes follow
        // the selection. The list of outputs is captured by value because it has to outlive this
        // function.
        const auto sendsTo = [this](std::vector<QueryOutput> outputs) {
            return [this, outputs] { return std::ranges::count(outputs, QueryOutput(m_options.output)) > 0; };
        };
        const auto choice = [this](int& option, const QString& caption, const QStringList& items) -> Box& {
            return options(option, items, Qt::Horizontal).caption(caption);
        };
        const Item paper =
            Form{choice(m_quality, "Írás minőség:", {"Normál", "Szép írás"}).visibleWhen(sendsTo({TextList})),
                 br,
                 choice(m_lineSpacing, "Sortávolság:", {"Normál", "Sűrű"}).visibleWhen(sendsTo({TextList})),
                 br,
                 choice(m_options.lap_irany, "Lap irány:", {"Álló", "Fekvő"}),
                 br,
                 Across{a_check(m_options.datum, "Dátum kell ?"), a_check(m_options.ido, "Óra, perc kell ?"),
                        formatButton(&QueryFormats::date, "Dátum")},
                 br,
                 a_textbox(m_options.spec).caption("Speciális vezérlő:").mask(QString(50, u'X')).width(28),
                 br,
                 shown([this] { return fileNameOf(m_savedAs); }).caption("Állomány neve:").width(28)};
        // The number chosen here is cast to QueryOutput elsewhere, so the order of the captions
        // and that of the enumerators have to agree.
        const Item kinds = options(m_options.output,
                                   {"Riport", "DOS lista (mátrix nyomtató)", "Excel tábla",
                                    "Acrobat Readerhez PDF", "Csak adatok", "Szöveg file (OpenOffice-hoz )"});
        return Down{
            Across{Group("Kimenet", kinds), visibleWhen(sendsTo({Report, TextList, Pdf}), Group("Lap", paper)),
                   visibleWhen(sendsTo({Workbook}),
                               Group("Munkafüzet", options(m_workbookKind, {"Formázott", "Excel nélkül"}))),
                   stretch},
            Across{
                "Oszlop címek formázása:", formatButton(&QueryFormats::header, "Oszlop címek"), stretch,
                a_btn("&Riportkép javítás", [this] { openWithAssociatedProgram(generatedLayoutPath(context)); })
                    .skipTab()},
            stretch};
    }

    Action formatting(Kivmezo QueryFormats::*part, const QString& name)
    {
        // The format is looked up through the member pointer on each click, so it is the one
        // belonging to the query as it stands then, even after another has been loaded.
        return [this, part, name] { properties(context, m_query, m_query.formats.*part, name); };
    }

    Item formatButton(Kivmezo QueryFormats::*part, const QString& name)
    {
        return onRightClick(*this, a_btn("...", formatting(part, name)).tip(name).skipEnter(),
                            formatting(part, name));
    }

    Item buttons()
    {
        const save_open files(
            *this, [this] { save(context.programpath); }, [this] { open(context.programpath); },
            [this] { startAnew(); });
        // The right button, or Shift with the letter, offers the year folder in place of the program's.
        onRightClick(*this, files.save, [this] { save(context.datapath); });
        onRightClick(*this, files.open, [this] { open(context.datapath); });
        // Nothing is saved while finishTyping() refuses the text in the current box; the key then
        // reports false. The comma expression turns the void call into true.
        hotKey("Shift+Alt+S", [this] { return finishTyping() && (save(context.datapath), true); });
        hotKey("Shift+Alt+N", [this] { return finishTyping() && (open(context.datapath), true); });
        const auto favour = [this] { addFavourite(context, m_query, m_sources.tfile, m_savedAs); };
        // Makes the action for both page buttons: by is -1 for back and 1 for forward. Their
        // enabling conditions keep the index within the tabs.
        const auto turn = [this](int by) { return [this, by] { m_pages->setCurrentIndex(page() + by); }; };
        const auto hasColumns = [this] { return !m_query.chosen.empty(); };

        // Collecting is offered only without ready rows. If ready rows were asked for but could
        // not be opened, m_ready holds a closed table, and then neither this button nor the next
        // is visible.
        Button& run = a_btn("&Legyűjt", [this] { collectAndDeliver(); }).primary().key("F9");
        Button& done = a_btn("&Kész", [this] { deliverResult(); });
        return Across{files.save,
                      files.open,
                      files.startAnew,
                      pictureButton(*this, "star", "Hozzáadás saját listákhoz ", favour).key("Alt+D"),
                      pictureButton(*this, "help", "Súgó", [this] { showHelp(); }).key("F1"),
                      stretch,
                      a_btn("< &Vissza", turn(-1)).skipTab().enabledWhen([this] { return page() > 0; }),
                      a_btn("&Tovább >", turn(1)).skipTab().enabledWhen([=, this] {
                          return hasColumns() && page() + 1 < m_pages->count();
                      }),
                      run.enabledWhen(hasColumns).visibleWhen([this] { return !m_ready; }),
                      done.enabledWhen([this] { return m_result || m_ready; }).visibleWhen([this] {
                          return !m_ready || m_ready->isOpen();
                      }),
                      a_btn_cancel()};
    }

    int page() const { return m_pages->currentIndex(); }

    void showHelp()
    {
        // Only the first two pages have a help topic; on the others the key does nothing.
        if (page() < 2)
            context.run("help", {page() == 0 ? "Lekérdező" : "Feltételek"});
    }

    // Columns.

    QString captionOf(int index) const
    {
        // Fields of the main table show their plain caption. Others get their table's caption
        // behind it, as in "Név (Vevők)", so that equal captions can be told apart.
        const Kivmezo& field = m_query.kivmezo[index];
        const QueryTable* table = field.strunev == m_query.sfile() ? nullptr : m_query.table(field.strunev);
        return table ? field.fejlec + " (" + table->fejlec + u')' : field.fejlec;
    }

    void cmdAdd()
    {
        if (const std::optional<int> field = m_fields.current())
            add({*field});
    }

    // Any result at hand was collected for the old columns, so it is dropped and the delivery
    // button goes dead until the next run.
    void add(const std::vector<int>& fields)
    {
        for (const int field : fields)
            m_query.choose(field);
        m_result.reset();
    }

    // Takes the list by value, because callers pass the query's own chosen list, which unchoose()
    // changes during the loop.
    void remove(std::vector<int> fields)
    {
        for (const int field : fields) {
            m_query.unchoose(field);
            if (m_query.kivmezo[field].generalt)
                m_formula = m_query.kivmezo[field].ertek;
        }
        m_result.reset();
    }

    void showFormula()
    {
        const std::optional<int> field = m_fields.current();
        m_formula = field ? m_query.kivmezo[*field].gen_ertek : QString();
    }

    void editComputedField()
    {
        const std::optional<int> current = m_fields.current();
        // An empty formula box means a new field. Otherwise the current field is edited, provided
        // that it is a computed one. Both ways work on a copy, so a cancelled dialog leaves the
        // query as it was.
        if (m_formula.isEmpty()) {
            if (Kivmezo field = m_query.newComputedField(); kifgen(context, m_query, field))
                m_query.add(field);
        } else if (current && m_query.kivmezo[*current].gen_mezo) {
            if (Kivmezo field = m_query.kivmezo[*current]; kifgen(context, m_query, field)) {
                m_query.redefine(*current, field);
                // The field may be among the chosen columns, and then the collected values come
                // from its old expression.
                m_result.reset();
            }
            showFormula();
        }
    }

    // Running.

    void takeReadyResult(const Argument& given)
    {
        if (!given.isGiven())
            return;
        // m_ready is set even before a file is opened. If opening fails, it stays a closed table,
        // which tells "asked for but unavailable" from "not asked for".
        m_ready = given.get<Table>() ? *given.get<Table>() : Table();
        if (!m_ready->isOpen())
            context.attempt([&] {
                // A text argument is a file path relative to the program's folder.
                const QString path = joinPath(context.programpath, given.text());
                requireQueryableFile(context, path);
                m_ready = nuse(context, path);
            });
    }

    // Cancelling the prompt for values returns before anything is dropped, so an earlier result
    // can still be delivered.
    void collectAndDeliver()
    {
        prepareColumns(m_query);
        const std::optional<std::vector<Sel>> conditions = last_filt(context, m_query);
        if (!conditions)
            return;
        // Dropped before collecting, so that if collect() throws, the old rows cannot be delivered
        // as if they were the new ones.
        m_result.reset();
        m_result = collect(context, m_query, *conditions, m_sources);
        deliverResult();
    }

    // Needs either ready rows or a collected result, which the button's enabling condition and
    // collectAndDeliver() see to. Ready rows are turned into a result anew on each call.
    void deliverResult()
    {
        if (m_ready)
            m_result = readyResult(m_query, *m_ready);
        // Formats can be changed after the rows were collected, so they are applied again at each
        // delivery, without another run.
        followFormats(*m_result, m_query);
        if (m_options.graf_kell) {
            draw(graf(*m_result));
            // Brings the new chart onto the form before delivery starts.
            refresh();
        }
        deliver(context, m_query, *m_result, m_workbookKind == 1);
        // After any output except browsing, the choosers go back to the query's first table.
        if (m_options.output != int(QueryOutput::Browse))
            m_query.returnTo(1);
    }

    // The form picked in the combo box overrides the one in the chart. The combo box passes the
    // shown chart back through here, so changing the form needs no new run.
    void draw(Chart chart)
    {
        chart.form = chartFormAt(m_chartForm);
        m_chart->setChart(std::move(chart));
    }

    // Files.

    void startAnew()
    {
        m_query.startAnew();
        m_result.reset();
        m_savedAs.clear();
        m_formula.clear();
    }

    void save(const QString& folder)
    {
        // Proposes a name from the title, cut to 20 characters and without slashes, which would
        // read as folders: "Vevők A/B" becomes "Vevők AB.alk".
        const QString proposed = joinPath(folder, m_options.fejlec.left(20).trimmed().remove(u'/') + ".alk");
        const QString chosen = chooseFileToSave(context, "Lekérdezésnév:", fileKind, proposed);
        const QString path = savedFilePath(chosen, ".alk");
        // A cancelled choice is tested first, so no transaction starts for it. The remembered name
        // changes only after the transaction has succeeded.
        if (chosen.isEmpty() || !context.transact([&](Change& change) { saveQuery(change, m_query, path); }))
            return;
        m_savedAs = path;
        context.status("Mentés O.K.!");
    }

    void open(const QString& folder)
    {
        if (const QString path = chooseFile(context, "Megnyitás", fileKind, folder); !path.isEmpty())
            load(path);
    }

    /// A file that cannot be loaded leaves the query as it was.
    void load(const QString& path)
    {
        // Loading goes into a copy. If load_lek_file() throws, the lines below are not reached,
        // and the query, its result and its name all stay.
        Query loaded = m_query;
        loaded.startAnew();
        // Computed fields that are not stored belong to the query being left, so they are removed
        // before the file brings its own.
        std::erase_if(loaded.kivmezo,
                      [&](const Kivmezo& field) { return field.gen_mezo && !loaded.isStored(field); });
        load_lek_file(context, loaded, path);
        // Has to come before the last two lines, since it clears the query and the saved name that
        // they set.
        startAnew();
        // Assigns into the same object, so m_options and the references held by the panels and
        // field lists stay valid.
        m_query = std::move(loaded);
        m_savedAs = path;
    }

    // Declared first, because the members below are built with references to it or to its parts.
    Query m_query;
    QueryOptions& m_options = m_query.options;
    QuerySources m_sources;
    /// The caller's own rows; a table that is not open when they could not be opened.
    std::optional<Table> m_ready;
    /// Only while it matches the chosen columns.
    std::optional<QueryResult> m_result;
    QString m_savedAs;
    QString m_formula;
    int m_chartForm = 2;
    // Counted from 1, like the other option numbers here: 1 is the first caption, the formatted
    // workbook.
    int m_workbookKind = 1;
    int m_joinKind = 1;
    int m_quality = 1;
    int m_lineSpacing = 1;

    // This chooser and the one inside m_filter share the query's path, so following a link on one
    // page moves the other as well.
    field_choi m_fields{*this, m_query, field_choi::Links::Followed};
    szur m_filter{*this, m_query, field_choi::Links::Followed};
    file_val m_files{*this, m_sources};
    FieldList& m_chosen = *new FieldList(*this, m_query.chosen, [this](int field) { return captionOf(field); });
    FieldList& m_sorted = *new FieldList(*this, m_query.sorted, [this](int field) { return captionOf(field); });
    ChartView* m_chart = new ChartView;
    QTabWidget* m_pages = nullptr;
};

} // namespace

void addQueryGenerator(Catalogue& catalogue)
{
    addForm<QueryGenerator>(catalogue, "leker");
}

} // namespace talvoro

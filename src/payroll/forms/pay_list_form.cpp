/*
 * One window serves the payroll lists and the monthly exports, and the list code in its first
 * argument decides which. listCode turns the code into a caption, the boxes to show and the
 * programs to run. The constructor fills the range from the previous month, then from the
 * arguments, then from the kind of list. On OK, runList brings the months to two digits, checks
 * them, and either runs the programs of an export or prints through printList. A code that is not
 * known shows no month box and runs nothing.
 */
#include "class/a_form.h"
#include "payroll/forms/entries.h"
#include "payroll/rules/pay_lists.h"
#include "payroll/rules/year_tables.h"
#include "platform/desktop/path.h"
#include "platform/desktop/programs.h"
#include "rows/alkalmi.h"
#include "rows/ber.h"
#include "rows/berfizve.h"
#include "rows/berjogv.h"
#include "rows/berjov.h"
#include "rows/berkonyv.h"
#include "rows/berlev.h"
#include "rows/berlevt.h"
#include "rows/bernyp.h"
#include "rows/berpot.h"
#include "rows/cafet.h"
#include "rows/cafet_szeh.h"
#include "rows/ceg.h"
#include "rows/ledolgoz.h"
#include "rows/mpenztar.h"
#include "rows/szem_ev.h"
#include "rows/szemely.h"
#include "rows/tetel.h"
#include "rows/varos.h"

namespace talvoro {

namespace {

/// How a list code sets the window up.
struct ListCode {
    // The entries in listCode fill these fields by position, so a new field belongs at the end
    // unless the entries are changed with it.
    QString caption;
    int monthBoxes = 1;      ///< 0, 1 or 2
    bool wholeYear = false;  ///< the month boxes always start at "01" and "12"
    bool coverSheet = false; ///< offers "Előző havi kísérőlap"
    /// Catalogue entries run in turn with the month; for an export the month must be a real one.
    QStringList programs;
    /// Programs of the report folder, which are not part of the system.
    QStringList outsidePrograms;
};

// Two-digit years, both ends included. From this year on the returns are catalogue entries; those
// of earlier years are programs of the report folder.
constexpr int firstReturnYear = 16;
// A code of a later year, such as "2608", is unknown until this is raised, and its programs must
// then be in the catalogue too.
constexpr int lastReturnYear = 25;

std::optional<ListCode> listCode(const QString& code)
{
    // Built on the first call and kept; callers get a copy of the entry.
    static const std::map<QString, ListCode> lists{
        {"T", {"Tikett nyomtatás", 1, false, true}},
        {"H1", {"Havi kimutatás", 2}},
        {"H2", {"Havi kimutatás", 2}},
        {"U", {"Utalási jegyzék", 2}},
        {"B", {"Bérkarton", 2, true}},
        {"B2", {"Bérkarton részletezve", 2, true}},
        {"O", {"Összesítő", 2, true}},
        {"V", {"Távollétek", 0}},
        {"NY29", {"NY29 nyomtatás", 0}},
        {"K", {"Könyvelés", 1}},
        {"ES", {"Export Startkártyás", 1, false, false, {}, {"startk81"}}},
    };
    if (const auto found = lists.find(code); found != lists.end())
        return found->second;

    // The length is tested first, so the two characters read after it are there.
    const bool isYear = code.size() >= 4 && isAsciiDigit(code[0]) && isAsciiDigit(code[1]);
    if (!isYear)
        return std::nullopt;
    // "2308" splits into 23 and "08" and gives exp2308m, then exp2308a. A code with more behind
    // it, like "1008M", leaves "08M", matches neither form and falls through to the exact
    // comparisons below.
    const int year = code.left(2).toInt();
    const QString form = code.mid(2);
    if (form == u"08" && year >= firstReturnYear && year <= lastReturnYear)
        return ListCode{code + "A-M feladás", 1, false, false, {"exp" + code + "m", "exp" + code + "a"}};
    if (form == u"58" && year >= firstReturnYear && year <= lastReturnYear)
        return ListCode{code + " feladás", 1, false, false, {"exp" + code}};
    // The file names in the report folder end in a capital M and A, unlike the catalogue entries
    // above.
    if (form == u"08" && year >= 11 && year < firstReturnYear)
        return ListCode{code + "A-M feladás", 1, false, false, {}, {"exp" + code + "M", "exp" + code + "A"}};
    // Year 10 is accepted here but not for "08", where that year has a code of its own below.
    if (form == u"58" && year >= 10 && year < firstReturnYear)
        return ListCode{code + " feladás", 1, false, false, {}, {"exp" + code}};
    // One code runs both programs, although it names only the M sheets.
    if (code == u"1008M")
        return ListCode{code + " feladás", 1, false, false, {}, {"exp1008M", "exp1008A"}};
    if (code == u"1212")
        return ListCode{code + " feladás", 1, false, false, {}, {"exp1212"}};
    return std::nullopt;
}

/// The payroll list form: slips, registers, cards, the transfer list, the absence and NY29 lists, the posting
/// and the returns of a month, by the list code that it is opened with.
class PayListForm : public a_form {
public:
    PayListForm(Context& context, const Arguments& arguments)
        // The repair console passes the code as it was typed: "b2" is "B2".
        : a_form(context, "Bér listák"), m_code(arguments[0].text("T").trimmed().toUpper()),
          m_kind(listCode(m_code))
    {
        // Opened in March this gives "02", and in January "12".
        const int previous = context.today().addMonths(-1).month();
        m_range.hom1 = m_range.hom2 = zeroPadded(previous, 2);
        // One employee fills both ends of the range. Without one, the range keeps its initial
        // codes.
        if (const QString person = arguments[1].text(); !person.isEmpty())
            m_range.szkodm1 = m_range.szkodm2 = person;
        if (const QString month = arguments[2].text(); !month.isEmpty())
            m_range.hom1 = m_range.hom2 = twoDigitMonth(month);
        if (m_kind) {
            setCaption(m_kind->caption);
            // Has to come after the arguments, since it replaces a month given there.
            if (m_kind->wholeYear) {
                m_range.hom1 = "01";
                m_range.hom2 = "12";
            }
        }
        sizeToContent();

        // Makes a visibility test for each box: the first box shows for kinds with one or two
        // months, the second only for two, and neither for an unknown code.
        const auto monthsShown = [this](int boxes) {
            return [this, boxes] { return m_kind && m_kind->monthBoxes >= boxes; };
        };
        // clang-format off
        Down{Form{Across{monthBox(m_range.hom1).caption("Hónap").visibleWhen(monthsShown(1)),
                         monthBox(m_range.hom2).visibleWhen(monthsShown(2)), stretch}, br,
                  Across{a_textbox(m_range.szkodm1).mask("999").caption("Személykód"),
                         a_textbox(m_range.szkodm2).mask("999"), stretch}, br,
                  Across{a_textbox(m_range.ktgh1).mask("999").caption("Költséghely"),
                         a_textbox(m_range.ktgh2).mask("999"), stretch}, br,
                  a_check(m_coverSheet, "Előző havi kísérőlap")
                      .visibleWhen([this] { return m_kind && m_kind->coverSheet; })},
             Across{stretch, a_btn_ok([this] { return runList(); }), a_btn_cancel()}}.attachTo(this);
        // clang-format on
    }

private:
    Box& monthBox(QString& month)
    {
        // The lambda keeps a reference to the month, so only a string that lives as long as the
        // window, like those in m_range, may be passed.
        return a_textbox(month).mask("99").width(3).onLeave([&month] { month = twoDigitMonth(month); });
    }

    bool runList()
    {
        if (!m_kind)
            return false;
        // Must come before the checks, which compare the months as text.
        m_range.hom1 = twoDigitMonth(m_range.hom1);
        m_range.hom2 = twoDigitMonth(m_range.hom2);
        // A kind with programs has nothing to print; the two never go together.
        const bool isExport = !m_kind->programs.isEmpty() || !m_kind->outsidePrograms.isEmpty();
        // The posting and the returns use the plain month test. ES is left out of it although it
        // is an export.
        if ((m_code == u"K" || (isExport && m_code != u"ES")) && !isPayMonth(m_range.hom1))
            return context.refuse("Hibás hónap!");
        if (m_code == u"T" && !isPayMonth(m_range.hom1, true))
            return context.refuse("Hibás hónap!");
        // The second month is tested only when its box is shown. Lists without a month box pass
        // with no month check at all.
        if (m_kind->monthBoxes == 2 && !(isPayMonth(m_range.hom1, true) && isPayMonth(m_range.hom2, true)))
            return context.refuse("Hibás hónap!");
        // Text order equals month order only with two digits: "09" comes before "10", but "9"
        // would come after it.
        if (m_kind->monthBoxes == 2 && m_range.hom1 > m_range.hom2)
            return context.refuse("A kezdő hónap nem lehet későbbi a záró hónapnál!");

        // The A sheet of a month whose M sheets were refused would be a return without its employees.
        for (const QString& program : m_kind->programs)
            if (!context.runThrough(program, {m_range.hom1}))
                return false;
        // No kind fills both lists of programs, so at most one of the two loops has work. Here too
        // the first failure ends the run.
        for (const QString& program : m_kind->outsidePrograms)
            if (!runOutsideProgram(program))
                return false;
        if (!isExport)
            printList();
        return true;
    }

    /// Starts a program of the report folder with the month, without a shell, and waits for it.
    bool runOutsideProgram(const QString& name)
    {
        QString path = joinPath(context.riportpath, name);
        // The plain name is tried first and the one with ".exe" only if that is absent, so the
        // table can do without extensions. If neither exists, the message shows the plain path.
        if (!fileExists(path) && fileExists(path + ".exe"))
            path += ".exe";
        if (!fileExists(path))
            return context.refuse("Nem találom a(z) " + path + " programot!");
        // The result goes back to runList, which starts no further program after a false.
        return context.attempt([&] { runAndWait(path, {m_range.hom1}, context.riportpath); });
    }

    void printList()
    {
        // A code in listCode without programs needs a branch here; otherwise OK would end without
        // printing anything.
        if (m_code == u"T") {
            output(context, paySlips(context, m_range));
            // There may be no cover sheet for the range; then only the slips are put out.
            if (m_coverSheet)
                if (const auto sheet = coverSheet(context, m_range))
                    output(context, *sheet);
        } else if (m_code == u"H1") {
            // H1 and H2 call the same function with the same range and differ only in the name
            // passed last.
            output(context, payRegister(context, m_range, "bhavi"));
        } else if (m_code == u"H2") {
            output(context, payRegister(context, m_range, "beralair"));
        } else if (m_code == u"U") {
            output(context, transferList(context, m_range));
        } else if (m_code == u"B") {
            output(context, payCards(context, m_range));
        } else if (m_code == u"B2") {
            output(context, detailedPayCards(context, m_range));
        } else if (m_code == u"O") {
            output(context, paySummary(context, m_range));
        } else if (m_code == u"V") {
            output(context, absenceList(context, m_range));
        } else if (m_code == u"NY29") {
            report_out(context, ny29List(context, m_range));
        } else if (m_code == u"K") {
            // The posting is a catalogue program of its own, which gets the month and the range of
            // employees.
            context.run("berkonyveles", {m_range.hom1, m_range.szkodm1, m_range.szkodm2});
        }
    }

    static void report_out(Context& context, const OutputRequest& request)
    {
        // The qualification is needed: inside the class the bare name finds this method, which
        // takes two parameters.
        talvoro::report_out(context, request.layout, request.data);
    }

    // Must stay declared before m_kind, which is worked out from it: members are initialised in
    // the order of their declaration.
    const QString m_code;
    const std::optional<ListCode> m_kind;
    PayListRange m_range;
    bool m_coverSheet = false;

    // What the lists read; a table that cannot be opened keeps the window closed.
    TableOf<Ev> m_ev = openCalendar(context, context.year());
    TableOf<Evpar> m_evpar = openYearParameters(context, context.year());
    TableOf<Berlevt> m_berlevt = nuse<Berlevt>(context);
    TableOf<Berjogv> m_berjogv = nuse<Berjogv>(context);
    TableOf<Berjov> m_berjov = nuse<Berjov>(context);
    TableOf<Mpenztar> m_mpenztar = nuse<Mpenztar>(context);
    TableOf<Varos> m_varos = nuse<Varos>(context);
    TableOf<Cafet> m_cafet = nuse<Cafet>(context);
    TableOf<Szemely> m_szemely = nuse<Szemely>(context);
    TableOf<Ceg> m_ceg = nuse<Ceg>(context);
    TableOf<Ber> m_ber = nuse<Ber>(context);
    TableOf<Berpot> m_berpot = nuse<Berpot>(context);
    TableOf<Berfizve> m_berfizve = nuse<Berfizve>(context, "berfizve");
    TableOf<SzemEv> m_szem_ev = nuse<SzemEv>(context);
    TableOf<Bernyp> m_bernyp = nuse<Bernyp>(context);
    TableOf<Berlev> m_berlev = nuse<Berlev>(context);
    TableOf<Ledolgoz> m_ledolgoz = nuse<Ledolgoz>(context);
    TableOf<Berkonyv> m_berkonyv = nuse<Berkonyv>(context);
    TableOf<Tetel> m_tetel = nuse<Tetel>(context);
    TableOf<CafetSzeh> m_cafet_szeh = nuse<CafetSzeh>(context);
    TableOf<Alkalmi> m_alkalmi = nuse<Alkalmi>(context);
};

} // namespace

void addPayListForm(Catalogue& catalogue)
{
    // The pay record form runs this name with the list code, the employee and the month, in the
    // order the constructor reads them.
    addForm<PayListForm>(catalogue, "blista");
}

} // namespace talvoro

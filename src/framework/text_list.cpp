/*
 * Builds printer lists as text and takes finished ones apart. TextList gathers the text in memory,
 * counting lines and pages in the counters it inherits, and save writes the whole of it at once.
 * pagesOfList cuts a finished list at its form feeds and chooses pages by the marker that
 * startPage writes, while readableList turns control codes into tags or drops them. Control
 * strings and finished lists are both decoded as code page 852, so that they can be compared.
 */
#include "framework/text_list.h"

#include "framework/context.h"
#include "framework/kept_files.h"
#include "platform/desktop/ini_file.h"
#include "platform/desktop/path.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace talvoro {

namespace {

constexpr char16_t escapeCode = 27;

struct ControlString {
    const char* key;
    QString PrinterControls::*member;
    const char* tag;
};

// The order here is also the matching order in leadingCode: where one string begins another, the
// earlier entry wins.
constexpr ControlString controlStrings[] = {
    {"pr_norml", &PrinterControls::pr_norml, "<normál>"}, {"pr_kesk", &PrinterControls::pr_kesk, "<keskeny>"},
    {"pr_dupbe", &PrinterControls::pr_dupbe, "<dupla>"},  {"pr_dupki", &PrinterControls::pr_dupki, "</dupla>"},
    {"pr_vasbe", &PrinterControls::pr_vasbe, "<vastag>"}, {"pr_vaski", &PrinterControls::pr_vaski, "</vastag>"},
};

std::optional<IniFile> printerFile(const Context& context)
{
    const auto path =
        findInFolders({context.programpath, QCoreApplication::applicationDirPath()}, "printers.mem");
    return path ? std::optional(IniFile(*path)) : std::nullopt;
}

/// "27 69" as the characters that code page 852 turns back into those bytes.
QString controlString(const QString& numbers)
{
    QByteArray bytes;
    for (const QString& number : numbers.split(u' ', Qt::SkipEmptyParts))
        bytes += char(number.toInt());
    return decode(bytes, CodePage::Dos852);
}

std::optional<int> markerOf(const QByteArray& page)
{
    // Four places ending in a digit, as pageMarker writes them. The marker is plain ASCII, so
    // Latin-1 reads it correctly whatever the rest of the page holds.
    static const QRegularExpression marker(R"(([ \d]{3}\d)\.oldal)");
    const auto match = marker.match(QString::fromLatin1(page));
    return match.hasMatch() ? std::optional(match.captured(1).toInt()) : std::nullopt;
}

/// Each page with the form feed and carriage return that end it.
QByteArrayList splitPages(const QByteArray& list)
{
    QByteArrayList pages;
    for (qsizetype from = 0; from < list.size();) {
        const qsizetype feed = list.indexOf('\f', from);
        // A carriage return after the form feed stays with the page that it ends. In A, FF, CR, B
        // the feed is at 1 and the end at 3, so B begins the next page. Without a feed, the rest
        // is the last page.
        const qsizetype end = feed < 0 ? list.size() : feed + (list.mid(feed, 2) == "\f\r" ? 2 : 1);
        pages << list.sliced(from, end - from);
        from = end;
    }
    return pages;
}

struct Code {
    qsizetype length;
    QString tag;
};

/// The control code that the text begins with.
Code leadingCode(QStringView text, const PrinterControls& controls)
{
    // The configured strings are tried before the general ESC forms, since one may be longer than
    // the three characters assumed below. An empty one would match any text, so it is skipped.
    for (const ControlString& known : controlStrings) {
        const QString& code = controls.*known.member;
        if (!code.isEmpty() && text.startsWith(code))
            return {code.size(), known.tag};
    }
    if (text[0] != escapeCode || text.size() < 2)
        return {1, QString("<%1>").arg(int(text[0].unicode()))};
    // These commands carry one argument character, which belongs to the code: ESC C H is tagged as
    // ESC C 72. Left out of the length, the H would show up as text.
    if (text.size() > 2 && QStringView(u"CW3Ax!-").contains(text[1]))
        return {3, QString("<ESC %1 %2>").arg(text[1]).arg(int(text[2].unicode()))};
    return {2, QString("<ESC %1>").arg(text[1])};
}

} // namespace

std::optional<PrinterControls> PrinterControls::load(const Context& context)
{
    const auto file = printerFile(context);
    if (!file)
        return std::nullopt;
    PrinterControls controls;
    for (const ControlString& known : controlStrings)
        controls.*known.member = controlString(file->value("Defaults", known.key).value_or(""));
    controls.pr_sor = file->value("Defaults", "pr_sor").value_or("100").toInt();
    controls.pr_lap = file->value("Defaults", "pr_lap").value_or("0").toInt();
    return controls;
}

QString deviceOfPort(const Context& context, const QString& port)
{
    // Without the file, or without an entry in it, the port's own name serves as the device.
    const auto file = printerFile(context);
    return file ? file->value("Ports", port).value_or(port) : port;
}

TextList::TextList(Context& context, const QString& name, ListComplaints complaints)
    : m_context(context), m_path(joinPath(context.programpath, name)), m_complaints(std::move(complaints))
{
    const auto controls = load(context);
    if (!controls) {
        context.messagebox2(m_complaints.noControls);
        throw Cancelled();
    }
    // This takes over both counters too, so pages count on from the pr_lap of the file, or from 0
    // without one.
    PrinterControls::operator=(*controls);
}

QString TextList::pageMarker() const
{
    return rightAligned(QString::number(pr_lap), 4) + ".oldal";
}

void TextList::turnPage()
{
    // While pr_lap is 0 there is no page to end, and a form feed would eject a blank sheet.
    if (pr_lap != 0)
        endPage();
    ++pr_lap;
    pr_sor = 0;
}

void TextList::startPage()
{
    turnPage();
    // The marker counts as a line, so pr_sor is 1 after this, against 0 after turnPage alone.
    line(pageMarker());
}

QString TextList::save() const
{
    try {
        writeOutput(m_context, m_path, wctopc(m_text));
    } catch (const Failure& failure) {
        // Below the list's own complaint, which file it was and why: a full disk, a missing folder.
        Message complaint = m_complaints.noFile;
        complaint.text += u'\n' + failure.message();
        m_context.messagebox2(complaint);
        throw Cancelled();
    }
    return m_path;
}

QString shortDate(Date date)
{
    // The blank form is as wide as 26.03.15, eight characters, so columns stay aligned.
    return date.isEmpty() ? "  .  .  " : date.text().mid(2);
}

QString escape(const QString& command, std::optional<int> argument)
{
    // The argument becomes the one character with that code: 72 after "C" yields ESC, C and H.
    return QChar(escapeCode) + command + (argument ? controlString(QString::number(*argument)) : QString());
}

QByteArray pagesOfList(const QByteArray& list, int first, int last)
{
    QByteArray chosen;
    int number = 0;
    for (const QByteArray& page : splitPages(list)) {
        // An unmarked first page is 1. Pages marked 1, unmarked and 4 count as 1, 2 and 4, so the
        // range 2 to 3 gives the second alone.
        number = markerOf(page).value_or(number + 1);
        if (first <= number && number <= last)
            chosen += page;
    }
    return chosen;
}

QString readableList(const QByteArray& list, const PrinterControls& controls, ControlCodes codes)
{
    const QString text = decode(list, CodePage::Dos852);
    const QString dashes(35, u'-');
    QString readable;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (character == u'\f') {
            if (!readable.isEmpty() && !readable.endsWith(u'\n'))
                readable += u'\n';
            readable += dashes + " Lap alja " + dashes + u'\n';
        } else if (character >= u' ' || character == u'\n' || character == u'\t') {
            readable += character;
        } else if (character != u'\r') {
            const Code code = leadingCode(QStringView(text).sliced(at), controls);
            if (codes == ControlCodes::AsTags)
                readable += code.tag;
            // The loop itself adds the last step. Skipping the whole code keeps an argument such
            // as 10 or 12 from being read as a line end or a form feed.
            at += code.length - 1;
        }
    }
    return readable;
}

} // namespace talvoro

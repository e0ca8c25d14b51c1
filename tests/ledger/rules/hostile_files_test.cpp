#include "ledger/rules/feed_books.h"
#include "ledger/rules/invoice_converters.h"
#include "ledger/rules/invoice_import.h"
#include "platform/report/zip_archive.h"

#include <QFile>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

// Files made to hurt the readers of other programs' lists, each read in a process of its own, so that the time
// and the peak memory of its reading are its own. Every one must be refused in words that name it, in a second
// or two, and without taking memory in proportion to what it would unpack into.

namespace talvoro::test {
namespace {

using namespace Qt::StringLiterals;
using testing::HasSubstr;

/// What became of a file read apart.
struct Reading {
    bool refused = false;
    QString said; ///< the refusal, or what was taken
    double seconds = 0;
    long grownKb = 0; ///< the peak resident memory of the reading, above what the process held when it began
};

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::size_t mappedBytes()
{
    QFile status("/proc/self/statm");
    const QList<QByteArray> pages =
        status.open(QIODevice::ReadOnly) ? status.readAll().split(' ') : QList<QByteArray>();
    return pages.isEmpty() ? 0 : pages[0].toULongLong() * std::size_t(sysconf(_SC_PAGESIZE));
}

/// The sanitizers take their time and memory: the bounds grow with them.
#ifdef __SANITIZE_ADDRESS__
constexpr int sanitizerFactor = 4;
#else
constexpr int sanitizerFactor = 1;
#endif

/// Runs `read` in a child process: a `Failure` it throws is a refusal, and what it returns is what it took.
Reading readApart(const std::function<QString()>& read)
{
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // Should a reader take far more than it may, the machine is not to suffer for it: a few gigabytes more
        // than the process has mapped already, which under the sanitizers is a great deal.
        const rlimit memory{mappedBytes() + (std::size_t(8) << 30), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &memory);
        const long before = peakKb();
        QByteArray answer;
        try {
            answer = "T" + read().toUtf8();
        } catch (const Failure& failure) {
            answer = "R" + failure.message().toUtf8();
        } catch (const std::bad_alloc&) {
            answer = "Ttöbb memória kellett volna, mint amennyi van";
        }
        answer = QByteArray::number(qlonglong(before)) + ' ' + answer;
        for (qsizetype written = 0; written < answer.size();) {
            const ssize_t count = write(channel[1], answer.constData() + written, answer.size() - written);
            if (count <= 0)
                break;
            written += count;
        }
        _exit(0);
    }
    close(channel[1]);
    QByteArray answer;
    for (char block[4096];;) {
        const ssize_t count = ::read(channel[0], block, sizeof block);
        if (count <= 0)
            break;
        answer.append(block, count);
    }
    close(channel[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Reading reading;
    reading.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const qsizetype blank = answer.indexOf(' ');
    reading.grownKb = usage.ru_maxrss - answer.left(blank).toLong();
    reading.refused = answer.mid(blank + 1).startsWith('R');
    reading.said = QString::fromUtf8(answer.mid(blank + 2));
    return reading;
}

QString takenOf(const Conversion& conversion)
{
    QStringList names;
    for (const Vevo& customer : conversion.newCustomers)
        names << "„" + customer.vneve.left(20) + "”";
    QStringList amounts;
    for (const Talvov& row : conversion.rows)
        amounts << row.osszeg.text();
    return QString::number(conversion.rows.size()) + " számla (" + amounts.join(", ")
           + "), új vevő: " + names.join(", ");
}

/// An .xlsx workbook of one sheet whose first row holds `cells` empty-valued cells; what repeats packs into
/// little.
QByteArray workbookOfCells(qsizetype cells)
{
    const QByteArray relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    return zipArchive(
        {{"_rels/.rels", "<Relationships><Relationship Id='r1' Type='" + relations
                             + "/officeDocument' Target='xl/workbook.xml'/></Relationships>"},
         {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id='r1' Type='" + relations
                                            + "/worksheet' Target='sheet.xml'/></Relationships>"},
         {"xl/workbook.xml",
          "<workbook xmlns:r='" + relations + "'><sheets><sheet name='A' r:id='r1'/></sheets></workbook>"},
         {"xl/sheet.xml", "<worksheet><sheetData><row r='1'>" + QByteArray("<c><v>1</v></c>").repeated(cells)
                              + "</row></sheetData></worksheet>"}});
}

struct HostileFiles : FeedBooks {
    QString source(const QString& name) const { return joinPath(folder.path(), name); }

    /// The size on the disk, which a file with a hole in it does not take.
    static QString onDisk(const QString& path)
    {
        struct stat status {};
        ::stat(path.toLocal8Bit().constData(), &status);
        const qint64 bytes = qint64(status.st_blocks) * 512;
        return bytes < 1 << 20 ? QString::number(bytes >> 10) + " KB" : QString::number(bytes >> 20) + " MB";
    }
};

TEST_F(HostileFiles, EachIsRefusedInWordsThatNameItInASecondOrTwoAndInBoundedMemory)
{
    const QString xml = R"(<?xml version="1.0" encoding="UTF-8"?>
%1<export><export_szla_db>1</export_szla_db><szamla>
<vevo><nev>%2</nev><telepules>Győr</telepules></vevo>
<szlasorszam>D-2026/1</szlasorszam><teljdatum>2026-03-20</teljdatum><fiz_mod></fiz_mod>
<adokulcs>27</adokulcs><bruttoarossz>1270</bruttoarossz><afaertekossz>270</afaertekossz>
</szamla></export>)";
    writeText(source("kulso.xml"),
              xml.arg("<!DOCTYPE export [<!ENTITY titok SYSTEM 'file:///etc/hostname'>]>\n", "&titok;"));
    writeText(source("nevetes.xml"), xml.arg("<!DOCTYPE export [<!ENTITY ha '" + QString(4000, u'h') + "'>]>\n",
                                             QString("&ha;").repeated(60'000)));
    writeFile(source("bomba.xlsx"), workbookOfCells(32'000'000)); // 480 MB unpacked
    writeFile(source("cellak.xlsx"), workbookOfCells(500'001));
    const QByteArray header = "Bizonylatszám;Kelt\r\n";
    // One line of 300 MB, and one of 60 MB, which is a file of a size that a list may have: all but their first
    // field a hole in the file.
    for (const auto& [name, megabytes] : {std::pair("hosszu.csv", 300), {"sor.csv", 60}}) {
        QFile file(source(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(header + "SZ-1;")
                    && file.resize(qint64(megabytes) << 20));
    }
    writeText(source("nul.csv"),
              QString::fromUtf8(header)
                  + csvLine({{'A', "SZ-1"}, {'H', "Alfa"}, {'N', "2026.03.10"}, {'W', u"1\u000000"_s}}));

    const ConverterSettings xmlSettings = converterSettings(context, Converter::InvoiceXml);
    const ConverterSettings csvSettings = converterSettings(context, Converter::Csv);
    const ConverterSettings bookSettings = converterSettings(context, Converter::Workbook);
    const TableOf<Vevo> customers = nuse<Vevo>(context);
    const std::pair<const char*, std::function<QString(const QString&)>> files[] = {
        {"kulso.xml",
         [&](const QString& path) { return takenOf(convertInvoiceXml(path, xmlSettings, customers)); }},
        {"nevetes.xml",
         [&](const QString& path) { return takenOf(convertInvoiceXml(path, xmlSettings, customers)); }},
        {"bomba.xlsx", [&](const QString& path) { return takenOf(convertWorkbook(path, bookSettings)); }},
        {"cellak.xlsx", [&](const QString& path) { return takenOf(convertWorkbook(path, bookSettings)); }},
        {"hosszu.csv", [&](const QString& path) { return takenOf(convertCsv(path, csvSettings, customers)); }},
        {"sor.csv", [&](const QString& path) { return takenOf(convertCsv(path, csvSettings, customers)); }},
        {"nul.csv", [&](const QString& path) { return takenOf(convertCsv(path, csvSettings, customers)); }},
    };
    for (const auto& [name, read] : files) {
        const QString path = source(name);
        const Reading reading = readApart([&] { return read(path); });
        const QString outcome = (reading.refused ? "refused: " : "TAKEN: ") + reading.said.left(110);
        std::printf("%-12s %7s on disk: %6.2f s, %5ld MB; %s\n", name, qPrintable(onDisk(path)),
                    reading.seconds, reading.grownKb >> 10, qPrintable(QString(outcome).replace(u'\n', u' ')));
        EXPECT_TRUE(reading.refused) << name;
        EXPECT_THAT(reading.said.toStdString(), HasSubstr(name));
        EXPECT_LT(reading.seconds, 5 * sanitizerFactor) << name;
        EXPECT_LT(reading.grownKb, (256 << 10) * sanitizerFactor) << name;
    }
}

} // namespace
} // namespace talvoro::test

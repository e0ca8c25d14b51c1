#pragma once

#include "platform/value/failure.h"
#include "platform/value/mask.h"

#include <functional>
#include <map>
#include <vector>

// A layout as its file states it, or as the query generator builds it. docs/reports.md explains each part.

namespace talvoro {

/// An expression, or a text with expressions in braces, and where it was written.
struct Phrase {
    Phrase() = default;
    Phrase(QString text, QString origin = {}) : text(std::move(text)), origin(std::move(origin)) {}
    Phrase(const char* text) : text(text) {}

    /// The conditions that always and never hold.
    static Phrase of(bool holds) { return holds ? ".T." : ".F."; }
    /// A text that is printed as it stands, braces and all.
    static Phrase literal(QString text) { return text.replace("{", "{{"); }

    bool isEmpty() const { return text.isEmpty(); }

    QString text;
    QString origin; ///< "karton.toml, 12. sor"
};

/// `ByType` puts numbers on the right and everything else on the left.
enum class Align { ByType, Left, Centre, Right };

struct TextLook {
    QString font; ///< empty: the report's own
    int size = 0; ///< in points; 0: the report's own
    Phrase bold;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    Align align = Align::ByType;
};

struct BandCell {
    Phrase text;
    TextLook look;
    int width = 0; ///< in mm; 0 shares what the others leave
    QString under; ///< the value or header of the column that it stands under
    Phrase when;
    bool box = false;
    bool signature = false;
};

/// Without cells, it is a rule or a chart.
struct BandLine {
    std::vector<BandCell> cells;
    Phrase when;
    Phrase bold;
    Phrase ruleAbove;
    Phrase ruleBelow;
    Phrase shade;
    Phrase newPage;
    Phrase keep;
    Phrase indent;
    bool thick = false; ///< its rules
    bool box = false;
    int height = 0; ///< at least, in mm
    int chart = 0;  ///< the chart's height in mm
};

using Band = std::vector<BandLine>;

struct ReportColumn {
    Phrase value;
    std::optional<Phrase> header; ///< by default the field's
    Phrase over;
    Mask mask;
    int width = 0; ///< in characters; 0: what it holds
    Phrase total;  ///< "sum(brutto)", "count()"
    bool blankZero = false;
    bool once = false;
    Phrase when;
    Phrase shown;
    TextLook look;
};

struct ReportGroup {
    std::vector<Phrase> by;
    Band head;
    Band foot;
    std::optional<Phrase> total = "Összesen";
    bool repeatsHead = false;
    bool newPage = false;
    bool restartsPages = false; ///< with `newPage`: its pages are numbered by themselves
    bool together = false;
    bool ownHeads = false;
};

struct ReportLayout {
    /// What every page has unless the layout hides it.
    struct Furniture {
        bool client = true;
        bool year = true;
        bool date = true;
        bool time = false;
        bool page = true;
        bool heads = true;
    };

    Phrase title;
    Phrase subtitle;
    Phrase rows; ///< a dictionary entry; without one, the captions and masks are those of the table
    std::map<QString, ValueType> values;
    std::map<QString, Phrase> records;
    std::map<QString, Phrase> definitions;
    Phrase where;
    std::vector<Phrase> order;

    bool landscape = false;
    int size = 9;
    Furniture shows;
    TextLook titleLook{.size = 14, .bold = Phrase::of(true)};
    TextLook headsLook{.bold = Phrase::of(true)};
    TextLook dateLook;

    std::vector<ReportColumn> columns;
    BandLine row; ///< its options only
    std::vector<ReportGroup> groups;
    std::optional<Phrase> total = "Mindösszesen";
    Band head;
    Band pageHead;
    Band detail;
    Band pageFoot;
    Band summary;
};

/// A mistake in a layout, as the user is told of it.
Failure layoutFailure(const QString& origin, const QString& reason);

/// The path of the layout that a `like` names.
using LayoutFinder = std::function<std::optional<QString>(const QString& name)>;

/// A mistake is a `Failure` that names its file and line. A layout that `find` does not know is looked for
/// beside this one.
ReportLayout readLayout(const QString& path, const LayoutFinder& find = {});
ReportLayout parseLayout(const QString& text, const QString& path, const LayoutFinder& find = {});

/// The text of a file that `readLayout` reads back as the same layout.
QString layoutText(const ReportLayout& layout);

} // namespace talvoro

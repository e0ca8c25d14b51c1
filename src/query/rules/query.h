#pragma once

#include "framework/context.h"
#include "rows/kivmezo.h"
#include "rows/sel.h"

namespace talvoro {

/// The codes of `totaltype` and `totaltype2`.
enum class Calculation { None, Count, Sum, Average, Minimum, Maximum, Deviation, Variance };

enum class QueryOutput { Report = 1, TextList, Workbook, Pdf, Browse, TextFile };

/// A table of a query, with the link by which it was reached. The main table has none.
struct QueryTable {
    QString strunev;
    QString fejlec;
    QString torzshely;
    int szint = 1;
    QString join_field; ///< its own key
    QString up_torzs;
    QString up_field;
};

/// The numbered ones count the options of their boxes from 1.
struct QueryOptions {
    QString fejlec = "Névtelen";
    int lap_irany = 1;
    bool datum = true;
    bool ido = false;
    bool graf_kell = false;
    QString spec;      ///< a layout to print with
    QString specquery; ///< a catalogue entry to run, and its parameter
    int listKind = 1;
    int arrangement = 1;
    int output = int(QueryOutput::Report);

    bool isLandscape() const { return lap_irany == 2; }
    bool isSummary() const { return listKind == 2; }
    bool isCrossTable() const { return arrangement == 2; }
};

/// How the parts of the page look, and what a new column starts with.
struct QueryFormats {
    Kivmezo title{.field_name = "TITLE"};
    Kivmezo date{.field_name = "DATE"};
    Kivmezo header{.field_name = "HEADER"};
    Kivmezo field{.field_name = "FIELD"};
};

/// From `def_report` of the structure folder.
QueryFormats defaultFormats(Context& context);

/// Everything that the bookkeeper has said about a list, before any row is read.
class Query {
public:
    Query(Context& context, const QString& structure, QueryFormats formats = {});

    /// The fields of every table that has been visited, and the computed ones. The lists below point into it.
    std::vector<Kivmezo> kivmezo;
    std::vector<int> chosen;
    std::vector<int> sorted;
    /// The first is the main table.
    std::vector<QueryTable> tables;
    std::vector<Sel> conditions{Sel()};
    QueryOptions options;
    QueryFormats formats;
    /// The saved query that it was loaded from, if any.
    QString source;

    const Structure& structure(const QString& name) const { return m_context->dictionary[name]; }
    const QString& sfile() const { return tables.front().strunev; }
    const QueryTable* table(const QString& strunev) const;
    std::optional<int> find(const QString& strunev, const QString& fieldName) const;
    /// The field that a filter row is about; null for a free expression.
    const Kivmezo* fieldOf(const Sel& condition) const;

    // Walking the links.

    /// From the main table down to the one whose fields are shown.
    const QStringList& path() const { return m_path; }
    const QString& akt_stru() const { return m_path.back(); }
    /// The fields of the current table, and those over several tables.
    std::vector<int> offered() const;
    bool leadsOn(const Kivmezo& field) const;
    /// Enters the master that the field points to. It may ask whether to change that table's link.
    void stru_le(int field);
    /// The main table is level 1.
    void returnTo(int level) { m_path.resize(std::clamp<qsizetype>(level, 1, m_path.size())); }
    /// Makes sure that the table is there, by the first link that leads to it.
    QueryTable& visit(const QString& strunev);

    // Columns.

    void choose(int field);
    void unchoose(int field);
    /// A computed field of the current table, under the lowest free number, that is not yet in the query.
    Kivmezo newComputedField() const;
    int add(Kivmezo field);
    /// Replaces a computed field, and keeps the conditions on it in step.
    void redefine(int index, Kivmezo field);
    /// Whether it is one of the structure's own computed fields, which need no saving.
    bool isStored(const Kivmezo& field) const;
    /// A line for a message about a column, computed field or condition that cannot be worked out: it names the
    /// file that it came from, the saved query or the structure's computed fields. Empty for the user's own.
    QString originOf(const Kivmezo* field = nullptr) const;
    /// Writes the lists' order into `pozjel` and `rel`.
    void rel_write();

    /// Keeps the title and the options.
    void startAnew();

private:
    QueryTable& load(const Structure& structure);
    void offer(Kivmezo field);
    void offerStoredFields(const QString& strunev);
    bool liesBelow(QString lower, const QString& upper) const;

    Context* m_context;
    QStringList m_path;
    QStringList m_storedFields;
};

bool sameName(const QString& one, const QString& other);
/// A field's name for a message, which must not end in nothing when a damaged file gave no name.
QString shownFieldName(const QString& name);
/// Of type N or Y: what a list adds up.
bool isAmount(const Kivmezo& field);
/// As a table holds it.
Field storedField(const Kivmezo& field);
/// The width of a character of the column's font, in the units of `width`.
int characterWidth(const Kivmezo& format);
/// The `width` that a column has until the user changes it.
int usualWidth(const Kivmezo& field);

/// Sets the type of a computed field, with the alignment, the mask and the total that go with it.
void setComputedType(Kivmezo& field, const QString& type);
void copyFont(const Kivmezo& from, Kivmezo& to);

/// The query generator's own complaint about a table that is not there.
Table openForQuery(Context& context, const QString& path, const Schema* schema = nullptr);

} // namespace talvoro

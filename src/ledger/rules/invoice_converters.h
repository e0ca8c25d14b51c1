#pragma once

#include "framework/context.h"
#include "platform/table/outside_texts.h"
#include "platform/value/figure.h"
#include "rows/talvov.h"
#include "rows/vevo.h"

// The converters turn a client's lists of issued invoices into a customer-invoice feed "VF" + yymmdd + ".ffa"
// of the year folder, which the reception then takes into the forint customer journal. Their posting codes,
// accounts and customer codes come from the client folder's optional `konverter.ini`.

namespace talvoro {

enum class Converter { Workbook, InvoiceXml, Csv };

/// What a VAT rate puts into a row.
struct RateSetting {
    QString jogcim;
    QString fszsz; ///< the revenue account
    QString aszsz; ///< the VAT account
    QString afajel;
};

struct ConverterSettings {
    QString vevo;          ///< the customer of every row of a workbook
    QString utanvetVevo;   ///< the customer of cash-on-delivery invoices
    QString vevoSzamla;    ///< the customer account
    QString utanvetSzamla; ///< the customer account of cash-on-delivery invoices
    RateSetting rate5;
    RateSetting rate27; ///< in the XML converter only its VAT account and code
    RateSetting vatFree;
    /// The XML converter's 27 % posting code and revenue account, by the first letter of the invoice number.
    std::map<QChar, RateSetting> rate27ByLetter;
};

/// The converter's section of `konverter.ini`, each missing key or file giving its default.
ConverterSettings converterSettings(const Context& context, Converter converter);

/// The rows of a feed on their way to the year folder, and the customers that must be stored with them.
struct Conversion {
    std::vector<Talvov> rows;
    std::vector<Vevo> newCustomers;
    /// The date that names the feed.
    Date named;
    /// Said when the feed is written: what the source held that the feed lacks.
    QStringList notes;
    /// The source's texts that the feed holds otherwise.
    OutsideTexts texts;
};

// The sources. Each throws a `Failure` for a file that is missing or damaged, or that holds a gross amount that
// is missing or any amount that cannot be read, and tells `counted` the running number of each row that it
// reads.

using RowCounter = std::function<void(int)>;

Conversion convertWorkbook(const QString& path, const ConverterSettings& settings,
                           const RowCounter& counted = {});
Conversion convertInvoiceXml(const QString& path, const ConverterSettings& settings,
                             const TableOf<Vevo>& customers, const RowCounter& counted = {});
Conversion convertCsv(const QString& path, const ConverterSettings& settings, const TableOf<Vevo>& customers,
                      const RowCounter& counted = {});

/// Runs a converter over the source: reads it, asks before it replaces a feed that still waits, and stores the
/// new customers with the feed in one `Change`. Shows its messages; gives the feed's name, or nothing.
std::optional<QString> convertInvoices(Context& context, Converter converter, const QString& source);

// The pieces that the converters read with.

/// An amount as a list writes it, for a place of `decimals` decimals. A currency mark may stand around the
/// figure, a minus before it or after it and ",-" after it; the figure itself is read by the rule of
/// `readFigure`: points and blanks group thousands, the comma is the decimal mark, and what may mean either is
/// not read. A blank text is 0; one without a digit, with anything else between its digits (an exponent, a
/// second figure) or a minus on both sides, is no figure.
Figure listFigure(QStringView text, int decimals);
/// `tonum`: the amount that a list's figure stands for, its decimals too, read as for a whole-forint place
/// (where "12.700" groups thousands); nothing where `listFigure` reads no figure, or one that may mean either.
std::optional<Money> tonum(QStringView text);
/// `vagc`: the field of a ";"-separated line in the column given by its letters ("A" is the first); the last
/// field runs to the end of the line.
QString vagc(QStringView line, QStringView column);

} // namespace talvoro

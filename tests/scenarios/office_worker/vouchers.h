#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace talvoro::test::shared_office {

/// What a worker of the shared office enters: one posting code in one journal, with a partner or without.
struct VoucherKind {
    QString journal;
    QString code;
    QString partner;
    /// Of each line: posted items, and current-account items of the whole voucher.
    int postedPerLine = 2;
    int openItems = 0;
    /// Whether the partner journals' history of vouchers keeps it.
    bool isHistory = true;
    /// The side of its current-account item that holds its amount; the other one collects the payments.
    bool isDebit = true;
};

/// A sale, a purchase, a bank receipt that pays one of the open sales, a cash receipt and a cash payment
/// through the partner journals, and a transfer through the general journal.
inline const std::array<VoucherKind, 6> voucherKinds{{
    {"nv0", "V27", "A", 2, 1},
    {"nb0", "VEVO", "A", 1, 1, true, false},
    {"ns0", "S27", "A", 2, 1, true, false},
    {"np0", "KPEL", {}, 2, 0},
    {"np0", "KPAN", {}, 2, 0},
    {"xtetel", {}, {}, 1, 0, false},
}};

/// The customer and supplier "A" whom the vouchers name.
inline const QString partnerCode = "A";

/// "3-00017-2": the workstation, its serial and the voucher's count of lines. So every voucher that is found
/// tells how much of it must be there, whether its worker lived to report it or not.
inline QString externalNumber(int worker, int serial, int lines)
{
    return QStringLiteral("%1-%2-%3").arg(worker).arg(serial, 5, 10, QChar(u'0')).arg(lines);
}

inline int linesOf(const QString& externalNumber)
{
    return externalNumber.section(u'-', 2).toInt();
}

/// A worker's report that a voucher is stored: "nv0 3-00017-2".
inline QString reportLine(const QString& journal, const QString& externalNumber)
{
    return journal + u' ' + externalNumber + u'\n';
}

} // namespace talvoro::test::shared_office

#pragma once

#include "cashbook/rules/cash_voucher.h"
#include "support/forms/driver.h"
#include "support/office/office.h"

namespace talvoro::test {

/// A client on the starter codes and columns, with a customer and a supplier.
class CashOffice : public testing::Test, public Office {
protected:
    CashOffice();

    struct Line {
        QString mnem1;
        QString mnem2;
        Money gross;
        QString szoveg = "Tétel";
        QString partner = {};
    };
    /// Saves a voucher of these lines through the voucher's own steps, as the form calls them.
    void enter(const QString& bizszam, Date kelt, const std::vector<Line>& lines);

    /// "field|field|..." of the cash book's lines, in record order.
    QStringList cashLines(const QStringList& fields);
    QString lastPrint();
    QStringList printedLines(const QStringList& fields);

    /// Open until `closeBook`, as a voucher window holds it.
    CashBook& book();
    void closeBook() { m_book.reset(); }

private:
    std::optional<CashBook> m_book;
};

} // namespace talvoro::test

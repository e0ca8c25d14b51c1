#pragma once

#include "ledger/rules/books.h"

// What the ledger itself needs of the current accounts.

namespace talvoro {

enum class Side { Debit, Credit };

/// Puts the amount on that side of a new item, and names the side in `tjel`.
void setOwnAmount(Folyo& item, Side side, Money amount);
/// The item's amount as it was posted. The other side only marks how much of it has been matched.
Money ownAmount(const Folyo& item);

/// An invoice's own item; an opening balance stands for an invoice of an earlier year.
bool isInvoiceItem(const Folyo& item);
/// The partner's items of one invoice reference on the customer (`side` '3') or the supplier ('4') accounts.
std::vector<Row<Folyo>> itemsOfInvoice(const TableOf<Folyo>& folyo, QChar side, const QString& ceg,
                                       const QString& szlahiv);
/// What the other items have paid on the invoice: payments stand opposite it, and refunds on its own side.
Money paidOn(const Folyo& invoice, const std::vector<Row<Folyo>>& items, Money (*amountOf)(const Folyo&));
/// Writes what has been paid on the invoice, as its open items have it now, onto its item's opposite side.
void markPaid(Change& change, const TableOf<Folyo>& folyo, QChar side, const QString& ceg,
              const QString& szlahiv);
/// `markPaid` for the invoice that the item belongs to, whoever wrote it and in whichever order.
void markInvoiceOf(Change& change, const TableOf<Folyo>& folyo, const Folyo& item);

/// Removes the voucher's posted items and its open current-account items. Settled items stay.
void tetel_del(Books& books, Change& change, const QString& bbizszam);

/// Moves every settled group that holds an item of the voucher back among the open items, as a whole.
void folyo_vissza(Books& books, Change& change, const QString& bbizszam);

} // namespace talvoro

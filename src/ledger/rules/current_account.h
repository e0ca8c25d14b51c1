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

/// Posts the voucher again: removes its posted items and lets `post` write them anew. Each open
/// current-account item that the posting writes again, of the same partner, invoice reference and account,
/// stays in its own record, so that a workstation that is paying or changing that invoice meanwhile finds it
/// where it was. The voucher's items that it does not write again are removed. Settled items stay.
void postAgain(Books& books, Change& change, const QString& bbizszam, const std::function<void()>& post);

/// Puts a posted current-account item into the open items, over the voucher's earlier one while it is posted
/// again, and marks its invoice with what has been paid on it.
void writeItem(Books& books, Change& change, const Folyo& item);
/// Whether the open item is one that the voucher being posted again has not written again yet.
bool isEarlierItem(const Books& books, RecordNumber number);

/// Moves every settled group that holds an item of the voucher back among the open items, as a whole.
void folyo_vissza(Books& books, Change& change, const QString& bbizszam);

} // namespace talvoro

#pragma once

#include "framework/context.h"

// Feeds: tables with the extension ".ffa" that other programs leave in the year folder, with partner masters
// or with journal rows waiting to be posted. A received journal feed stays as stem + ".zzz", a received master
// feed is deleted.

namespace talvoro {

/// What a feed holds, by the beginning of its name.
enum class FeedKind {
    SupplierMaster,   ///< "SZALTZS"
    CustomerMaster,   ///< "VEVOTZS"
    CustomerInvoices, ///< "VF", into `nv` and the code of each currency
    Cash,             ///< "PF", into `np` and the name's seventh character
    Bank,             ///< "BF", into `nb` and the name's seventh character
    SupplierInvoices, ///< "SF", into `ns0`
    Stock,            ///< "KF", into the first stock journal
    Other,            ///< listed, but not received
};

FeedKind feedKindOf(const QString& fileName);

/// The name that a received journal feed takes: its first eight characters and ".zzz".
QString receivedFeedName(const QString& fileName);

/// Deletes a feed of the year folder unread, with the tag file that a correction in its view leaves beside it.
/// A file that cannot be deleted is a `Failure`.
void removeFeed(const Context& context, const QString& fileName);

/// Receives one feed of the year folder whole, or refuses it and changes nothing. Every question is asked
/// before anything is written. Shows its own messages, and answers whether the file was received.
bool receiveFeed(Context& context, const QString& fileName);

} // namespace talvoro

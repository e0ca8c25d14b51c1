#pragma once

#include "ledger/rules/journals.h"

// The table of differences behind partner_posting.h.

namespace talvoro {

struct PostingProgram {
    /// What the journal's own account stands for.
    enum class Business { Payments, Sales, Purchases };

    /// Which neighbouring rows share one current-account item.
    enum class Grouping {
        EachRow,
        Payment, ///< one voucher, partner and invoice reference
        Invoice, ///< one partner and external number, also across vouchers
    };

    /// Which rows are posted and flagged, by their code's `konyvelni`.
    enum class Selection {
        EveryRow,
        OnlyK,       ///< the other rows count for nothing
        FlagAllButN, ///< "K" is posted; every row counts in the invoice's item
        FlagKAndC,   ///< the same, with fewer rows flagged
    };

    enum class UnknownCode { Ignored, Reported, HoldsVoucherBack };

    /// Which posted item shows that a row is in the ledger already, so that it only needs its flag.
    enum class Guard { None, SameVoucher, SameVoucherAndInvoice };

    /// When a group gets a current-account item.
    enum class Item {
        Always,
        WithReference,       ///< its last row's code requires one, and it has a partner
        WithReferenceOrSays, ///< the same, and a missing partner is reported
        OnPartnerAccounts,   ///< from those of such rows whose counter account is a partner's
    };

    Business business = Business::Payments;
    Grouping grouping = Grouping::EachRow;
    Selection selection = Selection::OnlyK;
    UnknownCode unknownCode = UnknownCode::Ignored;
    Guard guard = Guard::None;
    Item item = Item::Always;

    bool takesFlaggedRows = false;
    bool internalNumberStandsIn = false; ///< for a main row's missing external number
    bool datesVatByVoucher = false;
    bool vatRowKeepsInvoiceVat = false;
    bool dropsSupplier = false;
    bool itemHasExternalNumber = true;
    bool itemHasCurrencyValue = true;

    bool inOneGroup(const PartnerRow& first, const PartnerRow& second) const;
    const QString& partnerOf(const PartnerRow& row) const;
};

/// `bakonyv`, `pekonyv`, `vekonyv` or `szakonyv`.
const PostingProgram& journalProgramOf(const Fejek& head);
/// `bank_konyv`, `vev_konyv` or `sza_konyv`.
const PostingProgram& voucherFormProgramOf(const Fejek& head);

} // namespace talvoro

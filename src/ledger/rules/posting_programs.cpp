/*
 * Holds the tables of differences that steer the posting of partner journals, and picks one by the
 * head's kind: one program for a whole journal, another for the voucher form. The grouping and
 * partner rules at the end read the chosen program's own settings, so the posting routine needs no
 * knowledge of the kind.
 */
#include "ledger/rules/posting_programs.h"

namespace talvoro {

namespace {

using enum PostingProgram::Business;
using Grouping = PostingProgram::Grouping;
using Selection = PostingProgram::Selection;
using UnknownCode = PostingProgram::UnknownCode;
using Guard = PostingProgram::Guard;
using Item = PostingProgram::Item;

// Settings that a program does not name keep the defaults of `PostingProgram`, so a changed
// default reaches each program that is silent on it.
constexpr PostingProgram bakonyv{.grouping = Grouping::Payment,
                                 .item = Item::WithReferenceOrSays,
                                 .internalNumberStandsIn = true,
                                 .vatRowKeepsInvoiceVat = true};

constexpr PostingProgram pekonyv{.grouping = Grouping::Payment,
                                 .unknownCode = UnknownCode::Reported,
                                 .item = Item::OnPartnerAccounts,
                                 .internalNumberStandsIn = true,
                                 .datesVatByVoucher = true,
                                 .itemHasCurrencyValue = false};

// `FlagAllButN` reads the row's code unchecked, so it has to go together with `HoldsVoucherBack`.
constexpr PostingProgram vekonyv{.business = Sales,
                                 .grouping = Grouping::Invoice,
                                 .selection = Selection::FlagAllButN,
                                 .unknownCode = UnknownCode::HoldsVoucherBack,
                                 .guard = Guard::SameVoucher,
                                 .vatRowKeepsInvoiceVat = true,
                                 .dropsSupplier = true,
                                 .itemHasExternalNumber = false};

// `EveryRow` posts a row whatever its code says, and purchases do not need the code to find the
// debit side.
constexpr PostingProgram szakonyv{.business = Purchases,
                                  .grouping = Grouping::Invoice,
                                  .selection = Selection::EveryRow,
                                  .guard = Guard::SameVoucherAndInvoice,
                                  .itemHasExternalNumber = false};

// Shared by the "B" and "P" kinds. Taking flagged rows is what lets the form post a voucher again.
constexpr PostingProgram bank_konyv{
    .item = Item::WithReference, .takesFlaggedRows = true, .datesVatByVoucher = true};

constexpr PostingProgram vev_konyv{.business = Sales,
                                   .grouping = Grouping::Invoice,
                                   .selection = Selection::FlagKAndC,
                                   .unknownCode = UnknownCode::HoldsVoucherBack,
                                   .takesFlaggedRows = true,
                                   .vatRowKeepsInvoiceVat = true};

constexpr PostingProgram sza_konyv{.business = Purchases,
                                   .grouping = Grouping::Invoice,
                                   .selection = Selection::EveryRow,
                                   .takesFlaggedRows = true};

struct ProgramsOfKind {
    char16_t letter;
    const PostingProgram& journal;
    const PostingProgram& voucherForm;
};

constexpr ProgramsOfKind programs[] = {{u'B', bakonyv, bank_konyv},
                                       {u'P', pekonyv, bank_konyv},
                                       {u'V', vekonyv, vev_konyv},
                                       {u'S', szakonyv, sza_konyv}};

const ProgramsOfKind& programsOf(const Fejek& head)
{
    // A kind that is known but has no entry in `programs` ends in the `Failure` below.
    const auto found = std::ranges::find(programs, kindOf(head).letter, &ProgramsOfKind::letter);
    if (found == std::end(programs))
        throw Failure("Ez nem partnernapló: " + journalMark(head));
    return *found;
}

} // namespace

bool PostingProgram::inOneGroup(const PartnerRow& first, const PartnerRow& second) const
{
    // `EachRow` keeps even identical rows apart.
    if (grouping == Grouping::EachRow || first.bizszam != second.bizszam)
        return false;
    // The voucher number is left out here on purpose of grouping: rows of vouchers 7 and 8 with
    // the same invoice number and partner form one group. The payment rule below does compare it.
    if (grouping == Grouping::Invoice)
        return partnerOf(first) == partnerOf(second);
    return first.bbizszam == second.bbizszam && first.vevo == second.vevo && first.szallito == second.szallito
           && first.szlahiv == second.szlahiv;
}

const QString& PostingProgram::partnerOf(const PartnerRow& row) const
{
    // For payments a filled `vevo` decides, even if `szallito` is filled too; without it the
    // supplier is returned, which may be empty.
    const bool isCustomer = business == Sales || (business == Payments && !row.vevo.isEmpty());
    return isCustomer ? row.vevo : row.szallito;
}

const PostingProgram& journalProgramOf(const Fejek& head)
{
    return programsOf(head).journal;
}

const PostingProgram& voucherFormProgramOf(const Fejek& head)
{
    return programsOf(head).voucherForm;
}

} // namespace talvoro

#pragma once

#include "ledger/rules/voucher_draft.h"
#include "lib/dvk_boxes.h"
#include "lib/wizard_form.h"

namespace talvoro {

/// What the forms of double-entry vouchers share: paging by vouchers, and the editing of a voucher's lines.
class DraftForm : public WizardForm {
protected:
    using Records = VoucherPager::Records;

    DraftForm(Context& context, const QString& caption, VoucherPager pager);

    /// Puts the voucher of these records on the screen; without any, the empty voucher.
    virtual void showVoucher(const Records& records) = 0;
    void showIfAny(const Records& records);
    /// After a deletion.
    void showNeighbour();
    /// After a refused save: shows the voucher as another workstation has stored it meanwhile, for the user to
    /// correct it again. False when nobody has.
    bool showStoredElsewhere();

    template <typename T>
    Binding ofLine(T Xbiz::*member)
    {
        return bind<Xbiz>([this]() -> Xbiz& { return m_draft.line(); }, member);
    }

    /// The two sides with their totals. Entry passes by the side that is already the larger.
    Item sides();
    /// With the line's number before these columns.
    Grid& lineGrid(Columns columns);
    Item lineButtons(Button& store);

    VoucherDraft m_draft;
    VoucherPager m_pager;
    bool m_keepsText = false;

    Box& m_number = a_textbox(m_draft.bizszam).caption("Bizonylatszám:");
    DateBox& m_date = dvkdate(*this, m_draft.bizkelt);
    Box& m_text = a_textbox(ofLine(&Xbiz::szoveg));
    AccountBox& m_debitAccount = dvk_foksz(*this, ofLine(&Xbiz::szsz)).postableOnly();
    Box& m_debitAmount = a_textbox(ofLine(&Xbiz::tartozik));
    AccountBox& m_creditAccount = dvk_foksz(*this, ofLine(&Xbiz::eszsz)).postableOnly();
    Box& m_creditAmount = a_textbox(ofLine(&Xbiz::kovetel));
    Button& m_newLine = a_btn("Új &sor", [this] { addLine(); }).key("Ins");
    Button& m_removeLine = a_btn("Sor tö&rlés", [this] { m_draft.removeLine(); }).cancelling().skipTab();

    virtual void addLine();
    /// Before another line becomes the line under edit.
    virtual void leavingLine() {}

private:
    void addPaging();
    void find();
    void search();

    Table m_barTable = m_pager.rows();
    Order last_ker = Order::numbered(m_barTable.order());
};

} // namespace talvoro

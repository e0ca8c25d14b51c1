/*
 * Two windows deal with the paid part of payroll liabilities. The first collects a month and a
 * percentage for each liability group in a scratch table, and only its OK button passes them to
 * fillPayments, with a question first if the month already has payments. The second edits the
 * payment records of one employee and is tied to the employee form.
 */
#include "class/a_formk.h"
#include "payroll/forms/entries.h"
#include "payroll/forms/month_box.h"
#include "payroll/rules/liability_payments.h"

namespace talvoro {

namespace {

/// "Befizetések meghatározása": which part of each liability of a month was paid.
class PaymentsForm : public a_form {
public:
    explicit PaymentsForm(Context& context) : a_form(context, "Befizetések meghatározása")
    {
        // The grid shows the scratch table. An edited percentage comes back as a record and
        // reaches the table through storePercentage.
        Grid& grid = a_kgrid(m_groups, {{"nev", "Kötelezettség", 20}, {"ertek", "Százalék", 8, "999.9"}})
                         .rowsShown(8)
                         .editable("ertek", [this](const Record& row) { return storePercentage(row); });
        // Leaving the common percentage box overwrites the percentage of all groups, so one that
        // differs has to be typed into the grid afterwards.
        Down{Form{a_textbox(m_month).caption("Hónap").mask("99").onLeave(
                      [this] { m_month = twoDigitMonth(m_month); }),
                  br, a_textbox(m_all).caption("Befizetés %:").mask("999.9").onLeave([this] {
                      return takeForAll();
                  }),
                  br},
             grid, Across{stretch, a_btn_ok([this] { fill(); }), a_btn_cancel()}}
            .attachTo(this);
    }

private:
    /// Two calendar months before today's: the month whose liabilities fell due last.
    QString initialMonth() const { return zeroPadded(context.today().addMonths(-2).month(), 2); }

    /// False keeps the focus in the box.
    bool takeForAll()
    {
        // The limited value goes into the box even when there is a complaint, but the groups are
        // changed only if there is none.
        const Percentage limited = limitedPercentage(m_all);
        m_all = limited.value;
        if (!limited.complaint.isEmpty())
            return context.refuse(limited.complaint, Icon::Warning);
        for (const Row<Mertek>& row : m_groups.rows()) {
            // The row is read-only here, so a copy is changed and put back under the same row
            // number.
            Mertek group = *row;
            group.ertek = m_all;
            m_groups.replace(row.number(), group);
        }
        return true;
    }

    // Milder than takeForAll: a percentage outside the limits is replaced by the limited one and
    // stored, and the user is merely told.
    bool storePercentage(const Record& row)
    {
        Mertek group = fromRecord<Mertek>(row);
        const Percentage limited = limitedPercentage(group.ertek);
        group.ertek = limited.value;
        m_groups.replace(row.number(), group);
        if (!limited.complaint.isEmpty())
            context.messagebox2(limited.complaint);
        return true;
    }

    void fill()
    {
        // Done again here so that the check and the fill work with the same two-digit month,
        // whatever the box has done before.
        m_month = twoDigitMonth(m_month);
        // The question comes up only when the month has payments; a "no" leaves them as they are.
        if (hasPayments(m_tables, m_month) && !context.confirm("Van már adat erre a hónapra, felülírjam?"))
            return;
        // The message depends on the result, so a fill that did not succeed is not reported as
        // done.
        if (fillPayments(m_tables, m_month, m_groups))
            context.messagebox2("Kész!", Icon::Information);
    }

    // These members have their values before the constructor body runs, which is why the boxes and
    // the grid can be bound to them there.
    const PaymentTables m_tables{context};
    Scratch<Mertek> m_groups = liabilityGroups();
    // Opened in March this is "01"; opened in January it is "11", as the step back crosses the
    // year's end.
    QString m_month = initialMonth();
    Money m_all = 100;
};

/// "Kötelezettség befizetések": one employee's paid liabilities, month by month.
class PaidLiabilitiesForm : public a_formk<Berfizve> {
public:
    PaidLiabilitiesForm(Context& context, const Arguments& arguments)
        : a_formk(context, "Kötelezettség befizetések", "berfizve", "berfizve")
    {
        setParentForm({.form = "szemely", .join_key = "szekod", .parent_id = arguments[1].text()});
        // clang-format off
        Down{Across{a_ker(t.szekod).caption("Személykód"), monthBox(*this, t.ho).caption("Hónap").mask("99"), stretch},
             Across{Form{amount(t.szja, "SZJA", "9,999,999"), br,
                         amount(t.eho, "EHO", "9,999"), br,
                         amount(t.nyugdij2, "Nyugdíjjárulék", "99,999"), br,
                         amount(t.nyugdij8, "Nyugdíj járulék(2)", {}), br,
                         amount(t.nyugdijt, "Magánnyugdíjtag", {}), br,
                         amount(t.eba, "Eg.biz.alap", "9,999,999"), br,
                         amount(t.nyug_biz_a, "Nyugdíj", "999,999"), br,
                         amount(t.munka_ado, "Munkaadói járulék", "999,999"), br,
                         amount(t.munka_val, "Munkavállalójárulék", "999,999"), br},
                    Form{amount(t.egbizt, "Eg.bizt.járulék", "99,999"), br,
                         amount(t.egbiztp, "Eg.bizt.járulék pénz", "99,999"), br,
                         amount(t.start, "Startkártya 15%", "999,999,999"), br,
                         amount(t.start25, "Startkártya 25%", "999,999,999"), br,
                         amount(t.egyeb, "Egyéb", "999,999,999"), br,
                         amount(t.ehos11, "11% EHO", "999,999,999"), br,
                         amount(t.szja25, "25% SZJA", "999,999,999"), br,
                         amount(t.ehos14, "14% EHO", "999,999"), br},
                    stretch}}
            .attachTo(this);
        // clang-format on
    }

private:
    /// The mask sets the width only: a paid part may have fractions or be wider, and is shown in full.
    Box& amount(Money& value, const QString& caption, const Mask& mask)
    {
        Box& box = field(value).caption(caption);
        // The width is set last in both cases, so the boxes line up at 11 characters whether the
        // mask is "9,999" or empty.
        return mask.isEmpty() ? box.width(11) : box.mask(mask).width(11);
    }
};

} // namespace

void addLiabilityPaymentForms(Catalogue& catalogue)
{
    addForm<PaymentsForm>(catalogue, "berfiz0");
    addForm<PaidLiabilitiesForm>(catalogue, "berfizve");
}

} // namespace talvoro

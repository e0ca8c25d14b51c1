/*
 * Takes cash vouchers from the keyboard, either new ones in a row or one saved voucher to change.
 * The boxes write into a voucher object that holds the head, the lines and the running amounts,
 * and leaving a box hands the typed value to that object, which works out what follows from it.
 * The form itself looks up codes and partners, moves the focus and narrows the VAT choice to the
 * current line. Saving finishes the typing, takes the number, checks the voucher and then stores
 * it.
 */
#include "cashbook/forms/entries.h"
#include "cashbook/rules/cash_voucher.h"
#include "class/a_form.h"
#include "class/dialogs.h"
#include "lib/dvk_boxes.h"
#include "platform/value/text.h"

namespace talvoro {

namespace {

constexpr const char* amountMask = "999,999,999";

/// "Bizonylat rögzítés": a new voucher after the other, or one saved voucher changed.
class CashVoucherForm : public a_form {
public:
    // M followed by a voucher number opens that saved voucher; with fewer arguments, or another
    // first one, a new voucher is begun with today's date.
    CashVoucherForm(Context& context, const Arguments& arguments)
        : a_form(context, "Pénztárkönyvi bizonylat - " + context.cegevm), m_book{context},
          v(arguments.size() >= 2 && arguments[0].text() == u"M" ? CashVoucher(m_book, arguments[1].text())
                                                                 : CashVoucher(m_book, context.today()))
    {
        setObjectName("bizp");
        // The grid below shows the history from its end, where the latest rows are; save() moves
        // it there again after a new voucher.
        v.history().last();
        Down{headLine(),
             Group{"Tétel", Form{firstCodeLine(), br, textLine(), br, grossLine(), br, secondCodeLine(), br,
                                 splitLine(), br, partnerLine()}},
             Across{shown([this] { return v.remainder(); }).caption("Maradék:").mask(amountMask).width(11),
                    stretch},
             lineGrid(), Across{buttons(), historyGrid()}}
            .attachTo(this);
        // The keys call save() directly and do not depend on the state of the button, which is
        // disabled while a remainder is left.
        for (const char* key : {"PgDown", "Ctrl+S"})
            hotKey(key, [this] { save(); });
        // Must follow the layout, because splitLine() creates the combo that the refresh fills.
        onRefresh([this] { offerVatCodes(); });
    }

private:
    // The layout.

    Item headLine()
    {
        Box& number = named("bizszam", a_textbox(v.bizszam)).caption("Bizonylatszám:").mask(QString(25, u'!'));
        // The result of takeNumber() is passed on as the answer of the handler; save() asks for it
        // once more, as the user may not have left the box.
        number.width(18).onLeave([this] { return v.takeNumber(); });
        Box& date = named("kelt", a_textbox(v.kelt)).caption("Kelte:");
        Box& day = named("day", a_textbox(dayOfMonth(v.day))).caption("Nap:").mask("99");
        // Once the month is set, a pile of vouchers needs only their days.
        date.tabStopWhen([this] { return !m_monthIsSet; }).onLeave([this] {
            // takeDate() comes first, so the day box copies the day from the date as that call
            // leaves it.
            v.takeDate();
            v.day = v.kelt.day();
            m_monthIsSet = true;
        });
        // A day just typed as part of the date is not asked for again: while the focus is still in
        // the date box, Tab passes the day box by. On later vouchers the date is skipped and the
        // day becomes the stop.
        day.tabStopWhen([this, &date] { return m_monthIsSet && !date.hasFocus(); });
        day.onLeave([this] { return v.takeDay(); });
        return Across{number, date, day, stretch};
    }

    Item firstCodeLine()
    {
        Box& code = lineBox(&Kbiz::mnem1).caption("Kód1:").width(4);
        // A blank first code is filled with 00 on entering, so the user can accept it by simply
        // going on.
        code.onEnter([this] {
            if (v.line().mnem1.trimmed().isEmpty())
                v.line().mnem1 = "00";
        });
        code.onLeave([this] { leaveFirstCode(); }).withButton([this] {
            if (pickCode(v.line().mnem1))
                leaveFirstCode();
        });
        // Enter and Tab pass the check boxes by; each has its Alt key.
        return Across{code, a_label([this] { return m_book.kkod.findOrBlank(v.line().mnem1).jelentes; }),
                      stretch, a_check(v.countsUp, "&Aut. növelés").skipTab()};
    }

    Item textLine()
    {
        Box& text = lineBox(&Kbiz::szoveg).caption("Gazdasági esemény:").mask(QString(25, u'X')).width(25);
        // The first letter is made a capital, so áram becomes Áram. The check is needed because an
        // empty text has no first character to change.
        text.onLeave([this] {
            QString& typed = v.line().szoveg;
            if (!typed.isEmpty())
                typed[0] = typed[0].toUpper();
        });
        return Across{text, stretch, a_check(v.keepsText, "&Változatlan").skipTab()};
    }

    Item grossLine()
    {
        Box& gross = named("osszeg", a_textbox(v.osszeg)).caption("Összeg:").mask(amountMask).width(11);
        gross.onLeave([this] { v.takeGross(); }).onKey("F4", [this] { calculate(); }).tip("F4: számológép");
        return Across{gross, stretch, a_check(v.inOneSum, "&Egy összegben").skipTab()};
    }

    Item secondCodeLine()
    {
        Box& code = lineBox(&Kbiz::mnem2).caption("Kód2:").width(4);
        // The code before the change is remembered on entering, since takeSecondCode() is given
        // both the new code and the earlier one.
        code.onEnter([this] { m_secondBefore = v.line().mnem2; });
        code.onLeave([this] { leaveSecondCode(); }).withButton([this] {
            // The button may be pressed without the box having been entered, so the earlier code
            // is noted here too, before pickCode() overwrites it.
            m_secondBefore = v.line().mnem2;
            if (pickCode(v.line().mnem2))
                leaveSecondCode();
            boxOf("mnem2").focus();
        });
        return Across{code, a_label([this] { return v.line().rkodn2; }), stretch,
                      a_check(v.seventyPercent, "&70%").skipTab().onChange([this] {
                          // Ticking 70% also ticks the single sum; clearing it leaves the single
                          // sum as it stands.
                          v.inOneSum = v.inOneSum || v.seventyPercent;
                      })};
    }

    Item splitLine()
    {
        Box& base = lineBox(&Kbiz::alap).caption("Alap:").mask(amountMask).width(11);
        // The flag tells a base that was typed from one merely passed through. Entering clears it,
        // a change sets it, and leaving hands it to takeBase() and resets it in the same step.
        base.onEnter([this] { m_baseTyped = false; }).onChange([this] { m_baseTyped = true; });
        base.onLeave([this] { v.takeBase(std::exchange(m_baseTyped, false)); });
        Box& vat = lineBox(&Kbiz::afa).caption("ÁFA:").mask(amountMask).width(11);
        // Starts without choices; offerVatCodes() fills it on the first refresh.
        m_vatCodes = &a_combo(ofLine(&Kbiz::afajel), std::vector<Choice>{});
        m_vatCodes->width(24).skipTab().onChange([this] { v.takeVatCode(); });
        return Across{base, vat, *m_vatCodes, stretch};
    }

    Item partnerLine()
    {
        // The test for an empty kind is necessary, because contains() is true for an empty text
        // and a line without a partner would otherwise show the partner boxes.
        const auto kindIs = [this](const QString& kinds) -> Condition {
            return
                [this, kinds] { return kinds.contains(v.line().folyo_jel) && !v.line().folyo_jel.isEmpty(); };
        };
        Box& customer = lineBox(&Kbiz::vkod).caption("Partner").width(8).visibleWhen(kindIs("V"));
        customer.onLeave([this] { leaveCustomer(); });
        Box& supplier = lineBox(&Kbiz::szkod).caption("Partner").width(8).visibleWhen(kindIs("S"));
        supplier.onLeave([this] { leaveSupplier(); });
        Box& name = lineBox(&Kbiz::neve).width(30).visibleWhen(kindIs("VSA"));
        // The name is a stop for kind A alone; for V and S the stop is the code box.
        name.tabStopWhen(kindIs("A"));
        Button& pick = a_btn("...", [this] { pickPartner(); });
        pick.skipEnter();
        return visibleWhen(kindIs("VSA"),
                           Across{customer, supplier, name, visibleWhen(kindIs("VSA"), pick), stretch});
    }

    Item lineGrid()
    {
        const Columns columns{{"mnem1", "Kód1"}, {"mnem2", "Kód2"}, {"rkodn2", "Jelentése"},
                              {"alap", "Alap"},  {"afa", "ÁFA"},    {"szoveg", "Gazdasági esemény"}};
        return a_kgrid(v.lines, v.current, columns).rowsShown(5).skipTab();
    }

    Item historyGrid()
    {
        const Columns columns{{"bizszam", "Bizonylat"}, {"kelt", "Kelt"}, {"osszeg", "Összeg"}, {"jel", "Tip"}};
        Grid& grid = a_kgrid(v.history(), columns).rowsShown(4).skipTab();
        grid.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return grid;
    }

    Item buttons()
    {
        Button& store = a_btn("&Tárol", [this] { save(); }).primary().tip("PgDown, Ctrl+S");
        // The button opens only when the lines use up the whole amount and the remainder is zero.
        return Down{store.enabledWhen([this] { return v.remainder().isZero(); }),
                    a_btn("Új &sor", [this] { addLine(); }).key("Ins"),
                    a_btn("Tö&röl", [this] { removeLine(); }).key("Ctrl+Del").skipTab(), m_exit.skipTab()};
    }

    // The boxes.

    template <typename T>
    Binding ofLine(T Kbiz::*member)
    {
        // Reads the current line at each use, so the boxes follow the grid when another line is
        // selected.
        return bind<Kbiz>([this]() -> Kbiz& { return v.line(); }, member);
    }

    template <typename T>
    Box& lineBox(T Kbiz::*member)
    {
        // The box is named after the field in the layout of Kbiz. boxOf() relies on this, and so
        // does save(), which finds the refused box by its field name.
        return named(QString(Kbiz::type().schema.layout[fieldIndex(member)].name), a_textbox(ofLine(member)));
    }

    static Box& named(const QString& field, Box& box)
    {
        box.setObjectName(field);
        return box;
    }

    // The name must belong to an existing box, as the result of the search is used without a test.
    Box& boxOf(const QString& field) const { return **std::ranges::find(boxes(), field, &QObject::objectName); }

    /// The restriction follows the direction of the line's second code.
    void offerVatCodes()
    {
        // A second code beginning with 1 gives F; other codes, and an empty one, give L.
        const QString direction = v.line().mnem2.startsWith(u'1') ? "F" : "L";
        // This runs at every refresh, so the choices are rebuilt only when the direction changes.
        // The remembered direction starts empty, which makes the first run fill the combo.
        if (direction == m_offeredDirection)
            return;
        m_offeredDirection = direction;
        m_vatCodes->setChoices(vatCodeChoices(v.offeredVatCodes(), true));
    }

    // Lookups.

    /// Puts the chosen code into the box; false when nothing was chosen.
    bool pickCode(QString& code)
    {
        const std::optional<Row<Kkod>> chosen = ker_form(context, m_book.kkod, {.near = code.trimmed()});
        if (chosen)
            code = (*chosen)->mnem;
        return chosen.has_value();
    }

    /// The typed code, or the one chosen instead; a code that is neither stays as it was typed.
    std::optional<Row<Kkod>> foundOrPicked(QString& code)
    {
        // A code that exists opens no dialog. A picked one is looked up again, so both ways return
        // a row through codeOf().
        if (const std::optional<Row<Kkod>> found = v.codeOf(code))
            return found;
        return pickCode(code) ? v.codeOf(code) : std::nullopt;
    }

    void leaveFirstCode()
    {
        if (const std::optional<Row<Kkod>> code = foundOrPicked(v.line().mnem1))
            v.takeFirstCode(**code);
    }

    void leaveSecondCode()
    {
        if (const std::optional<Row<Kkod>> code = foundOrPicked(v.line().mnem2))
            v.takeSecondCode(**code, m_secondBefore);
        // The accepted code becomes the earlier one, so leaving the box again without a change
        // does not look like a change from the old code.
        m_secondBefore = v.line().mnem2;
    }

    void leaveCustomer()
    {
        // If the code is unknown and no customer is chosen either, the partner is cleared from the
        // line.
        std::optional<Row<Vevo>> customer = m_book.vevo.find(v.line().vkod.trimmed());
        if (!customer)
            customer = ker_form(context, m_book.vevo, {.near = v.line().vkod.trimmed()});
        customer ? v.takeCustomer(**customer) : v.clearPartner();
    }

    void leaveSupplier()
    {
        // An empty code is not searched for but goes straight to the choice.
        const QString typed = v.line().szkod.trimmed();
        std::optional<Row<Szallito>> supplier = typed.isEmpty() ? std::nullopt : m_book.szallito.find(typed);
        if (!supplier)
            supplier = ker_form(context, m_book.szallito, {.near = typed});
        supplier ? v.takeSupplier(**supplier) : v.clearPartner();
    }

    void pickPartner()
    {
        // Only the code is written here and the focus put on its box; the rest of the partner's
        // data is taken when that box is left.
        if (v.line().folyo_jel == u"V") {
            if (const auto customer = ker_form(context, m_book.vevo, {.near = v.line().vkod.trimmed()})) {
                v.line().vkod = (*customer)->vkod;
                boxOf("vkod").focus();
            }
        } else if (v.line().folyo_jel == u"S") {
            if (const auto supplier = ker_form(context, m_book.szallito, {.near = v.line().szkod.trimmed()})) {
                v.line().szkod = (*supplier)->szkod;
                boxOf("szkod").focus();
            }
        }
    }

    // Actions.

    void calculate()
    {
        // A closed calculator and a result of zero both leave the amount alone. Another result is
        // rounded to a whole amount and handled as if typed into the box.
        if (const Money result = kalkulator(context).value_or(0); !result.isZero()) {
            v.osszeg = roundToWhole(Fraction(result));
            v.takeGross();
        }
    }

    void addLine()
    {
        v.addLine();
        // The focus goes to the second code, where the entry of the added line begins.
        boxOf("mnem2").focus();
    }

    void removeLine()
    {
        // Text still in a box belongs to the line being removed and must not land in the line that
        // takes its place, so it is dropped when there is another line.
        if (v.lines.size() > 1)
            abandonTyping();
        v.removeLine();
    }

    void save()
    {
        if (!finishTyping())
            return;
        // Without an accepted number the voucher goes no further, and the user is returned to the
        // number box.
        if (!v.takeNumber())
            return boxOf("bizszam").focus();
        if (const std::optional<CashRefusal> refusal = v.check()) {
            context.messagebox2(refusal->message, Icon::Stop);
            // The refused line is made current before the focus moves, so the box shows the value
            // that the message is about.
            v.current = refusal->line;
            return boxOf(refusal->field).focus();
        }
        // Has to be read before save(), which may turn a new voucher into a stored one.
        const bool wasNew = v.isNew();
        if (!v.save()) {
            v.takeStoredAgain();
            return;
        }
        // A changed voucher closes the form. After a new one the form stays open for the next,
        // with the focus on the exit button, from where Esc closes it.
        if (!wasNew)
            return release();
        context.afterSave([this] { v.history().last(); });
        m_exit.focus();
    }

    /// A slip of the finger does not throw a typed voucher away: Esc closes only from the number box, and from
    /// "Kilép", where a stored voucher leaves the focus.
    void escape() override
    {
        if (boxOf("bizszam").hasFocus() || m_exit.hasFocus())
            release();
        else
            boxOf("bizszam").focus();
    }

    // The book must be declared before the voucher, which is constructed from it.
    CashBook m_book;
    CashVoucher v;
    Button& m_exit = a_btn_cancel("&Kilép");
    ComboBox* m_vatCodes = nullptr;
    QString m_offeredDirection;
    QString m_secondBefore;
    bool m_baseTyped = false;
    // Set when the date box is first left and not cleared again while the form is open.
    bool m_monthIsSet = false;
};

} // namespace

// Registered under bizp, the same name that the window carries as its object name.
void addVoucherForm(Catalogue& catalogue)
{
    addForm<CashVoucherForm>(catalogue, "bizp");
}

} // namespace talvoro

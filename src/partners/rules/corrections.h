#pragma once

#include "framework/tables.h"
#include "rows/fejek.h"
#include "rows/folyo.h"
#include "rows/xtetel.h"

namespace talvoro {

/// Closes the small differences of invoice groups with unposted rows of the general journal.
class Corrections {
public:
    struct Pass {
        bool wanted = false;
        QString lossAccount;
        QString gainAccount;
    };

    explicit Corrections(Context& context);

    /// For invoices whose currency amounts balance while their forints do not.
    Pass exchange;
    /// For forint invoices that miss their balance by less than the tolerance.
    Pass rounding;
    Money tolerance = 5;
    Date bizkelt;

    [[nodiscard]] bool checkDate() const;
    /// Each wanted pass is one voucher, and says what it has written.
    bool run();

private:
    struct Group;
    struct Kind;

    bool run(const Pass& pass, const Kind& kind);
    std::vector<Group> groupsOf(const Kind& kind) const;
    Xtetel rowFor(const Group& group, const Pass& pass) const;

    Context& m_context;
    TableOf<Folyo> m_folyo = nuse<Folyo>(m_context);
    TableOf<Xtetel> m_xtetel = nuse<Xtetel>(m_context);
    TableOf<Fejek> m_fejek = nuse<Fejek>(m_context);
};

} // namespace talvoro

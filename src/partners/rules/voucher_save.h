#pragma once

#include "partners/rules/voucher.h"

namespace talvoro {

/// Why a voucher cannot be stored, and where the user can mend it.
struct Refusal {
    QString message;
    QString field;
    int line = 0;
};

std::optional<Refusal> checkVoucher(const Voucher& voucher);

/// Numbers, stores and posts a voucher that has passed `checkVoucher`, all in one `Change`; then tells the user
/// what follows from it. After a failure, which is shown, every table is as it was.
[[nodiscard]] bool saveVoucher(const Voucher& voucher);

} // namespace talvoro

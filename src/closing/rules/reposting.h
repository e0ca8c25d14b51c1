#pragma once

namespace talvoro {

class Context;

/// Takes back every posting of the business year, in one `Change`. The journals keep their rows.
void urit(Context& context);

/// Posts the unposted rows of every journal.
void ujra(Context& context);

} // namespace talvoro

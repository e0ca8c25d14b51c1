#pragma once

#include "support/context/bare_context.h"
#include "support/share/fault_share.h"

namespace talvoro::test {

/// Each is a subsystem's `add...Entries`.
using Subsystems = std::vector<std::function<void(Catalogue&)>>;

/// The user of every test office, who has the code "01" and every right.
inline const QString userName = "Próba Piroska";
inline const QString userPassword = "titok";

/// Makes `folder` a fresh installation of the source tree's data, with its firm "Könyvelő Iroda Bt." and its
/// user, who is logged in. The client "Minta Kft.", in the folder "MintaKft_", and its year are current.
/// Entries that the catalogue already has stay, and their hooks run.
void openOffice(Context& context, const QString& folder, int year = 2026);

/// A context on such an installation. A test's fixture derives from it: `Office({addLedgerEntries})`.
/// The output dialogs stay those of `BareContext`.
class Office : public BareContext {
public:
    explicit Office(const Subsystems& subsystems = {}, int year = 2026);
    /// The installation in `installation` instead of `folder`.
    Office(const Subsystems& subsystems, int year, const QString& installation);

    /// Of the business year, and of the workstation. A row that is not shipped is added, in the value's type.
    void setParameter(const QString& key, const Value& value);
    void setLocalParameter(const QString& key, const Value& value);

    /// Chooses another year of the client; one that is not there is first copied from the year template.
    void changeYear(int year);
};

/// The share that `OfficeOnShare` stands on, made before the office is opened on it.
struct OfficeShare {
    TempFolder server;
    FaultShare share{server / "iroda"};
};

/// An office whose whole installation, the program's folder with its clients, is on a file server that fails:
/// at `share.path()`, not in `folder`. Where the share cannot be mounted, the office is opened in `folder`, and
/// the test skips on `share.isMounted()`.
class OfficeOnShare : public OfficeShare, public Office {
public:
    explicit OfficeOnShare(const Subsystems& subsystems = {}, int year = 2026);
};

} // namespace talvoro::test

#pragma once

#include "support/context/bare_context.h"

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

    /// Of the business year, and of the workstation. A row that is not shipped is added, in the value's type.
    void setParameter(const QString& key, const Value& value);
    void setLocalParameter(const QString& key, const Value& value);

    /// Chooses another year of the client; one that is not there is first copied from the year template.
    void changeYear(int year);

    /// From now on the current user holds just these rights, as the users' table stores them.
    void holdRights(const QString& rights);
};

} // namespace talvoro::test

#pragma once

#include "class/a_formk.h"
#include "framework/dictionary/entry.h"
#include "rows/proba_befiz.h"
#include "rows/proba_tag.h"
#include "rows/proba_varos.h"
#include "support/forms/driver.h"

#include <gmock/gmock.h>

namespace talvoro {

std::vector<const entry::Entry*> testEntries();

namespace test {

/// A club's towns, members and their payments: a master, a table that links to it, and a child table.
class Club : public testing::Test, public BareContext {
protected:
    Club();

    /// Opens a modal form whose content `build` gives.
    void show(std::function<Item(a_form&)> build);

    TableOf<ProbaVaros> towns;
    TableOf<ProbaTag> members;
    TableOf<ProbaBefiz> payments;
    Driver ui{*this};
};

} // namespace test
} // namespace talvoro

#pragma once

#include "framework/context.h"
#include "platform/desktop/path.h"

namespace talvoro::test {

/// The year folder, where other programs leave their tables for the books. A fixture that is an `Office` gives
/// it its context: `YearFeeds(context)`.
class YearFeeds {
public:
    explicit YearFeeds(Context& context) : m_context(context) {}

    QString yearFile(const QString& name) const { return joinPath(m_context.datapath, name); }
    bool inYearFolder(const QString& name) const { return fileExists(yearFile(name)); }

    /// A table as another program leaves it in the year folder.
    template <RowStruct R>
    void feed(const QString& name, const std::vector<R>& rows)
    {
        Change change(m_context.workstation);
        change.copy(Scratch<R>(rows), yearFile(name));
        change.commit();
    }

private:
    Context& m_context;
};

} // namespace talvoro::test

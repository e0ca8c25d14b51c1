#pragma once

#include "query/rules/query_run.h"
#include "support/office/office.h"

#include <gmock/gmock.h>

namespace talvoro::test {

/// Three customers, a supplier and five posted items, with a query over the items.
struct SmallClient : testing::Test, Office {
    SmallClient();

    /// A field of the main table, or "vevo.vneve".
    int field(const QString& name);
    void choose(const QStringList& names);
    void where(const QString& name, const QString& relation, const QString& value = {},
               const QString& then = "És");
    void whereExpression(const QString& expression, const QString& then = "És");
    int computed(const QString& owner, const QString& type, const QString& expression);

    QueryResult result(const QString& tfile = {});
    /// As "cell|cell|...".
    static QStringList rowsOf(const Table& table);
    QStringList rows(const QString& tfile = {}) { return rowsOf(result(tfile).q1); }
    /// The message with which a run stops.
    QString refusal(const QString& tfile = {});

    Query query{context, "tetel", defaultFormats(context)};
};

} // namespace talvoro::test

/*
 * Implements the database target over short-lived PgConnection objects. Check, Store and Read each
 * open their own connection with the connect limit and the stop signal, run statements built
 * elsewhere, and drop the connection when they return. Store puts both inserts in one transaction.
 */
#include "DatabaseTarget.h"

#include <algorithm>

#include "PgConnection.h"
#include "RecordFile.h"
#include "SittingStatements.h"
#include "platform/text/Format.h"

namespace {
// A check query passes only for exactly one non-null row whose first cell is PostgreSQL's boolean
// text "t". No rows, a NULL or an "f" all fail.
bool IsTrue(const PgResult& result) { return result.Rows() == 1 && !result.IsNull(0, 0) && result.Text(0, 0) == "t"; }
}  // namespace

bool DatabaseTarget::IsNamed(const std::string& target) const {
    if (!IsDatabaseUri(target)) return false;
    try {
        // A target that is not a parsable URI throws ERecordError, so it names nothing.
        return uri_.SameDatabase(DatabaseUri(target));
    } catch (const ERecordError&) {
        return false;
    }
}

void DatabaseTarget::Check() {
    // The whole check has the connection's time limit, so that a server
    // that never answers is reported while the administrator waits.
    const auto deadline = std::chrono::steady_clock::now() + kConnectTimeout;
    PgConnection connection(uri_, kConnectTimeout, stop_);
    const auto left = [&] {
        // Floored at 1 ms, so that once the deadline has passed the second statement still gets a
        // positive limit instead of zero or a negative one.
        return std::max(std::chrono::milliseconds(1),
                        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    };
    const AnsiString name = FromFileSystem(uri_.WithoutPassword());
    if (!IsTrue(connection.Run(kTablesPresentStatement, {}, left())))
        throw ERecordError(Format("データベース '%s' に記録の表がありません (velquora-results init で作れます)", {name}));
    if (!IsTrue(connection.Run(kMayInsertStatement, {}, left())))
        throw ERecordError(Format("データベース '%s' の記録の表に書き込む権限がありません", {name}));
}

void DatabaseTarget::Store(std::span<const RecordedSitting> sittings) {
    PgConnection connection(uri_, kConnectTimeout, stop_);
    connection.Run("BEGIN", {}, kStatementTimeout);
    connection.Run(InsertSittingsStatement().c_str(), InsertSittingsParameters(sittings), kStatementTimeout);
    connection.Run(InsertAnswersStatement().c_str(), InsertAnswersParameters(sittings), kStatementTimeout);
    // A connection lost here leaves the outcome unknown; the rows stay in
    // the outbox and the next send settles it.
    connection.Run("COMMIT", {}, kStatementTimeout);
}

std::vector<RecordedSitting> DatabaseTarget::Read(const std::optional<std::string>& testCode) const {
    PgConnection connection(uri_, kConnectTimeout, stop_);
    std::vector<std::optional<std::string>> parameters;
    if (testCode) parameters.emplace_back(*testCode);
    const PgResult result =
        connection.Run(SelectSittingsStatement(testCode.has_value()).c_str(), parameters, std::chrono::minutes(5));
    std::vector<RecordedSitting> sittings;
    for (int row = 0; row < result.Rows(); ++row) {
        // Columns 0 and 1 are the sitting's key and host. Every further column is a record cell,
        // and a NULL in one is read as an empty cell.
        RecordedSitting sitting{result.Text(row, 0), result.Text(row, 1), {}};
        for (int column = 2; column < result.Columns(); ++column)
            sitting.cells.push_back(result.IsNull(row, column) ? std::string() : result.Text(row, column));
        sittings.push_back(std::move(sitting));
    }
    return sittings;
}

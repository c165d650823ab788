#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DatabaseUri.h"
#include "StopSignal.h"

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

// A statement's result rows.
class PgResult {
public:
    explicit PgResult(PGresult* result);
    int Rows() const;
    int Columns() const;
    bool IsNull(int row, int column) const;
    std::string Text(int row, int column) const;

private:
    std::unique_ptr<PGresult, void (*)(PGresult*)> result_;
};

// One connection to a database, driven without blocking so that every
// step has a time limit and a stop signal can end it at once: a server
// that accepts a connection and never answers costs its time limit and no
// more. Errors are ERecordError naming the database without its password.
class PgConnection {
public:
    using Duration = std::chrono::milliseconds;

    // Connects and logs in within timeout. stop may be null.
    PgConnection(const DatabaseUri& uri, Duration timeout, const StopSignal* stop);
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs one statement with its parameters, sent apart from its text
    // (none for NULL), and waits at most timeout for its result.
    PgResult Run(const char* sql, const std::vector<std::optional<std::string>>& parameters, Duration timeout);
    // Runs a script of this program's own statements, without parameters.
    void RunScript(const char* sql, Duration timeout);

private:
    using Deadline = std::chrono::steady_clock::time_point;
    [[noreturn]] void Fail(std::string_view utf8Template, const std::string& reason) const;
    // Sends what is queued and waits for the statement's results.
    PgResult Result(Deadline deadline);
    void Wait(bool forWriting, Deadline deadline, const char* during) const;

    const DatabaseUri& uri_;
    const StopSignal* stop_;
    // Closed however the constructor or a statement ends.
    std::unique_ptr<PGconn, void (*)(PGconn*)> owned_;
    PGconn* connection_ = nullptr;
};

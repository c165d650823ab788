/*
 * Wraps one libpq connection driven in nonblocking mode. The constructor starts the connection and
 * polls it step by step, and Wait sleeps on the socket or the stop signal until a deadline. Run
 * and RunScript queue a statement, and Result flushes it and gathers its results under the same
 * kind of deadline. Every failure goes through Fail, which throws ERecordError naming the URI
 * without its password. PgResult owns one PGresult and clears it when destroyed.
 */
#include "PgConnection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>

#include "RecordFile.h"
#include "platform/text/Format.h"

namespace {
// libpq's own waits are given limits too, for the parts of a connection
// it runs itself (the TCP handshake to each address); the keepalives and
// the TCP user timeout notice a network that went away while a statement
// runs, and the fallback name tells the administrator who is connected.
constexpr const char* kSettings[][2] = {
    {"connect_timeout", "5"},    {"keepalives", "1"},        {"keepalives_idle", "5"},
    {"keepalives_interval", "2"}, {"keepalives_count", "2"}, {"tcp_user_timeout", "5000"},
    {"client_encoding", "UTF8"}, {"fallback_application_name", "velquora"},
};
}  // namespace

PgResult::PgResult(PGresult* result) : result_(result, &PQclear) {}
int PgResult::Rows() const { return PQntuples(result_.get()); }
int PgResult::Columns() const { return PQnfields(result_.get()); }
bool PgResult::IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
std::string PgResult::Text(int row, int column) const {
    return std::string(PQgetvalue(result_.get(), row, column), static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
}

PgConnection::PgConnection(const DatabaseUri& uri, Duration timeout, const StopSignal* stop)
    : uri_(uri), stop_(stop), owned_(nullptr, &PQfinish) {
    // One deadline covers every step of the handshake, so repeated polling rounds cannot add up to
    // more than timeout.
    const Deadline deadline = std::chrono::steady_clock::now() + timeout;
    // The URI comes first and is expanded; the settings after it win.
    std::vector<const char*> keywords = {"dbname"}, values = {uri.ForConnecting().c_str()};
    for (const auto& setting : kSettings) {
        keywords.push_back(setting[0]);
        values.push_back(setting[1]);
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    // The last argument 1 makes libpq read the dbname value as a full connection string or URI
    // rather than a bare name.
    owned_.reset(PQconnectStartParams(keywords.data(), values.data(), 1));
    connection_ = owned_.get();
    if (!connection_) Fail("データベース '%s' に接続できません: %s", "メモリが足りません");
    if (PQstatus(connection_) == CONNECTION_BAD) Fail("データベース '%s' に接続できません: %s", LibpqMessage(PQerrorMessage(connection_)));
    // Polling starts in the writing state, as libpq expects right after a connection start. Each
    // round waits for the direction the previous poll asked for, until libpq reports OK or FAILED.
    PostgresPollingStatusType status = PGRES_POLLING_WRITING;
    while (status != PGRES_POLLING_OK) {
        if (status == PGRES_POLLING_FAILED) Fail("データベース '%s' に接続できません: %s", LibpqMessage(PQerrorMessage(connection_)));
        Wait(status == PGRES_POLLING_WRITING, deadline, "接続");
        status = PQconnectPoll(connection_);
    }
    // The server's notices ("table exists, skipping") are not the user's business.
    PQsetNoticeProcessor(connection_, [](void*, const char*) {}, nullptr);
    // In nonblocking mode, sending and flushing return instead of blocking, so Result can bound
    // each wait with its deadline.
    if (PQsetnonblocking(connection_, 1) != 0) Fail("データベース '%s' に接続できません: %s", LibpqMessage(PQerrorMessage(connection_)));
}

void PgConnection::Fail(std::string_view utf8Template, const std::string& reason) const {
    throw ERecordError(Format(utf8Template, {FromFileSystem(uri_.WithoutPassword()), FromFileSystem(reason)}));
}

void PgConnection::Wait(bool forWriting, Deadline deadline, const char* during) const {
    // The second slot is the stop signal. Without one its descriptor is -1, which poll ignores, so
    // only the socket can wake it.
    pollfd descriptors[2] = {{PQsocket(connection_), static_cast<short>(forWriting ? POLLOUT : POLLIN), 0},
                             {stop_ ? stop_->Descriptor() : -1, POLLIN, 0}};
    while (true) {
        // The time left is recomputed each round, so a poll interrupted by a signal resumes with
        // less time, not the full amount again.
        const auto left = std::chrono::duration_cast<Duration>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) Fail("データベース '%s' から応答がありません (%s)", during);
        const int ready = poll(descriptors, 2, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) Fail("データベース '%s' を待てません: %s", during);
        // The stop signal is checked before readiness, so a raised stop wins even when the socket
        // became ready in the same poll.
        if (descriptors[1].revents != 0) Fail("データベース '%s' への送信をやめました (%s)", during);
        if (ready > 0) return;
    }
}

PgResult PgConnection::Run(const char* sql, const std::vector<std::optional<std::string>>& parameters, Duration timeout) {
    const Deadline deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<const char*> values;
    // A missing parameter becomes a null pointer, which libpq sends as SQL NULL.
    for (const std::optional<std::string>& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
    if (!PQsendQueryParams(connection_, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0))
        Fail("データベース '%s' に送れません: %s", LibpqMessage(PQerrorMessage(connection_)));
    return Result(deadline);
}

void PgConnection::RunScript(const char* sql, Duration timeout) {
    const Deadline deadline = std::chrono::steady_clock::now() + timeout;
    if (!PQsendQuery(connection_, sql)) Fail("データベース '%s' に送れません: %s", LibpqMessage(PQerrorMessage(connection_)));
    Result(deadline);
}

PgResult PgConnection::Result(Deadline deadline) {
    int flushed;
    // PQflush returns 1 while queued bytes remain. Input is consumed between waits, so a server
    // that answers before it has read everything does not stall the send.
    while ((flushed = PQflush(connection_)) == 1) {
        Wait(true, deadline, "送信");
        if (!PQconsumeInput(connection_)) Fail("データベース '%s' に送れません: %s", LibpqMessage(PQerrorMessage(connection_)));
    }
    if (flushed < 0) Fail("データベース '%s' に送れません: %s", LibpqMessage(PQerrorMessage(connection_)));
    // The last result is the statement's; an error among them wins.
    std::optional<PgResult> last;
    std::string error;
    while (true) {
        while (PQisBusy(connection_)) {
            Wait(false, deadline, "応答待ち");
            if (!PQconsumeInput(connection_)) Fail("データベース '%s' との接続が切れました: %s", LibpqMessage(PQerrorMessage(connection_)));
        }
        PGresult* result = PQgetResult(connection_);
        if (!result) break;
        const ExecStatusType status = PQresultStatus(result);
        // Only the first failing result's message is kept, but every result is still read, so the
        // connection is idle again for the next statement.
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && error.empty())
            error = LibpqMessage(PQresultErrorMessage(result));
        // Each new result replaces the previous one, whose PgResult destructor clears it.
        last.emplace(result);
    }
    if (!error.empty()) Fail("データベース '%s' が記録を受け付けません: %s", error);
    // No result at all means the connection returned nothing for the statement, which is reported
    // with the connection's own message.
    if (!last) Fail("データベース '%s' から結果が返りません: %s", LibpqMessage(PQerrorMessage(connection_)));
    return std::move(*last);
}

#include "DatabaseFixture.h"

#include <sys/wait.h>

#include <cstdlib>

#include "platform/text/CodePage.h"
#include "record/SittingIdentity.h"

std::unique_ptr<PostgresServer> DatabaseTest::server_;

void DatabaseTest::SetUpTestSuite() {
    if (!PostgresServer::Available()) return;
    server_ = std::make_unique<PostgresServer>();
    server_->Start();
    server_->Psql("postgres",
                  "CREATE ROLE seat LOGIN; CREATE ROLE reader LOGIN; CREATE ROLE staff LOGIN PASSWORD 'staff-secret'");
}

void DatabaseTest::TearDownTestSuite() { server_.reset(); }

void DatabaseTest::SetUp() {
    if (!server_) GTEST_SKIP() << "Debian's postgresql package is not installed (scripts/install-deps installs it)";
    Server().Start();
    database_ = "t_" + NewSittingId().substr(0, 8);
    Server().Psql("postgres", "CREATE DATABASE " + database_);
    const CommandRun init = RunProgram(VELQUORA_RESULTS_TOOL, "init " + ShellQuoted(Server().SocketUri(database_)));
    ASSERT_EQ(init.exitCode, 0) << init.err;
    // What the README gives an insert-only role.
    Server().Psql(database_,
                  "GRANT INSERT ON velquora_sittings, velquora_answers TO seat, staff;"
                  "GRANT SELECT (sitting_id) ON velquora_sittings TO seat, staff;"
                  "GRANT SELECT (sitting_id, position) ON velquora_answers TO seat, staff;"
                  "GRANT SELECT ON velquora_sittings TO reader");
    setenv("XDG_STATE_HOME", folder_.Path().c_str(), 1);
}

void DatabaseTest::TearDown() { unsetenv("XDG_STATE_HOME"); }

std::filesystem::path DatabaseTest::OutboxFolder() const { return folder_.Path() / "velquora" / "outbox"; }

std::size_t DatabaseTest::OutboxFiles() const {
    std::size_t files = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(OutboxFolder(), error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".csv") ++files;
    return files;
}

std::string DatabaseTest::Count(const std::string& table) const {
    std::string count = Server().Psql(database_, "SELECT count(*) FROM " + table);
    while (!count.empty() && count.back() == '\n') count.pop_back();
    return count;
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

CommandRun RunProgram(const std::string& program, const std::string& arguments) {
    const TestFolder streams;
    const std::string command = program + " " + arguments + " >'" + (streams.Path() / "out").string() + "' 2>'" +
                                (streams.Path() / "err").string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, streams.Read("out"), streams.Read("err")};
}

Sitting ExampleSitting(const std::string& name, const std::string& comment) {
    const auto shiftJis = [](const std::string& utf8) {
        std::string bytes;
        EXPECT_TRUE(Utf8ToShiftJis(utf8, bytes)) << utf8;
        return AnsiString(bytes);
    };
    Sitting sitting;
    sitting.sittingId = NewSittingId();
    sitting.host = "seat-07";
    sitting.began = std::chrono::system_clock::from_time_t(1797475009);
    sitting.ended = std::chrono::system_clock::from_time_t(1797475069);
    sitting.code = "sample";
    sitting.name = shiftJis(name);
    sitting.seed = 4294967295u;
    sitting.end = SittingEnd::Completed;
    sitting.categories = {{shiftJis("論理力"), 2, 3, 66}, {shiftJis("記憶力"), 0, 0, std::nullopt}};
    sitting.band = 1;
    sitting.comment = shiftJis(comment);
    sitting.questions = {{7, 0, 2345}, {12, QuestionOutcome::kTimeOut, 5003}, {1, 2, 870}};
    return sitting;
}

// Sittings stored in a real PostgreSQL server: the checks before a test,
// the outbox when the server is gone, and never a sitting twice.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <vector>

#include "DatabaseFixture.h"
#include "LossyProxy.h"
#include "record/FileTarget.h"
#include "record/Outbox.h"
#include "record/RecordFile.h"
#include "record/RecordRow.h"
#include "record/RecordedSitting.h"
#include "record/SittingRecorder.h"

namespace {
Outbox TestOutbox() { return Outbox(Outbox::DefaultFolder()); }

// Sends what waits in the outbox for that database, as the program does
// once its evaluation is shown, and expects nothing left waiting.
void SendEverythingWaiting(const std::string& uri) {
    SittingRecorder recorder(uri, TestOutbox());
    recorder.StartSending();
    EXPECT_EQ(recorder.FinishSending(std::chrono::seconds(20)).waiting, 0u);
}

// A loopback port that takes connections into its backlog and never
// answers them: a server that hangs.
class SilentListener {
public:
    SilentListener() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(fd_, 16), 0);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { close(fd_); }
    int Port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

std::string Refusal(const std::string& uri) {
    try {
        SittingRecorder recorder(uri, TestOutbox());
    } catch (const ERecordError& error) {
        return std::string(error.Message().View());
    }
    return "";
}
}  // namespace

TEST_F(DatabaseTest, InitTwiceChangesNothing) {
    Server().Psql(Database(), "INSERT INTO velquora_sittings (sitting_id, host, began, ended, test_code, test_name, seed, "
                              "ending, category1, category2, category3, comment, groups, answers, milliseconds) VALUES "
                              "(gen_random_uuid(), 'h', 'b', 'e', 'c', 'n', 1, '完了', '', '', '', '', '', '', '')");
    const CommandRun again = RunProgram(VELQUORA_RESULTS_TOOL, "init " + ShellQuoted(Server().SocketUri(Database())));
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(Count("velquora_sittings"), "1");
}

TEST_F(DatabaseTest, EachRefusalBeforeTheTestNamesItsReasonAndNeverThePassword) {
    Server().Psql("postgres", "CREATE DATABASE " + Database() + "_bare");
    const SilentListener silent;
    struct Case {
        const char* what;
        std::string uri;
        const char* reason;
    };
    const Case cases[] = {
        {"a URI libpq cannot parse", "postgresql://staff:staff-secret@[::1/x", "URI を読めません"},
        {"no server", Server().TcpUri(Database(), "staff:staff-secret", 1), "接続できません"},
        {"a server that never answers", Server().TcpUri(Database(), "staff:staff-secret", silent.Port()), "応答がありません"},
        {"a failed login", Server().TcpUri(Database(), "staff:wrong-secret"), "接続できません"},
        {"no tables", Server().SocketUri(Database() + "_bare", "seat"), "記録の表がありません"},
        {"no right to insert", Server().SocketUri(Database(), "reader"), "書き込む権限がありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto started = std::chrono::steady_clock::now();
        const std::string message = ShiftJisToUtf8(Refusal(c.uri));
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(message.find("secret"), std::string::npos) << message;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(7));
    }
    EXPECT_EQ(Refusal(Server().TcpUri(Database(), "staff:staff-secret")), "");
    EXPECT_EQ(OutboxFiles(), 0u);
}

TEST_F(DatabaseTest, ASittingWaitsWhileTheServerIsGoneAndIsStoredOnceAfter) {
    SittingRecorder recorder(SeatUri(), TestOutbox());
    Server().Stop();
    recorder.Keep(ExampleSitting("テスト", "コメント"));
    EXPECT_EQ(OutboxFiles(), 1u);
    recorder.StartSending();
    const SendOutcome failed = recorder.FinishSending(std::chrono::seconds(20));
    EXPECT_EQ(failed.sent, 0u);
    EXPECT_EQ(failed.waiting, 1u);
    EXPECT_EQ(OutboxFiles(), 1u);
    // The outbox names the database, not the user's password; send finds it.
    const CommandRun waiting = RunProgram(VELQUORA_RESULTS_TOOL, "send");
    EXPECT_EQ(waiting.exitCode, 1);
    EXPECT_NE(waiting.out.find("送信待ちのままです: 1 件"), std::string::npos) << waiting.out;

    Server().Start();
    const CommandRun sent = RunProgram(VELQUORA_RESULTS_TOOL, "send");
    EXPECT_EQ(sent.exitCode, 0) << sent.err;
    EXPECT_NE(sent.out.find("送りました: 1 件"), std::string::npos) << sent.out;
    EXPECT_EQ(OutboxFiles(), 0u);
    EXPECT_EQ(Count("velquora_sittings"), "1");
    EXPECT_EQ(Count("velquora_answers"), "3");
    EXPECT_EQ(RunProgram(VELQUORA_RESULTS_TOOL, "send").exitCode, 0);
}

TEST_F(DatabaseTest, AReplyLostAfterTheCommitLeavesTheRowAndTheRetryStoresNothingTwice) {
    const std::filesystem::path passwords = folder_.Path() / "pgpass";
    std::ofstream(passwords) << "127.0.0.1:*:*:staff:staff-secret\n";
    std::filesystem::permissions(passwords, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    setenv("PGPASSFILE", passwords.c_str(), 1);
    LossyProxy proxy(Server().Port());
    {
        SittingRecorder recorder(Server().TcpUri(Database(), "staff", proxy.Port()), TestOutbox());
        recorder.Keep(ExampleSitting("テスト", "コメント"));
        proxy.CutAfterCommit();
        recorder.StartSending();
        const SendOutcome lost = recorder.FinishSending(std::chrono::seconds(20));
        EXPECT_EQ(lost.waiting, 1u) << "the commit's outcome was unknown";
    }
    EXPECT_EQ(Count("velquora_sittings"), "1") << "the server committed";
    EXPECT_EQ(OutboxFiles(), 1u);
    // A dry run whose reply is lost says so and still succeeds.
    proxy.CutAfterCommit();
    const CommandRun dryRun =
        RunProgram(VELQUORA_CHECK_TOOL, "sample --dir " + ShellQuoted(VELQUORA_SAMPLES) + " --dry-run 1,2,3,t,1,2,3,t,1,2 --record " +
                                            ShellQuoted(Server().TcpUri(Database(), "staff", proxy.Port())));
    EXPECT_EQ(dryRun.exitCode, 0) << dryRun.err;
    EXPECT_NE(dryRun.err.find("送信待ちの記録に残してあります"), std::string::npos) << dryRun.err;
    EXPECT_EQ(Count("velquora_sittings"), "2");
    EXPECT_EQ(OutboxFiles(), 2u);

    const CommandRun sent = RunProgram(VELQUORA_RESULTS_TOOL, "send");
    EXPECT_EQ(sent.exitCode, 0) << sent.err;
    EXPECT_EQ(OutboxFiles(), 0u);
    EXPECT_EQ(Count("velquora_sittings"), "2");
    EXPECT_EQ(Count("velquora_answers"), "13");
    unsetenv("PGPASSFILE");
}

TEST_F(DatabaseTest, TextsWithQuotesSemicolonsBackslashesAndDollarsComeBackByteForByte) {
    const Sitting sitting =
        ExampleSitting("テスト'); DROP TABLE velquora_sittings; --", "a \"quote\", a back\\slash, $$dollar$$ and\r\na break");
    SittingRecorder(SeatUri(), TestOutbox()).Keep(sitting);
    SendEverythingWaiting(SeatUri());
    const std::string file = (folder_.Path() / "record.csv").string();
    FileTarget(file).Store(std::vector<RecordedSitting>{Recorded(sitting)});

    const std::string fromDatabase = (folder_.Path() / "from-database.csv").string();
    const std::string fromFile = (folder_.Path() / "from-file.csv").string();
    const CommandRun database = RunProgram(VELQUORA_RESULTS_TOOL, "export " + ShellQuoted(Server().SocketUri(Database())) +
                                                                      " --csv " + ShellQuoted(fromDatabase));
    ASSERT_EQ(database.exitCode, 0) << database.err;
    ASSERT_EQ(RunProgram(VELQUORA_RESULTS_TOOL, "export " + ShellQuoted(file) + " --csv " + ShellQuoted(fromFile)).exitCode, 0);
    EXPECT_EQ(folder_.Read("from-database.csv"), RecordHeader() + RecordRow(sitting));
    EXPECT_EQ(folder_.Read("from-file.csv"), folder_.Read("from-database.csv"));
    EXPECT_EQ(folder_.Read("record.csv"), folder_.Read("from-database.csv"));
}

// Texts a spreadsheet would run (CWE-1236), from the test and from the
// command line: each cell is guarded once in the record, and once again,
// never twice, in an export of the record or of the database.
TEST_F(DatabaseTest, FormulaCellsAreGuardedOnceThroughEveryExport) {
    Sitting sitting = ExampleSitting("=HYPERLINK(\"http://x\";\"y\")", "@SUM(1+1)\tsplit;here");
    sitting.code = "-cmd";
    sitting.categories[0].name = AnsiString("'+quoted");
    SittingRecorder(SeatUri(), TestOutbox()).Keep(sitting);
    SendEverythingWaiting(SeatUri());
    const std::string file = (folder_.Path() / "record.csv").string();
    FileTarget(file).Store(std::vector<RecordedSitting>{Recorded(sitting)});
    const std::string row = RecordRow(sitting);
    for (const char* guarded : {",'-cmd,", ",\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\",", ",\"'@SUM(1+1)\tsplit;here\",", ",''+quoted,"})
        EXPECT_NE(row.find(guarded), std::string::npos) << guarded << " in " << row;

    const std::string fromDatabase = (folder_.Path() / "from-database.csv").string();
    const std::string fromFile = (folder_.Path() / "from-file.csv").string();
    ASSERT_EQ(RunProgram(VELQUORA_RESULTS_TOOL, "export " + ShellQuoted(Server().SocketUri(Database())) + " --csv " +
                                                    ShellQuoted(fromDatabase)).exitCode, 0);
    ASSERT_EQ(RunProgram(VELQUORA_RESULTS_TOOL, "export " + ShellQuoted(file) + " --csv " + ShellQuoted(fromFile)).exitCode, 0);
    EXPECT_EQ(folder_.Read("record.csv"), RecordHeader() + row);
    EXPECT_EQ(folder_.Read("from-file.csv"), RecordHeader() + row);
    EXPECT_EQ(folder_.Read("from-database.csv"), RecordHeader() + row);
}

TEST_F(DatabaseTest, ExtraTimeIsStoredAsAnIntegerOrNullAndExportedAsTheFileHasIt) {
    const std::vector<std::optional<int>> percents = {std::nullopt, 0, 150, 400};
    std::string expected = RecordHeader();
    for (std::size_t i = 0; i < percents.size(); ++i) {
        Sitting sitting = ExampleSitting("テスト", "コメント");
        sitting.began += std::chrono::seconds(i);  // the export's order
        sitting.extraTimePercent = percents[i];
        SittingRecorder(SeatUri(), TestOutbox()).Keep(sitting);
        expected += RecordRow(sitting);
    }
    SendEverythingWaiting(SeatUri());
    EXPECT_EQ(Server().Psql(Database(), "SELECT coalesce(extra_time::text, 'NULL') || ':' || pg_typeof(extra_time) "
                                        "FROM velquora_sittings ORDER BY began"),
              "NULL:integer\n0:integer\n150:integer\n400:integer\n");
    const std::string exported = (folder_.Path() / "exported.csv").string();
    const CommandRun run = RunProgram(VELQUORA_RESULTS_TOOL, "export " + ShellQuoted(Server().SocketUri(Database())) +
                                                                 " --csv " + ShellQuoted(exported));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(folder_.Read("exported.csv"), expected);
    EXPECT_NE(expected.find(",400\r\n"), std::string::npos);
}

TEST_F(DatabaseTest, InitGivesADatabaseFromBeforeExtraTimeItsColumn) {
    Server().Psql(Database(), "ALTER TABLE velquora_sittings DROP COLUMN extra_time");
    const CommandRun again = RunProgram(VELQUORA_RESULTS_TOOL, "init " + ShellQuoted(Server().SocketUri(Database())));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Server().Psql(Database(), "SELECT data_type FROM information_schema.columns "
                                        "WHERE table_name = 'velquora_sittings' AND column_name = 'extra_time'"),
              "integer\n");
}

TEST_F(DatabaseTest, DryRunsRecordingAtOnceStoreEachSittingOnce) {
    constexpr int kRuns = 23;
    std::string script;
    for (int run = 0; run < kRuns; ++run)
        script += std::string(VELQUORA_CHECK_TOOL) + " sample --dir " + ShellQuoted(VELQUORA_SAMPLES) +
                  " --dry-run 1,2,3,t,1,2,3,t,1,2 --record " + ShellQuoted(SeatUri()) + " >/dev/null 2>>" +
                  ShellQuoted((folder_.Path() / "errors").string()) + " &\n";
    script += "wait\n";
    ASSERT_EQ(std::system(script.c_str()), 0);
    EXPECT_EQ(folder_.Read("errors"), "");
    EXPECT_EQ(Count("velquora_sittings"), std::to_string(kRuns));
    EXPECT_EQ(Server().Psql(Database(), "SELECT count(DISTINCT sitting_id) FROM velquora_answers"), std::to_string(kRuns) + "\n");
    EXPECT_EQ(Count("velquora_answers"), std::to_string(kRuns * 10));
    EXPECT_EQ(OutboxFiles(), 0u);
}

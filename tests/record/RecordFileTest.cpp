#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/text/CodePage.h"
#include "record/RecordFile.h"
#include "record/RecordRow.h"
#include "tests/platform/db/TempFolder.h"

namespace {
std::string Utf8Message(const Exception& error) { return ShiftJisToUtf8(error.Message().View()); }

const std::string kRow = "a,b\r\n";

// The same row whatever the file's columns.
std::function<std::string(RecordLayout)> Row(std::string row) {
    return [row](RecordLayout) { return row; };
}

class Record : public testing::Test {
protected:
    TempFolder folder;
    std::string Path(const char* name) const { return (folder.Path() / name).string(); }
};

TEST_F(Record, ANewFileIsCreatedAtOnceAndGetsItsHeaderWithTheFirstRow) {
    const RecordFile record(Path("new.csv"));
    EXPECT_EQ(folder.Read("new.csv"), "");
    record.Append(Row(kRow));
    record.Append(Row("c\r\n"));
    EXPECT_EQ(folder.Read("new.csv"), RecordHeader() + kRow + "c\r\n");
}

TEST_F(Record, AnEmptyFileIsARecordWithoutRows) {
    RecordFile(folder.Write("empty.csv", "").string()).Append(Row(kRow));
    EXPECT_EQ(folder.Read("empty.csv"), RecordHeader() + kRow);
}

TEST_F(Record, RowsGoAfterTheRowsOfEarlierRuns) {
    RecordFile(folder.Write("old.csv", RecordHeader() + "old\r\n").string()).Append(Row(kRow));
    EXPECT_EQ(folder.Read("old.csv"), RecordHeader() + "old\r\n" + kRow);
}

TEST_F(Record, ARelativePathIsTakenFromTheCurrentDirectory) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    RecordFile("here.csv").Append(Row(kRow));
    std::filesystem::current_path(before);
    EXPECT_EQ(folder.Read("here.csv"), RecordHeader() + kRow);
}

TEST_F(Record, FilesThatCannotTakeRowsAreRefusedWithTheirReason) {
    std::filesystem::create_directory(folder.Path() / "folder");
    mkfifo(Path("fifo").c_str(), 0600);
    folder.Write("other.csv", "\xEF\xBB\xBF" "name,score\r\nx,1\r\n");
    folder.Write("short.csv", RecordHeader().substr(0, 20));
    folder.Write("no-mark.csv", RecordHeader().substr(3) + kRow);
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"missing/record.csv", "を開けません: そのようなファイルやフォルダはありません"},
        {"folder", "を開けません: フォルダです"},
        {"fifo", "はふつうのファイルではありません"},
        {"other.csv", "は結果の記録ではない"},
        {"short.csv", "は結果の記録ではない"},
        {"no-mark.csv", "は結果の記録ではない"},
    };
    for (const Case& c : cases) {
        try {
            RecordFile record(Path(c.name));
            ADD_FAILURE() << c.name << " was taken";
        } catch (const ERecordError& error) {
            const std::string message = Utf8Message(error);
            EXPECT_NE(message.find(Path(c.name)), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
    EXPECT_EQ(folder.Read("other.csv"), "\xEF\xBB\xBF" "name,score\r\nx,1\r\n");
}

// The first taker's file on a shared folder, as a later taker meets it.
// Root may open any file, so a root run tries it as nobody.
TEST_F(Record, AFileWithoutPermissionIsRefusedSayingSo) {
    const std::string path = folder.Write("locked.csv", "").string();
    chmod(path.c_str(), 0444);
    int refusal[2];
    ASSERT_EQ(pipe(refusal), 0);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
        std::string message;
        try {
            RecordFile record(path);
        } catch (const ERecordError& error) {
            message = Utf8Message(error);
        }
        [[maybe_unused]] const ssize_t written = write(refusal[1], message.data(), message.size());
        _exit(0);
    }
    close(refusal[1]);
    std::string message;
    char bytes[512];
    for (ssize_t got; (got = read(refusal[0], bytes, sizeof bytes)) > 0;) message.append(bytes, static_cast<std::size_t>(got));
    close(refusal[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(message.find("に書き込む権限がありません"), std::string::npos) << message;
}

// A file checked at the start may be replaced before the row comes.
TEST_F(Record, AFileThatStoppedBeingARecordTakesNoRow) {
    const std::string path = Path("changed.csv");
    const RecordFile record(path);
    folder.Write("changed.csv", "something else\r\n");
    EXPECT_THROW(record.Append(Row(kRow)), ERecordError);
    EXPECT_EQ(folder.Read("changed.csv"), "something else\r\n");
}

// A writer killed in the middle of its row, a crash, or another tool can
// leave the file without a final CRLF. Nothing of it is removed: the next
// row starts on a line of its own after it.
TEST_F(Record, WhateverEndsTheFileIsKeptAndTheNextRowStartsOnALineOfItsOwn) {
    const std::string whole = RecordHeader() + "one\r\n";
    const struct {
        const char* what;
        std::string tail;
    } cases[] = {
        {"a whole row without its CRLF", "a,b"},
        {"a row cut after its CR", "a,b\r"},
        {"five rows another tool ended with LF", "1\n2\n3\n4\n5\n"},
        {"an open quote", "\"a,\nb"},
        {"NUL bytes of a crash", std::string(5, '\0')},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Write("torn.csv", whole + c.tail).string();
        RecordFile(path).Append(Row(kRow));
        EXPECT_EQ(folder.Read("torn.csv"), whole + c.tail + "\r\n" + kRow) << c.what;
    }
}

// Only the last two bytes are looked at: a large tail without a CRLF (here
// a sparse gigabyte) is neither scanned nor cut.
TEST_F(Record, ALargeTailIsKeptWhole) {
    const std::string path = folder.Write("large.csv", RecordHeader() + "one\r\n").string();
    const auto tail = static_cast<std::uintmax_t>(1) << 30;
    std::filesystem::resize_file(path, std::filesystem::file_size(path) + tail);
    const std::uintmax_t before = std::filesystem::file_size(path);
    RecordFile(path).Append(Row(kRow));
    EXPECT_EQ(std::filesystem::file_size(path), before + 2 + kRow.size());
}

// A write that stops part way (here at the largest file the process may
// write) takes its part back: the file keeps only whole rows.
TEST_F(Record, ARowThatCannotBeWrittenWholeLeavesNoPart) {
    const std::string path = folder.Write("full.csv", RecordHeader() + "one\r\n").string();
    const auto limit = static_cast<rlim_t>(std::filesystem::file_size(path) + 10);
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        try {
            RecordFile(path).Append(Row(std::string(100, 'y') + "\r\n"));
        } catch (const ERecordError& error) {
            _exit(Utf8Message(error).find("書き切れません") == std::string::npos ? 3 : 0);
        }
        _exit(4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(folder.Read("full.csv"), RecordHeader() + "one\r\n");
}

// Each row is one write under the file's lock, so the rows of several
// programs writing at once never mix.
TEST_F(Record, ProgramsWritingAtOnceInterleaveWholeRows) {
    constexpr int kWriters = 4, kRows = 50;
    const std::string path = Path("shared.csv");
    RecordFile record(path);
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = fork();
        if (child == 0) {
            // Rows longer than a page, so that one may straddle a page boundary.
            const std::string row = std::string(5000, static_cast<char>('a' + w)) + "\r\n";
            try {
                for (int r = 0; r < kRows; ++r) record.Append(Row(row));
            } catch (const Exception&) {
                _exit(1);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string contents = folder.Read("shared.csv");
    ASSERT_EQ(contents.substr(0, RecordHeader().size()), RecordHeader());
    std::istringstream rows(contents.substr(RecordHeader().size()));
    int count[kWriters] = {};
    for (std::string line; std::getline(rows, line);) {
        ASSERT_EQ(line.size(), 5001u);
        ASSERT_EQ(line.back(), '\r');
        const char writer = line[0];
        ASSERT_EQ(line.find_first_not_of(writer), 5000u) << "a row of mixed writers";
        ++count[writer - 'a'];
    }
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(count[w], kRows) << w;
}
}  // namespace

/*
 * Keeps one CSV file per sitting, named by the sitting's key. Put writes a temporary file, flushes
 * it, renames it into place and flushes the folder. Waiting reads finished files in name order by
 * their headings and collects unreadable ones as messages. Remove unlinks entries and flushes the
 * folder once.
 */
#include "Outbox.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "RecordColumns.h"
#include "RecordCsv.h"
#include "RecordFile.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"

namespace {
constexpr const char* kTargetHeading = "宛先";
constexpr const char* kIdHeading = "識別子";
constexpr const char* kHostHeading = "ホスト";
constexpr const char* kEnding = ".csv";

// Every failure names the path and gives the system's text for the error number.
[[noreturn]] void Fail(std::string_view utf8Template, const std::filesystem::path& path, int error) {
    throw ERecordError(Format(utf8Template, {FromFileSystem(path.string()), FromFileSystem(std::system_category().message(error))}));
}

std::string HomeFolder() {
    // HOME wins when it is set and non-empty, then the password database entry, then the root
    // folder.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return "/";
}

void WriteWhole(int fd, const std::string& bytes, const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried. A write that makes no progress is reported as ENOSPC,
        // since errno says nothing in that case.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) Fail("送信待ちの記録 '%s' を書けません: %s", path, written < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(written);
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("送信待ちの記録のフォルダ '%s' を開けません: %s", folder, errno);
    const int synced = fsync(fd);
    // errno is saved before close can change it. EINVAL, from a file system that cannot flush a
    // folder, is not treated as an error.
    const int error = errno;
    close(fd);
    if (synced != 0 && error != EINVAL) Fail("送信待ちの記録のフォルダ '%s' をディスクに書き出せません: %s", folder, error);
}

std::vector<std::string> Headings() {
    // This is the same order Put gives its values: target, key, host, then every record column.
    std::vector<std::string> headings = {kTargetHeading, kIdHeading, kHostHeading};
    for (const RecordColumn& column : RecordColumns()) headings.emplace_back(column.heading);
    return headings;
}

// An entry's file, read by its headings: a column this program does not
// know is an error, and a record column the file lacks (one written
// before the column existed) is empty.
OutboxEntry ReadEntry(const std::filesystem::path& file, const std::string& bytes) {
    const std::string what = file.string();
    const std::vector<CsvRecordRow> rows = ReadCsvRows(bytes, what);
    if (rows.size() != 2 || rows[0].cells.size() != rows[1].cells.size())
        throw ERecordError(Format("送信待ちの記録 '%s' は、見出しと一行の形ではありません", {FromFileSystem(what)}));
    // cells starts at the full column count, so a column the file lacks stays empty.
    OutboxEntry entry{file, "", {"", "", std::vector<std::string>(RecordColumns().size())}};
    bool haveTarget = false, haveId = false;
    for (std::size_t i = 0; i < rows[0].cells.size(); ++i) {
        const std::string& heading = rows[0].cells[i];
        const std::string& value = rows[1].cells[i];
        if (heading == kTargetHeading) {
            entry.target = value;
            haveTarget = true;
        } else if (heading == kIdHeading) {
            entry.sitting.sittingId = value;
            haveId = true;
        } else if (heading == kHostHeading) {
            entry.sitting.host = value;
        } else {
            entry.sitting.cells[RecordColumnIndex(heading)] = value;
        }
    }
    // Host may be absent, but the target and a non-empty key are required.
    if (!haveTarget || !haveId || entry.sitting.sittingId.empty())
        throw ERecordError(Format("送信待ちの記録 '%s' に宛先か識別子がありません", {FromFileSystem(what)}));
    return entry;
}
}  // namespace

std::filesystem::path Outbox::DefaultFolder() {
    // The base folder must be absolute; a relative one is to be ignored.
    const char* state = std::getenv("XDG_STATE_HOME");
    const std::filesystem::path base =
        state && *state == '/' ? std::filesystem::path(state) : std::filesystem::path(HomeFolder()) / ".local/state";
    return base / "velquora" / "outbox";
}

void Outbox::Put(const std::string& target, const RecordedSitting& sitting) const {
    std::vector<std::string> values = {target, sitting.sittingId, sitting.host};
    values.insert(values.end(), sitting.cells.begin(), sitting.cells.end());
    // The whole file's bytes are built before anything touches the disk.
    const std::string bytes = CsvRow(Headings()) + CsvRow(values);

    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) Fail("送信待ちの記録のフォルダ '%s' を作れません: %s", folder_, error.value());
    // The leading dot hides the temporary file from Waiting. The final name is the key, so a
    // second Put of the same sitting replaces its file.
    const std::filesystem::path temporary = folder_ / ("." + sitting.sittingId + ".tmp");
    const std::filesystem::path final = folder_ / (sitting.sittingId + kEnding);
    // O_NOFOLLOW makes the open fail where the temporary name is a symbolic link. Mode 0600 keeps
    // the file readable only by its owner.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) Fail("送信待ちの記録 '%s' を作れません: %s", temporary, errno);
    try {
        WriteWhole(fd, bytes, temporary);
        if (fsync(fd) != 0) Fail("送信待ちの記録 '%s' をディスクに書き出せません: %s", temporary, errno);
    } catch (...) {
        close(fd);
        unlink(temporary.c_str());
        throw;
    }
    close(fd);
    // The rename replaces any file of the same name in one step. The flush of the folder after it
    // makes the new name itself durable.
    if (rename(temporary.c_str(), final.c_str()) != 0) {
        const int renameError = errno;
        unlink(temporary.c_str());
        Fail("送信待ちの記録 '%s' を置けません: %s", final, renameError);
    }
    SyncFolder(folder_);
}

OutboxContents Outbox::Waiting() const {
    OutboxContents contents;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // An error, such as a missing folder, ends the listing instead of raising, so an absent outbox
    // reads as empty.
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(".") || !name.ends_with(kEnding)) continue;  // one being written
        files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;  // sent and removed by another program meanwhile
        std::ostringstream bytes;
        bytes << in.rdbuf();
        try {
            contents.entries.push_back(ReadEntry(file, bytes.str()));
        } catch (const ERecordError& damage) {
            // One bad file does not stop the rest. Its message is converted to UTF-8, as damaged
            // requires.
            contents.damaged.push_back(ShiftJisToUtf8(damage.Message().View()));
        }
    }
    return contents;
}

void Outbox::Remove(std::span<const OutboxEntry> entries) const {
    // Another program that sent the same entry may have removed it already.
    for (const OutboxEntry& entry : entries)
        if (unlink(entry.file.c_str()) != 0 && errno != ENOENT)
            Fail("送信済みの記録 '%s' を送信待ちから消せません: %s", entry.file, errno);
    SyncFolder(folder_);
}

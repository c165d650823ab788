#include "RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <filesystem>
#include <system_error>

#include "RecordRow.h"
#include "StopSignal.h"
#include "platform/text/Format.h"
#include "platform/text/SystemError.h"

namespace {
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);  // also releases the lock
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void Fail(std::string_view utf8Template, const std::string& path, const AnsiString& reason = AnsiString()) {
    throw ERecordError(Format(utf8Template, {FromFileSystem(path), reason}));
}

// The system's text for the failure, in Japanese as the other messages are.
AnsiString Reason(int error) { return SystemErrorText(std::error_code(error, std::generic_category())); }

// Opens the file for reading and appending; O_NONBLOCK so that a FIFO
// given by mistake cannot stop the program before it is refused.
int OpenRecord(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM))
        Fail("結果を記録するファイル '%s' に書き込む権限がありません。"
             "何人もで使うファイルは前もって作り、使う人みんなのグループに書き込みを許してください",
             path);
    if (fd < 0) Fail("結果を記録するファイル '%s' を開けません: %s", path, Reason(errno));
    return fd;
}

off_t SizeOfRegular(int fd, const std::string& path) {
    struct stat status {};
    if (fstat(fd, &status) != 0) Fail("結果を記録するファイル '%s' を調べられません: %s", path, Reason(errno));
    if (!S_ISREG(status.st_mode)) Fail("結果を記録するファイル '%s' はふつうのファイルではありません", path);
    return status.st_size;
}

// Takes the lock of the whole file, trying again until deadline, or until
// stop is raised: another program holding it must not stop this one for
// good, and no wait on the lock can be given a time of its own.
void Lock(int fd, short type, const std::string& path, RecordFile::Deadline deadline, const StopSignal* stop) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;  // l_start and l_len 0: the whole file, however it grows
    while (fcntl(fd, F_SETLK, &lock) != 0) {
        if (errno != EACCES && errno != EAGAIN && errno != EINTR)
            Fail("結果を記録するファイル '%s' をロックできません: %s", path, Reason(errno));
        if (stop && stop->Raised())
            throw ERecordLockHeld(Format("結果を記録するファイル '%s' は、ほかのプログラムがロックしたままで、"
                                         "このプログラムが終わるまでに書けませんでした",
                                         {FromFileSystem(path)}));
        if (std::chrono::steady_clock::now() >= deadline)
            throw ERecordLockHeld(Format("結果を記録するファイル '%s' は、ほかのプログラムがロックしたままで使えません。"
                                         "そのプログラムを終えてから、やり直してください",
                                         {FromFileSystem(path)}));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool ReadAt(int fd, char* bytes, std::size_t count, off_t offset) {
    while (count > 0) {
        const ssize_t got = pread(fd, bytes, count, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        count -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

bool StartsWith(int fd, off_t size, const std::string& header) {
    if (size < static_cast<off_t>(header.size())) return false;
    std::string start(header.size(), '\0');
    return ReadAt(fd, start.data(), start.size(), 0) && start == header;
}

// The layout of the file's header row, or of a new file's when it is empty.
RecordLayout LayoutOf(int fd, off_t size, const std::string& path) {
    if (size == 0) return RecordLayout::WithExtraTime;
    for (const RecordLayout layout : {RecordLayout::WithExtraTime, RecordLayout::Original})
        if (StartsWith(fd, size, RecordHeader(layout))) return layout;
    Fail("'%s' は結果の記録ではないので、記録を書き足せません (1 行目が記録の見出しではありません)", path);
}

// Every row this program writes ends with CRLF. A file that does not end
// so holds a row that lost its end (a writer killed between two pages of
// its one write, a crash) or lines another tool added: none of it is ours
// to remove. Only the last two bytes are read; when they are no CRLF, the
// new row starts on a line of its own, and the reader reports the torn
// row as damaged.
bool EndsWithRowEnd(int fd, off_t size, const std::string& path) {
    char last[2];
    if (!ReadAt(fd, last, sizeof last, size - 2)) Fail("結果を記録するファイル '%s' を読めません: %s", path, Reason(errno));
    return last[0] == '\r' && last[1] == '\n';
}

// A new file's name must reach the disk as well as its bytes. Not every
// file system can flush a folder; the row itself is flushed already.
void SyncFolder(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}
}  // namespace

RecordFile::RecordFile(std::string path, Deadline lockDeadline, const StopSignal* stop) : path_(std::move(path)) {
    const Descriptor file(OpenRecord(path_));
    SizeOfRegular(file.Get(), path_);
    Lock(file.Get(), F_RDLCK, path_, lockDeadline, stop);  // a row being added is not read half-written
    LayoutOf(file.Get(), SizeOfRegular(file.Get(), path_), path_);
}

void RecordFile::Append(const std::function<std::string(RecordLayout)>& rowIn, Deadline lockDeadline,
                        const StopSignal* stop) const {
    const Descriptor file(OpenRecord(path_));
    const int fd = file.Get();
    SizeOfRegular(fd, path_);
    Lock(fd, F_WRLCK, path_, lockDeadline, stop);
    off_t size = SizeOfRegular(fd, path_);
    const RecordLayout layout = LayoutOf(fd, size, path_);
    const std::string row = rowIn(layout);
    const std::string bytes =
        size == 0 ? RecordHeader(layout) + row : EndsWithRowEnd(fd, size, path_) ? row : "\r\n" + row;
    ssize_t written;
    do {
        written = write(fd, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written != static_cast<ssize_t>(bytes.size())) {
        const int error = errno;
        if (written > 0 && ftruncate(fd, size) != 0)
            Fail("結果を記録するファイル '%s' に行の一部だけが書き込まれました: %s", path_, Reason(errno));
        if (written >= 0) Fail("結果を記録するファイル '%s' に行を書き切れません (ディスクがいっぱいかもしれません)", path_);
        Fail("結果を記録するファイル '%s' に書き込めません: %s", path_, Reason(error));
    }
    // A row that may not be on the disk is taken back out, so that, kept
    // elsewhere instead, it is never in two places.
    if (fsync(fd) != 0) {
        const int error = errno;
        if (ftruncate(fd, size) != 0)
            Fail("結果を記録するファイル '%s' をディスクに書き出せず、書いた行を取り消すこともできません: %s", path_, Reason(errno));
        Fail("結果を記録するファイル '%s' をディスクに書き出せません: %s", path_, Reason(error));
    }
    if (size == 0) SyncFolder(path_);
}

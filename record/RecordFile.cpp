#include "RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "RecordRow.h"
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
    if (fd < 0) Fail("結果を記録するファイル '%s' を開けません: %s", path, Reason(errno));
    return fd;
}

off_t SizeOfRegular(int fd, const std::string& path) {
    struct stat status {};
    if (fstat(fd, &status) != 0) Fail("結果を記録するファイル '%s' を調べられません: %s", path, Reason(errno));
    if (!S_ISREG(status.st_mode)) Fail("結果を記録するファイル '%s' はふつうのファイルではありません", path);
    return status.st_size;
}

void Lock(int fd, short type, const std::string& path) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;  // l_start and l_len 0: the whole file, however it grows
    while (fcntl(fd, F_SETLKW, &lock) != 0)
        if (errno != EINTR) Fail("結果を記録するファイル '%s' をロックできません: %s", path, Reason(errno));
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

// Every row ends with CRLF and holds no other. A file that does not end so
// lost the end of its last row (a writer killed between two pages of its
// one write, or a crash); that part row is cut off, back to the last CRLF,
// so the file holds whole rows again. The header's own CRLF is the furthest
// it can go back. Returns the file's size after the cut.
off_t CutTornTail(int fd, off_t size, RecordLayout layout, const std::string& path) {
    const off_t headerEnd = static_cast<off_t>(RecordHeader(layout).size());
    constexpr off_t kBlock = 4096;
    off_t end = size;
    while (true) {
        const off_t start = std::max(headerEnd - 2, end - kBlock);
        std::string block(static_cast<std::size_t>(end - start), '\0');
        if (!ReadAt(fd, block.data(), block.size(), start))
            Fail("結果を記録するファイル '%s' を読めません: %s", path, Reason(errno));
        for (std::size_t i = block.size(); i >= 2; --i) {
            if (block[i - 2] != '\r' || block[i - 1] != '\n') continue;
            const off_t whole = start + static_cast<off_t>(i);
            if (whole != size && ftruncate(fd, whole) != 0)
                Fail("結果を記録するファイル '%s' の途切れた行を切り取れません: %s", path, Reason(errno));
            return whole;
        }
        if (start == headerEnd - 2) return size;  // the header was checked, so this is not reached
        end = start + 1;                          // a CRLF may straddle two blocks
    }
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

RecordFile::RecordFile(std::string path) : path_(std::move(path)) {
    const Descriptor file(OpenRecord(path_));
    SizeOfRegular(file.Get(), path_);
    Lock(file.Get(), F_RDLCK, path_);  // a row being added is not read half-written
    LayoutOf(file.Get(), SizeOfRegular(file.Get(), path_), path_);
}

void RecordFile::Append(const std::function<std::string(RecordLayout)>& rowIn) const {
    const Descriptor file(OpenRecord(path_));
    const int fd = file.Get();
    SizeOfRegular(fd, path_);
    Lock(fd, F_WRLCK, path_);
    off_t size = SizeOfRegular(fd, path_);
    const RecordLayout layout = LayoutOf(fd, size, path_);
    if (size > 0) size = CutTornTail(fd, size, layout, path_);
    const std::string row = rowIn(layout);
    const std::string bytes = size == 0 ? RecordHeader(layout) + row : row;
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written != static_cast<ssize_t>(bytes.size())) {
        const int error = errno;
        if (written > 0 && ftruncate(fd, size) != 0)
            Fail("結果を記録するファイル '%s' に行の一部だけが書き込まれました: %s", path_, Reason(errno));
        if (written >= 0) Fail("結果を記録するファイル '%s' に行を書き切れません (ディスクがいっぱいかもしれません)", path_);
        Fail("結果を記録するファイル '%s' に書き込めません: %s", path_, Reason(error));
    }
    if (fsync(fd) != 0) Fail("結果を記録するファイル '%s' をディスクに書き出せません: %s", path_, Reason(errno));
    if (size == 0) SyncFolder(path_);
}

#include "FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {
[[noreturn]] void FailWithErrno(int error) { throw std::system_error(error, std::generic_category()); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};
}  // namespace

FileBytes ReadFileBytes(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) FailWithErrno(errno);
    const FileDescriptor descriptor(fd);

    struct stat status {};
    if (::fstat(fd, &status) != 0) FailWithErrno(errno);
    if (S_ISDIR(status.st_mode)) FailWithErrno(EISDIR);
    if (!S_ISREG(status.st_mode)) FailWithErrno(EINVAL);

    // The size at opening is the snapshot read; a file that shrinks while
    // it is read ends where its data ends.
    FileBytes bytes;
    const auto expected = static_cast<std::size_t>(status.st_size);
    bytes.data = std::make_unique_for_overwrite<char[]>(expected == 0 ? 1 : expected);
    while (bytes.size < expected) {
        const ssize_t got = ::read(fd, bytes.data.get() + bytes.size, expected - bytes.size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) FailWithErrno(errno);
        if (got == 0) break;
        bytes.size += static_cast<std::size_t>(got);
    }
    return bytes;
}

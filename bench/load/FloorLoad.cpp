// The floor of parsing: the table's bytes read with read() into one reused
// buffer and split with memchr, counting the groups and the bytes of their
// thirteen texts, keeping nothing. CSV: 64 KiB pieces, lines cut at their
// line feeds (a line a piece leaves open carried to the next), fields at
// their commas, the first line skipped, the fields taken by position.
// Paradox: the data blocks followed from the header's first block, each
// read whole, each record's alpha fields cut at their first NUL.

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>

#include "LoadRuns.h"

namespace {
// Counts records into groups of four, as the readers keep them: the
// question's text, then each answer's text and its three marks.
class GroupCounter {
public:
    void Record(const std::size_t (&lengths)[4]) {
        counted_.bytes += record_ == 0 ? lengths[0] : lengths[0] + lengths[1] + lengths[2] + lengths[3];
        if (++record_ == 4) {
            ++counted_.groups;
            record_ = 0;
        }
    }
    const Counted& Total() const { return counted_; }

private:
    Counted counted_;
    int record_ = 0;
};

// The file, closed however the load ends.
class File {
public:
    explicit File(const char* name) : fd_(::open(name, O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0) throw std::runtime_error(std::string("cannot open ") + name);
    }
    ~File() { ::close(fd_); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int Descriptor() const { return fd_; }

private:
    int fd_;
};

char buffer[1 << 16];

void SplitCsvLine(const char* at, const char* end, GroupCounter& counter) {
    if (end > at && end[-1] == '\r') --end;
    std::size_t lengths[4];
    for (std::size_t& length : lengths) {
        const void* comma = std::memchr(at, ',', static_cast<std::size_t>(end - at));
        const char* const fieldEnd = comma ? static_cast<const char*>(comma) : end;
        length = static_cast<std::size_t>(fieldEnd - at);
        at = comma ? fieldEnd + 1 : end;
    }
    counter.Record(lengths);
}

Counted SplitCsv(const File& file) {
    GroupCounter counter;
    bool header = true;
    std::size_t carried = 0;
    for (ssize_t got; (got = ::read(file.Descriptor(), buffer + carried, sizeof buffer - carried)) > 0;) {
        const char* at = buffer;
        const char* const end = buffer + carried + got;
        for (const void* stop; (stop = std::memchr(at, '\n', static_cast<std::size_t>(end - at)));) {
            if (!header) SplitCsvLine(at, static_cast<const char*>(stop), counter);
            header = false;
            at = static_cast<const char*>(stop) + 1;
        }
        carried = static_cast<std::size_t>(end - at);
        if (carried == sizeof buffer) throw std::runtime_error("a line longer than the read buffer");
        std::memmove(buffer, at, carried);
    }
    if (carried > 0 && !header) SplitCsvLine(buffer, buffer + carried, counter);
    return counter.Total();
}

std::uint16_t Get16(const char* bytes) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8);
}

// Reads size bytes at offset into buffer, or throws.
void ReadAt(const File& file, std::size_t offset, std::size_t size) {
    if (::pread(file.Descriptor(), buffer, size, static_cast<off_t>(offset)) != static_cast<ssize_t>(size))
        throw std::runtime_error("a Paradox table cut short");
}

Counted SplitParadox(const File& file) {
    constexpr std::size_t kDescriptors = 0x78;
    ReadAt(file, 0, kDescriptors + 8);
    const std::size_t recordSize = Get16(buffer), headerSize = Get16(buffer + 2);
    const std::size_t blockSize = static_cast<std::size_t>(static_cast<unsigned char>(buffer[5])) * 1024;
    std::size_t block = Get16(buffer + 0x0E);
    std::size_t sizes[4], offsets[4], fieldsSize = 0;
    for (int f = 0; f < 4; ++f) {
        offsets[f] = fieldsSize;
        sizes[f] = static_cast<unsigned char>(buffer[kDescriptors + 2 * f + 1]);
        fieldsSize += sizes[f];
    }
    if (blockSize == 0 || blockSize > sizeof buffer || recordSize < fieldsSize || recordSize == 0)
        throw std::runtime_error("not a Paradox table");
    GroupCounter counter;
    for (std::size_t blocksLeft = Get16(buffer + 0x0C); block != 0 && blocksLeft > 0; --blocksLeft) {
        ReadAt(file, headerSize + (block - 1) * blockSize, blockSize);
        const auto last = static_cast<std::int16_t>(Get16(buffer + 4));
        if (last >= 0 && 6 + static_cast<std::size_t>(last) + recordSize > blockSize)
            throw std::runtime_error("a block with records beyond its end");
        for (std::size_t at = 6; last >= 0 && at <= 6 + static_cast<std::size_t>(last); at += recordSize) {
            std::size_t lengths[4];
            for (int f = 0; f < 4; ++f) {
                const char* const field = buffer + at + offsets[f];
                const void* nul = std::memchr(field, '\0', sizes[f]);
                lengths[f] = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : sizes[f];
            }
            counter.Record(lengths);
        }
        block = Get16(buffer);
    }
    return counter.Total();
}

Counted Load(const char* name, Stopwatch& watch) {
    const File file(name);
    const Counted counted = std::string_view(name).ends_with(".csv") ? SplitCsv(file) : SplitParadox(file);
    watch.Lap("load");
    return counted;
}
}  // namespace

int main(int argc, char** argv) {
    return RunLoads(argc, argv, Load, [](const Counted& counted) { return counted; });
}

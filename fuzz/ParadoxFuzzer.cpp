// Feeds arbitrary bytes to the Paradox reader as a table and reads every
// value of every record. The bytes before the first "\n--MB--\n" become the
// .db file, the bytes after it the .mb beside it. Only the reader's own
// errors may come out; anything else, a crash or a sanitizer report is a
// fault.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/db/paradox/ParadoxDriver.h"

namespace {

namespace fs = std::filesystem;

constexpr char kSeparator[] = "\n--MB--\n";

// One folder for the process's inputs, removed when it ends.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "paradox-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void WriteFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    const fs::path table = folder.Path() / "fuzz.db";
    const fs::path blobs = folder.Path() / "fuzz.mb";
    const void* found = ::memmem(data, size, kSeparator, sizeof kSeparator - 1);
    const std::size_t tableSize = found ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data) : size;
    WriteFile(table, data, tableSize);
    if (found) {
        const std::size_t blobStart = tableSize + sizeof kSeparator - 1;
        WriteFile(blobs, data + blobStart, size - blobStart);
    } else {
        std::error_code ignored;
        fs::remove(blobs, ignored);
    }

    try {
        const auto reader = ParadoxDriver().Open(table);
        const int fields = static_cast<int>(reader->Fields().size());
        for (std::int64_t record = 0; record < reader->RecordCount(); ++record)
            for (int field = 0; field < fields; ++field) {
                try {
                    reader->Value(record, field);
                } catch (const TableDamaged&) {
                    // A damaged value leaves the rest of the table readable.
                }
            }
    } catch (const TableDamaged&) {
    } catch (const std::system_error&) {
    }
    return 0;
}

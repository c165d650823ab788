// Feeds arbitrary bytes to the CSV driver as a table file and reads every
// value of every record twice, in two orders, which must give the same
// bytes. Only the driver's TableDamaged may come out of
// opening, and reading an opened table must never fail; anything else, a
// crash or a sanitizer report is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/db/csv/CsvDriver.h"

namespace {
const std::filesystem::path& TableFile() {
    static const std::filesystem::path file = ScratchFolder("csv-fuzz") / "fuzz.csv";
    return file;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(TableFile().c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size)) std::abort();
    std::fclose(file);

    std::unique_ptr<TableReader> reader;
    try {
        reader = CsvDriver().Open(TableFile());
    } catch (const TableDamaged&) {
        return 0;
    }
    const int fields = static_cast<int>(reader->Fields().size());
    if (fields == 0) std::abort();  // a table always has a header
    // Backwards, then forwards, so that each record is split after two
    // different ones: the texts must not depend on what was read before.
    std::vector<std::string> texts;
    for (std::int64_t record = reader->RecordCount() - 1; record >= 0; --record)
        for (int field = 0; field < fields; ++field) {
            const FieldValue value = reader->Value(record, field);
            if (value.kind != FieldValue::Kind::Text) std::abort();
            texts.emplace_back(value.bytes.ToStdString());
        }
    std::size_t index = texts.size();
    for (std::int64_t record = 0; record < reader->RecordCount(); ++record) {
        index -= static_cast<std::size_t>(fields);
        for (int field = 0; field < fields; ++field)
            if (reader->Value(record, field).bytes != texts[index + static_cast<std::size_t>(field)]) std::abort();
    }
    return 0;
}

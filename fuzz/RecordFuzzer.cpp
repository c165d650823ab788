// Feeds arbitrary bytes to the readers of the record: as a record file, as
// one file of the outbox, and to the CSV layer under both. Only ERecordError
// may come out of reading. The cell writer and reader must agree: rows
// read, written again and read back are the same from then on (the writer
// turns CRs into LFs and NULs into U+FFFD once), so a formula guard is
// never taken off twice or left on. The outbox must give its one file as
// exactly one entry, with a cell for every column, or one damaged message.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ScratchFolder.h"
#include "record/Outbox.h"
#include "record/RecordColumns.h"
#include "record/RecordCsv.h"
#include "record/RecordFile.h"
#include "record/RecordFileReader.h"

namespace {
const std::filesystem::path& OutboxFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path made = ScratchFolder("record-fuzz") / "outbox";
        std::filesystem::create_directory(made);
        return made;
    }();
    return folder;
}

std::vector<std::vector<std::string>> ReadCells(std::string_view bytes) {
    std::vector<std::vector<std::string>> cells;
    for (CsvRecordRow& row : ReadCsvRows(bytes, "fuzz")) cells.push_back(std::move(row.cells));
    return cells;
}

std::string Written(const std::vector<std::vector<std::string>>& rows) {
    std::string bytes;
    for (const std::vector<std::string>& row : rows) bytes += CsvRow(row);
    return bytes;
}

void CheckCellsRoundTrip(std::string_view bytes) {
    std::vector<std::vector<std::string>> read;
    try {
        read = ReadCells(bytes);
    } catch (const ERecordError&) {
        return;
    }
    const std::vector<std::vector<std::string>> once = ReadCells(Written(read));
    if (once.size() != read.size()) std::abort();
    if (ReadCells(Written(once)) != once) std::abort();
}

void CheckRecordFile(std::string_view bytes) {
    try {
        ForEachRecordedSitting(
            bytes, "fuzz",
            [](RecordedSitting&& sitting, std::int64_t row) {
                if (sitting.cells.size() != RecordColumns().size() || row < 2) std::abort();
            },
            [](std::string&& message) {
                if (message.empty()) std::abort();
            });
    } catch (const ERecordError&) {
    }
}

void CheckOutboxFile(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = OutboxFolder() / "fuzz.csv";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr || (size > 0 && std::fwrite(data, 1, size, out) != size)) std::abort();
    std::fclose(out);
    const OutboxContents contents = Outbox(OutboxFolder()).Waiting();
    if (contents.entries.size() + contents.damaged.size() != 1) std::abort();
    for (const OutboxEntry& entry : contents.entries)
        if (entry.sitting.cells.size() != RecordColumns().size() || entry.sitting.sittingId.empty()) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckCellsRoundTrip(bytes);
    CheckRecordFile(bytes);
    CheckOutboxFile(data, size);
    return 0;
}

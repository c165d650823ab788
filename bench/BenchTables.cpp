#include "BenchTables.h"

#include <fstream>
#include <stdexcept>

#include "ParadoxWriter.h"

namespace fs = std::filesystem;

namespace {
void WriteCsv(const fs::path& file, const Records& records) {
    std::string text = "STR,CATEGORY0,CATEGORY1,CATEGORY2\r\n";
    for (const auto& record : records) text += record[0] + "," + record[1] + "," + record[2] + "," + record[3] + "\r\n";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteParadox(const fs::path& file, const Records& records) {
    WriteParadoxTable(file, {{"STR", 24}, {"CATEGORY0", 1}, {"CATEGORY1", 1}, {"CATEGORY2", 1}}, records);
}
}  // namespace

const TableFormat kCsvFormat{"csv", "csv", WriteCsv};
const TableFormat kParadoxFormat{"paradox", "db", WriteParadox};

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FileBytes.h"
#include "CsvRow.h"
#include "platform/db/TableDriver.h"

// A CSV file as a table: the first row names the fields, each further row
// is a record of texts. Opening checks the whole file and notes where each
// row starts; a record's cells are split when it is read.
class CsvTable : public TableReader {
public:
    // Takes the file's bytes. Raises TableDamaged when they are not a table.
    explicit CsvTable(FileBytes bytes);

    const std::vector<FieldInfo>& Fields() const override { return fields_; }
    std::int64_t RecordCount() const override { return static_cast<std::int64_t>(rowStarts_.size()) - 2; }
    FieldValue Value(std::int64_t record, int field) override;

private:
    std::string_view Text() const { return {bytes_.data.get(), bytes_.size}; }
    // Splits the row that starts at pos (row number `row`, for messages)
    // into cells and returns where the next row starts. Raises TableDamaged
    // for a quoting fault.
    std::size_t SplitRow(std::size_t pos, std::int64_t row, std::vector<CsvCell>& cells) const;
    [[noreturn]] void FailCellCount(std::int64_t row, std::int64_t cells) const;
    void IndexRows(std::size_t start);
    void ConvertToShiftJis();
    void ReadFieldNames();
    std::string FieldForMessage(std::int64_t row, std::int64_t cell) const;

    FileBytes bytes_;
    bool utf8_ = false;  // the file began with a UTF-8 byte-order mark
    // Offsets of the header row, of each record's row, and of the end of
    // the last record.
    std::vector<std::size_t> rowStarts_;
    std::vector<std::string> rawNames_;  // header cells as the file holds them, for messages
    std::vector<FieldInfo> fields_;

    std::int64_t splitRecord_ = -1;  // the record whose cells are in cells_
    std::vector<CsvCell> cells_;
};

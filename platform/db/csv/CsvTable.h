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
    std::optional<std::string_view> StoredText(std::int64_t record, int field) override;

private:
    std::string_view Text() const { return {bytes_.data.get(), bytes_.size}; }
    // Where a row ends, how many cells it has, and whether it is blank (no
    // byte before its line end).
    struct RowShape {
        std::size_t next;
        std::int64_t cells;
        bool blank;
    };
    // nextQuote: the offset of the next quote at or after the last row
    // scanned, kept from row to row.
    RowShape ScanRow(std::size_t pos, std::int64_t row, std::size_t& nextQuote) const;
    [[noreturn]] void FailCellCount(std::int64_t row, std::int64_t cells) const;
    void IndexRows(std::size_t start);
    void ConvertToShiftJis();
    void ReadFieldNames();
    std::string FieldForMessage(std::int64_t row, std::int64_t cell) const;
    // A cell of the record; the record is split when a cell of it is first
    // asked for.
    const CsvCell& Cell(std::int64_t record, int field);
    // Splits the row [begin, end) (its line end included) into cells_ when
    // it holds no quote, and says whether it did.
    bool SplitRowWithoutQuotes(std::size_t begin, std::size_t end);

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

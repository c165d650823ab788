#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "FieldValue.h"
#include "platform/text/AnsiString.h"

class TableReader;
class TTable;

enum TTableType { ttDefault, ttParadox };

// One field of the table's current record.
class TField {
public:
    // The value as text: text fields as stored, numbers in decimal, logical
    // values as "True" or "False", null as the empty text.
    AnsiString AsString() const;
    // The value as a 32-bit integer: integral numbers as they are, texts by
    // StrToInt, null numbers as 0. Anything else raises an error naming the
    // field.
    std::int32_t AsInteger() const;

private:
    friend class TTable;
    TField(const TTable& table, int index) : table_(table), index_(index) {}
    const TTable& table_;
    int index_;
};

// The table component: points at one table by directory and name, opens it
// read-only and walks its records.
class TTable {
public:
    explicit TTable(AnsiString name = "Table");
    ~TTable();
    TTable(const TTable&) = delete;
    TTable& operator=(const TTable&) = delete;

    AnsiString Name;          // the component's name, which starts its messages
    AnsiString DatabaseName;  // the directory of the table's files
    AnsiString TableName;     // the table's name, without extension
    TTableType TableType = ttDefault;

    // Finds the table's file in DatabaseName, case-insensitively, and opens
    // it on its first record. Raises EDatabaseError when there is no such
    // table, two files claim the name, or the file cannot be read or is
    // damaged. Opening an open table changes nothing.
    void Open();
    void Close() noexcept;
    bool Active() const noexcept;
    bool Exists() const noexcept;  // true while open

    void First();
    void Next();
    bool Eof() const noexcept;
    int RecNo() const noexcept;  // 1 for the first record; 0 when closed or empty
    std::int64_t RecordCount() const noexcept;

    // The first field of the open table named `name` (compared byte for
    // byte, case insensitively for ASCII letters as the table engines do).
    // Raises EDatabaseError "<Name>: 項目 '<name>' が見つかりません".
    TField* FieldByName(const AnsiString& name);
    // The open table's field names, as stored, in the file's order.
    std::vector<AnsiString> FieldNames() const;

private:
    friend class TField;
    void RequireOpen() const;
    // The component that stands for field `index`, made when first asked for.
    TField* FieldComponent(std::size_t index);
    // The field at `index`, checked against the open table.
    const FieldInfo& FieldAt(int index) const;
    // The value of field `index` (checked as FieldAt checks it) of the
    // current record; null when there is none.
    FieldValue CurrentValue(int index) const;
    // Errors about the component's use start with its Name.
    [[noreturn]] void FailInComponent(std::string_view utf8Template, std::initializer_list<AnsiString> arguments) const;
    // Errors about the open table's file name the table, the file and its folder.
    [[noreturn]] void FailInFile(const AnsiString& problem) const;

    std::unique_ptr<TableReader> reader_;
    // A field stays valid for the life of the component; it stands for its
    // position in whichever table is open.
    std::vector<std::unique_ptr<TField>> fields_;
    AnsiString fileInMessages_;  // names the open table, its file and its folder
    std::int64_t record_ = 0;
    bool eof_ = true;
};

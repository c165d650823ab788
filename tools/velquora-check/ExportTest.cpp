/*
 * Exports the test's header, question and comment tables to CSV in three passes over kTables:
 * every table is read into text, then each target name in the output folder is checked, and only
 * then is each file written. contents[i] belongs to kTables[i] because each pass walks kTables in
 * the same order. A read or check failure raises before any file is written.
 */
#include "ExportTest.h"

#include <string>
#include <system_error>
#include <vector>

#include "CsvWriter.h"
#include "OutputFolder.h"
#include "platform/db/TableDrivers.h"
#include "platform/db/TableResolver.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
// The integer flag chooses how CellText turns the field into text.
struct ExportedField {
    const char* name;
    bool integer;  // read by the program with AsInteger
};

struct ExportedTable {
    const char* suffix;
    std::vector<ExportedField> fields;
};

// The order here is the order of the files' contents in ExportTest. Each list names only the
// fields the program reads, with integer set on those it reads as numbers.
const ExportedTable kTables[] = {
    {"h",
     {{"NAME", false}, {"CATEGORYCOUNT", true}, {"CATEGORY", false}, {"TOTAL", true}, {"OUT", true},
      {"LIMIT", true}, {"EVACOUNT", true}, {"EVA", false}}},
    {"b", {{"STR", false}, {"CATEGORY0", false}, {"CATEGORY1", false}, {"CATEGORY2", false}}},
    {"e", {{"STR", false}}},
};

// An integer field is written as the integer the program reads from it, so
// that a number field (5.0) or an empty one (0) reads the same from text.
// Where it reads as none, its text is kept, and the copy fails alike.
AnsiString CellText(TField* field, bool integer) {
    // For example, a number field holding 5.0 reads as 5 and is written "5". When AsInteger raises
    // EConvertError, the raw text is written instead, so reading the copy fails the same way.
    if (integer) {
        try {
            return IntToStr(field->AsInteger());
        } catch (const EConvertError&) {
        }
    }
    return field->AsString();
}

std::string TableAsCsv(const TestLocation& source, const ExportedTable& exported) {
    TTable table;
    source.Open(table, exported.suffix);
    std::vector<AnsiString> cells;
    for (const ExportedField& field : exported.fields) {
        // The lookup is made for its exception alone: a missing field stops the export even when
        // the table has no records.
        table.FieldByName(field.name);  // a table that lacks one is refused, records or not
        cells.emplace_back(field.name);
    }
    // The header row holds the field names in kTables order, and each record adds one row in the
    // same order.
    std::string csv = CsvRow(cells);
    // Records are read from wherever Open leaves the cursor, up to Eof.
    for (; !table.Eof(); table.Next()) {
        cells.clear();
        for (const ExportedField& field : exported.fields) cells.push_back(CellText(table.FieldByName(field.name), field.integer));
        csv += CsvRow(cells);
    }
    return csv;
}

AnsiString PathText(const std::filesystem::path& path) { return FromFileSystem(path.string()); }

// Refuses a target three ways. If no file claims the table name, an existing .csv is refused with
// the resolver's message. If a file by another name claims it (for example a .db), the export is
// refused. If the .csv itself claims it, it is refused unless overwrite is set.
void CheckTarget(const std::filesystem::path& directory, const AnsiString& tableName, bool overwrite) {
    const std::filesystem::path target = directory / (tableName.ToStdString() + ".csv");
    std::error_code error;
    // The error_code form keeps a failed lookup from throwing and counts it as not existing.
    const bool exists = std::filesystem::exists(target, error);
    std::filesystem::path found;
    try {
        found = ResolveTable(directory, tableName.View(), TableDrivers()).path;
    } catch (const EDatabaseError& unresolved) {
        if (exists) throw Exception(unresolved.Message());  // other files claim the name beside it
        return;
    }
    if (found.filename() != target.filename())
        throw Exception(Format("書き出し先のフォルダ '%s' には表 '%s' のファイル '%s' があります。"
                               "書き出すと一つの表のファイルが二つになるので、書き出しません",
                               {PathText(directory), FromFileSystem(tableName.View()),
                                PathText(found.filename())}));
    if (!overwrite)
        throw Exception(Format("'%s' は既にあります。上書きするには --force を付けてください", {PathText(target)}));
}

// Setting insideTestFolder to false refuses only the test folder itself, not folders below it.
constexpr OutputFolder::Refusals kRefusals = {
    false,
    "書き出し先のフォルダ '%s' はテストのフォルダです。書き出すとテストの表そのものを置き換えるので、ほかのフォルダを選んでください",
    "書き出し先 '%s' はフォルダではありません",
};
}  // namespace

void ExportTest(const TestLocation& source, const std::filesystem::path& directory, bool overwrite) {
    std::vector<std::string> contents;
    // Every table is read before the folder is touched, so a table that cannot be read leaves
    // nothing behind.
    for (const ExportedTable& exported : kTables) contents.push_back(TableAsCsv(source, exported));

    OutputFolder folder(directory, std::filesystem::path(source.Directory().ToStdString()), kRefusals);
    // All three targets are checked before the first write, so a refusal of the last one leaves no
    // partial export.
    for (const ExportedTable& exported : kTables) CheckTarget(directory, source.TableName(exported.suffix), overwrite);
    for (std::size_t i = 0; i < contents.size(); ++i)
        folder.Write(source.TableName(kTables[i].suffix).ToStdString() + ".csv", contents[i]);
}

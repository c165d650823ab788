// Every table in the shared fixtures, read value by value and compared with
// the values written beside it in NAME.expected.tsv.

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/AsciiCase.h"
#include "platform/db/paradox/ParadoxDriver.h"
#include "platform/db/paradox/ParadoxTable.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(VELQUORA_SHARED_FIXTURES) / "paradox";
constexpr std::string_view kExpectedSuffix = ".expected.tsv";
// Mismatches reported per table before the rest of it is skipped.
constexpr int kFailuresPerTable = 5;

struct ExpectedField {
    std::string name;
    char type = '?';
    int size = 0;
};

struct ExpectedTable {
    std::vector<ExpectedField> fields;
    std::vector<std::vector<std::string>> records;
};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        items.push_back(line.substr(start, tab - start));
    items.push_back(line.substr(start));
    return items;
}

// Names keep printable ASCII and write every other byte as \xHH.
std::string UnescapeName(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\\x") == 0 && i + 4 <= text.size()) {
            bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

std::optional<ExpectedTable> ReadExpected(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    ExpectedTable table;
    if (!std::getline(in, line)) return std::nullopt;
    const auto items = SplitTabs(line);
    if (items.empty() || items[0] != "#fields") return std::nullopt;
    for (std::size_t i = 1; i < items.size(); ++i) {
        // NAME:TYPE:LEN, split at the last two colons: names may hold colons.
        const std::size_t lenColon = items[i].rfind(':');
        const std::size_t typeColon = items[i].rfind(':', lenColon - 1);
        if (lenColon == std::string::npos || typeColon == std::string::npos || lenColon != typeColon + 2)
            return std::nullopt;
        table.fields.push_back({UnescapeName(items[i].substr(0, typeColon)), items[i][typeColon + 1],
                                std::stoi(items[i].substr(lenColon + 1))});
    }
    if (!std::getline(in, line) || line.rfind("#records ", 0) != 0) return std::nullopt;
    const long count = std::stol(line.substr(9));
    for (long r = 0; r < count; ++r) {
        if (!std::getline(in, line)) return std::nullopt;
        table.records.push_back(SplitTabs(line));
    }
    return table;
}

// The table file beside the expected values: NAME.db in any case.
std::optional<fs::path> FindTable(const fs::path& expected) {
    const std::string name = expected.filename().string();
    const std::string stem = name.substr(0, name.size() - kExpectedSuffix.size());
    for (const auto& entry : fs::directory_iterator(expected.parent_path()))
        if (EqualsIgnoringAsciiCase(entry.path().filename().string(), stem + ".db")) return entry.path();
    return std::nullopt;
}

std::string Hex(std::string_view bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

// The value as the expected files write it; numbers with every digit.
std::string Written(const FieldValue& value) {
    using Kind = FieldValue::Kind;
    switch (value.kind) {
    case Kind::Null:
        return "\\N";
    case Kind::Integer:
    case Kind::Logical:
    case Kind::Date:
    case Kind::Time:
        return std::to_string(value.integer);
    case Kind::Number: {
        std::ostringstream text;
        text.precision(17);
        text << value.number;
        return text.str();
    }
    default:
        return Hex(value.bytes.View());
    }
}

// Compares one value; numbers compare as the doubles their text reads as.
bool Matches(const FieldValue& value, const std::string& expected) {
    if (value.kind == FieldValue::Kind::Number && expected != "\\N") {
        const double wanted = std::strtod(expected.c_str(), nullptr);
        return std::bit_cast<std::uint64_t>(wanted) == std::bit_cast<std::uint64_t>(value.number);
    }
    return Written(value) == expected;
}

void CheckTable(const fs::path& expectedFile, const fs::path& tableFile) {
    const auto expected = ReadExpected(expectedFile);
    ASSERT_TRUE(expected) << "cannot read " << expectedFile;
    const auto reader = ParadoxDriver().Open(tableFile);
    const auto& layout = dynamic_cast<const ParadoxTable&>(*reader).Layout();

    ASSERT_EQ(layout.size(), expected->fields.size());
    for (std::size_t f = 0; f < layout.size(); ++f) {
        EXPECT_EQ(layout[f].name, expected->fields[f].name) << "field " << f;
        EXPECT_EQ(layout[f].type->letter, expected->fields[f].type) << "field " << f;
        EXPECT_EQ(layout[f].size, expected->fields[f].size) << "field " << f;
        EXPECT_EQ(reader->Fields()[f].name, layout[f].name);
    }
    ASSERT_EQ(reader->RecordCount(), static_cast<std::int64_t>(expected->records.size()));

    int failures = 0;
    for (std::size_t r = 0; r < expected->records.size() && failures < kFailuresPerTable; ++r) {
        const auto& values = expected->records[r];
        ASSERT_EQ(values.size(), layout.size()) << "record " << r;
        for (std::size_t f = 0; f < layout.size() && failures < kFailuresPerTable; ++f) {
            const char type = layout[f].type->letter;
            if (values[f] == "\\?") {
                // No value known: reading it may give one or report the damage.
                try {
                    reader->Value(static_cast<std::int64_t>(r), static_cast<int>(f));
                } catch (const TableDamaged&) {
                }
                continue;
            }
            const FieldValue value = reader->Value(static_cast<std::int64_t>(r), static_cast<int>(f));
            const bool kindRight = value.kind == FieldValue::Kind::Null || value.kind == reader->Fields()[f].kind;
            if (!kindRight || !Matches(value, values[f])) {
                ++failures;
                ADD_FAILURE() << "record " << r << " field " << f << " (" << type << "): got "
                              << Written(value) << ", expected " << values[f];
            }
        }
    }
}

TEST(ParadoxFixtures, EveryTableGivesItsExpectedValues) {
    if (!fs::is_directory(kFixtures)) GTEST_SKIP() << "no Paradox fixtures at " << kFixtures;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kFixtures)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= kExpectedSuffix.size() || !name.ends_with(kExpectedSuffix)) continue;
        SCOPED_TRACE(fs::relative(entry.path(), kFixtures).string());
        const auto table = FindTable(entry.path());
        if (!table) {
            ADD_FAILURE() << "no table beside the expected values";
            continue;
        }
        try {
            CheckTable(entry.path(), *table);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "error: " << error.what();
        }
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no expected values found";
}

}  // namespace

#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/text/AnsiString.h"

// What the checker found in one place of a test. Texts are UTF-8, as the
// checker prints them.
struct Finding {
    enum class Severity { Error, Warning };
    Severity severity;
    std::string table;    // the table's file name as found, or the table's name when none was
    std::int64_t record;  // from 1; 0 for the whole table
    std::string field;    // "-" for none
    std::string message;
    // The bands (from 0) the finding is about, first to last; -1 for none.
    int firstBand = -1;
    int lastBand = -1;
};

// The findings of one check, in the order they were made.
class Findings {
public:
    void Error(const std::string& table, std::int64_t record, const std::string& field, const std::string& message);
    void Warning(const std::string& table, std::int64_t record, const std::string& field, const std::string& message);

    // Marks the finding made last as one about bands first to last.
    void AboutBands(int first, int last);

    const std::vector<Finding>& All() const { return findings_; }
    bool HasErrors() const;
    // 0 when nothing was found, 1 for warnings only, 2 when there is an error.
    int ExitCode() const;
    // Every finding on a line of its own, errors first, each group in the
    // order the findings were made.
    void Print(std::ostream& out) const;

private:
    std::vector<Finding> findings_;
};

// "TABLE-FILE:RECORD: FIELD: エラー: message" (or "警告: ").
std::string FindingLine(const Finding& finding);

// A code page 932 text (a table's text, an error's message) for a finding.
std::string Utf8(const AnsiString& text);

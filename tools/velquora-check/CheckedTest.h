#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testdata/BandTexts.h"
#include "testdata/TBody.h"

// What the header table's first record holds, field by field; a field that
// could not be read is absent.
struct HeaderValues {
    std::optional<AnsiString> Name;
    std::optional<std::int32_t> CategoryCount;
    std::optional<AnsiString> CategoryList;
    std::optional<std::int32_t> QuestionTotal;
    std::optional<std::int32_t> OutCount;
    std::optional<std::int32_t> TimeLimit;
    std::optional<std::int32_t> EvaCount;
    std::optional<AnsiString> EvaList;
};

// Everything the checker read of a test, for the checks that look at more
// than one table. A part is absent where reading it failed.
struct CheckedTest {
    AnsiString headerTable;  // the tables' names, as the program's messages give them
    AnsiString evaluationTable;
    std::string headerFile;  // the tables' file names, for findings
    std::string questionFile;
    std::string evaluationFile;

    HeaderValues header;
    std::optional<std::vector<TBody>> bodies;  // in table order
    std::int64_t questionRecords = 0;
    std::optional<BandTexts> comments;
    std::int64_t evaluationRecords = 0;
    // The tables' files that look like UTF-8 saved without a byte-order
    // mark: their bytes are read as code page 932 and do not say more.
    std::vector<std::string> unmarkedUtf8Files;
};

// The categories whose marks matter: those the evaluation shows; all three
// when CATEGORYCOUNT could not be read.
int CategoriesInUse(const HeaderValues& header);

// The question table's records that group g (from 0) is read from: the
// question, then answers 0 to 2. An incomplete last group takes what it
// lacks from the last record.
struct GroupRecords {
    std::int64_t question;
    std::int64_t answers[3];
};
GroupRecords RecordsOfGroup(std::size_t group, std::int64_t questionRecords);

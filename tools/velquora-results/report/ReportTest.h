#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testdata/TBody.h"
#include "testdata/TestLocation.h"

// A test as its report needs it: the categories in use and every question
// group in table order, with their marks and texts.
struct ReportTest {
    std::string code;                     // as the command line gave it
    std::string name;                     // NAME, in UTF-8
    std::vector<std::string> categories;  // those in use, in the header's order, in UTF-8
    std::vector<TBody> groups;            // group n is groups[n - 1]
    std::int32_t bandCount = 0;           // EVACOUNT
    std::int32_t timeLimit = 0;           // LIMIT, seconds a question
};

// Reads the test with the program's own loader, so that a test the program
// would refuse is refused here with the same message.
ReportTest ReadReportTest(const TestLocation& location);

// True when answer (0..2) of body counts in category (0..2): any mark but "@",
// as a click is scored.
bool AnswerCounts(const TBody& body, int answer, int category);

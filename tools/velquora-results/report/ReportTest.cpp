/*
 * Builds a ReportTest from the program's loader: header text is converted from Shift_JIS to UTF-8,
 * category names are taken from the comma list, and question groups are put back into table order.
 */
#include "ReportTest.h"

#include <algorithm>

#include "platform/text/CodePage.h"
#include "testdata/CommaList.h"
#include "testdata/ReadTest.h"
#include "testdata/TestLimits.h"

ReportTest ReadReportTest(const TestLocation& location) {
    LoadedTest loaded = ReadTest(location, 0);
    ReportTest test;
    test.code = location.Code().ToStdString();
    test.name = ShiftJisToUtf8(loaded.header.Name.View());
    AnsiString names = loaded.header.CategoryList;
    // Only the first CategoryCount names are used, capped at kMaxCategories even when the header
    // claims more.
    const std::int32_t inUse = std::min(loaded.header.CategoryCount, kMaxCategories);
    for (std::int32_t c = 0; c < inUse; ++c) test.categories.push_back(ShiftJisToUtf8(TakeCommaItem(names).View()));
    // The loader hands the groups shuffled; the record names them in table order.
    test.groups.resize(loaded.bodies.size());
    for (std::size_t p = 0; p < loaded.bodies.size(); ++p)
        test.groups[static_cast<std::size_t>(loaded.tablePositions[p])] = std::move(loaded.bodies[p]);
    test.bandCount = loaded.header.EvaCount;
    test.timeLimit = loaded.header.TimeLimit;
    return test;
}

// A mark equal to "@" is the only one that does not count; any other mark, empty included, counts.
bool AnswerCounts(const TBody& body, int answer, int category) { return !(body.Marks[answer][category] == "@"); }

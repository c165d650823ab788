#include "CheckedTest.h"

#include <algorithm>

GroupRecords RecordsOfGroup(std::size_t group, std::int64_t questionRecords) {
    const auto first = static_cast<std::int64_t>(group) * 4 + 1;
    GroupRecords records{std::min(first, questionRecords), {}};
    for (int k = 0; k < 3; ++k) records.answers[k] = std::min(first + 1 + k, questionRecords);
    return records;
}

int CategoriesInUse(const HeaderValues& header) {
    if (!header.CategoryCount) return 3;
    return std::clamp<std::int32_t>(*header.CategoryCount, 0, 3);
}

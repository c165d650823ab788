#include "QuestionTable.h"

#include <cstdint>

namespace {
// Double-byte characters of code page 932, some with 0x5C as their second
// byte, as real texts have.
const char* const kCharacters[] = {
    "\x96\xe2", "\x91\xe8", "\x93\x9a", "\x82\xa6", "\x95\x5c", "\x97\x5c", "\x8e\x9e", "\x8a\xd4",
    "\x90\xb3", "\x82\xb5", "\x82\xa2", "\x82\xcc", "\x82\xcd", "\x82\xc7", "\x82\xea", "\x81\x48",
};
}  // namespace

const std::vector<std::string>& QuestionFieldNames() {
    static const std::vector<std::string> names = {"STR", "CATEGORY0", "CATEGORY1", "CATEGORY2"};
    return names;
}

std::vector<std::vector<std::string>> MakeQuestionRecords(int count) {
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    const char* const marks[] = {"@", "A", "B"};
    std::vector<std::vector<std::string>> records;
    records.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Up to 10 double-byte characters and a number of up to 4 digits.
        std::string text;
        const unsigned characters = 3 + next() % 8;
        for (unsigned c = 0; c < characters; ++c) text += kCharacters[next() % 16];
        text += std::to_string(i % 10000);
        const bool question = i % 4 == 0;
        records.push_back({text, question ? "@" : marks[next() % 3], question ? "@" : marks[next() % 3],
                           question ? "@" : marks[next() % 3]});
    }
    return records;
}

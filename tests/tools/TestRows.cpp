#include "TestRows.h"

#include <algorithm>
#include <stdexcept>

TestRows TestRows::Clean() {
    TestRows test;
    test.header = {{"NAME", "CATEGORYCOUNT", "CATEGORY", "TOTAL", "OUT", "LIMIT", "EVACOUNT", "EVA"},
                   {"確認用テスト", "2", "論理力,記憶力,", "6", "5", "5", "3", "30,40,31,"}};
    test.questions = {{"STR", "CATEGORY0", "CATEGORY1", "CATEGORY2"}};
    for (int g = 1; g <= 6; ++g) {
        const std::string q = "問題 " + std::to_string(g);
        test.questions.push_back({q, "", "", ""});
        test.questions.push_back({q + " の答え 1", "A", "@", "@"});
        test.questions.push_back({q + " の答え 2", "@", "B", "@"});
        test.questions.push_back({q + " の答え 3", "@", "@", "@"});
    }
    test.evaluation = {{"STR"}, {"もう少しです。"}, {"よくできました。"}, {"たいへん優秀です。"}};
    return test;
}

std::string& TestRows::Header(const std::string& field) {
    const auto& names = header.front();
    const auto at = std::find(names.begin(), names.end(), field);
    if (at == names.end()) throw std::invalid_argument("no header field " + field);
    return header[1][static_cast<std::size_t>(at - names.begin())];
}

void TestRows::Write(const TestFolder& folder, const std::string& code) const {
    if (!header.empty()) folder.WriteCsv(code + "h.csv", header);
    if (!questions.empty()) folder.WriteCsv(code + "b.csv", questions);
    if (!evaluation.empty()) folder.WriteCsv(code + "e.csv", evaluation);
}

/*
 * Warns, for each question group, about categories marked on two or three answers and about groups
 * with no mark at all. Groups are visited in table order, and each finding points at the group's
 * question record. Only the categories the header puts in use are examined.
 */
#include "GroupMarks.h"

#include <string>
#include <vector>

namespace {
const char* const kMarkFields[3] = {"CATEGORY0", "CATEGORY1", "CATEGORY2"};

// For example, {0, 2} gives "答え 1 と答え 3". Three answers are joined with "、" and then " と" before
// the last.
std::string AnswerList(const std::vector<int>& answers) {
    std::string list;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (i > 0) list += i + 1 == answers.size() ? " と" : "、";
        list += "答え " + std::to_string(answers[i] + 1);
    }
    return list;
}
}  // namespace

void CheckGroupMarks(const CheckedTest& test, Findings& findings) {
    // With no question bodies read, there is nothing to examine.
    if (!test.bodies) return;
    const int categories = CategoriesInUse(test.header);
    for (std::size_t g = 0; g < test.bodies->size(); ++g) {
        const TBody& body = (*test.bodies)[g];
        const std::int64_t record = RecordsOfGroup(g, test.questionRecords).question;
        const std::string group = "組 " + std::to_string(g + 1);
        bool marked = false;
        for (int c = 0; c < categories; ++c) {
            std::vector<int> answers;
            for (int k = 0; k < 3; ++k)
                if (!(body.Marks[k][c] == "@")) answers.push_back(k);
            marked |= !answers.empty();
            // A single marked answer is the intended case. A category with none is only judged
            // across the whole group below.
            if (answers.size() < 2) continue;
            const std::string count = std::to_string(answers.size());
            findings.Warning(test.questionFile, record, kMarkFields[c],
                             group + " の" + AnswerList(answers) + " がこのカテゴリの印を持っています。この問題は可能に " +
                                 count + " を加えますが、正解には多くても 1 しか加えないので、このカテゴリの得点は 100 に届きません。"
                                 "印はこのカテゴリの正しい答え一つだけに付けます");
        }
        // When no category is in use, every group would look unmarked, so that case is skipped.
        if (categories > 0 && !marked)
            findings.Warning(test.questionFile, record, "-",
                             group + " はどの答えにもどのカテゴリの印もない (すべて @) ので、どの得点にも関わりません");
    }
}

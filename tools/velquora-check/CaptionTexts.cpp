#include "CaptionTexts.h"

void ForEachCaptionText(const CheckedTest& test, const std::function<void(const AnsiString&, const TextPlace&)>& visit) {
    if (test.header.CategoryList) visit(*test.header.CategoryList, {test.headerFile, 1, "CATEGORY"});
    if (test.bodies) {
        for (std::size_t g = 0; g < test.bodies->size(); ++g) {
            const TBody& body = (*test.bodies)[g];
            const GroupRecords records = RecordsOfGroup(g, test.questionRecords);
            visit(body.Question, {test.questionFile, records.question, "STR"});
            for (int k = 0; k < 3; ++k)
                if (k == 0 || records.answers[k] != records.answers[k - 1])
                    visit(body.Answers[k], {test.questionFile, records.answers[k], "STR"});
        }
    }
    if (test.comments)
        for (std::int64_t record = 1; record <= test.evaluationRecords; ++record)
            visit((*test.comments)[static_cast<std::size_t>(record - 1)], {test.evaluationFile, record, "STR"});
}

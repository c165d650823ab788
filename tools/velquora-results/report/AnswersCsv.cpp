/*
 * Builds the text of answers.csv. AnswersHeader gives the first row once, and AnswerRows gives one
 * sitting's rows to append after it. Text cells go through CsvCell.
 */
#include "AnswersCsv.h"

#include "record/RecordCsv.h"

std::string AnswersHeader(const ReportTest& test) {
    std::string header = "\xEF\xBB\xBF受験,順番,問題,答え,ミリ秒";
    for (const std::string& category : test.categories) header += ',' + CsvCell(category);
    return header + "\r\n";
}

std::string AnswerRows(const ReportTest& test, const std::string& sittingName, std::span<const QuestionOutcome> questions) {
    const std::string name = CsvCell(sittingName);
    std::string rows;
    for (std::size_t q = 0; q < questions.size(); ++q) {
        const QuestionOutcome& question = questions[q];
        // kTimeOut marks a question that timed out. Its answer column shows "t" and every category
        // cell is 0.
        const bool clicked = question.answer != QuestionOutcome::kTimeOut;
        rows += name + ',' + std::to_string(q + 1) + ',' + std::to_string(question.group) + ',' +
                (clicked ? std::to_string(question.answer + 1) : "t") + ',' + std::to_string(question.milliseconds);
        // question.group counts from 1, so group 1 reads test.groups[0]. The caller must pass only
        // groups the test has.
        const TBody& body = test.groups[static_cast<std::size_t>(question.group - 1)];
        for (std::size_t c = 0; c < test.categories.size(); ++c)
            rows += clicked && AnswerCounts(body, question.answer, static_cast<int>(c)) ? ",1" : ",0";
        rows += "\r\n";
    }
    return rows;
}

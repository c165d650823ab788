#include "DryRun.h"

#include <algorithm>

#include "platform/text/Exception.h"
#include "platform/text/Format.h"
#include "testdata/Scoring.h"

std::vector<DryAnswer> ParseDryAnswers(std::string_view list) {
    std::vector<DryAnswer> answers;
    if (list.ends_with(',')) list.remove_suffix(1);
    for (std::size_t start = 0, number = 1; start <= list.size(); ++number) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view item = list.substr(start, comma - start);
        if (item == "1" || item == "2" || item == "3")
            answers.push_back({item[0] - '1'});
        else if (item == "t")
            answers.push_back({DryAnswer::kTimeOut});
        else
            throw Exception(Format("答えの %s 番目 '%s' は 1、2、3、t (時間切れ) のどれでもありません",
                                   {IntToStr(static_cast<long long>(number)), FromFileSystem(item)}));
        start = comma + 1;
    }
    return answers;
}

DryRunResult PlayDryRun(const LoadedTest& test, const std::vector<DryAnswer>& answers) {
    const std::int32_t out = test.header.OutCount;
    if (answers.size() != static_cast<std::size_t>(out))
        throw Exception(Format("答えが %s 個ありますが、出題される問題は OUT の %s 問です",
                               {IntToStr(static_cast<long long>(answers.size())), IntToStr(out)}));
    DryRunResult result;
    std::size_t next = 0;
    for (std::int32_t questionsLeft = out; questionsLeft > 0; --questionsLeft) {
        const DryAnswer answer = answers[next++];
        const TBody& body = test.bodies[static_cast<std::size_t>(questionsLeft)];
        if (answer.answer == DryAnswer::kTimeOut) {
            if (test.header.TimeLimit <= 0)
                throw Exception(Format("%s 問目の時間切れは起こりません: LIMIT が %s なので、時間切れにはなりません",
                                       {IntToStr(static_cast<long long>(next)), IntToStr(test.header.TimeLimit)}));
            ScoreTimeOut(body, result.possible);
        } else {
            ScoreAnswer(body, answer.answer, result.hits, result.possible);
        }
        result.asked.push_back({questionsLeft, answer});
    }
    result.commentBand =
        CommentBand(test.header.CategoryCount, result.hits, result.possible, test.bounds, test.header.EvaCount);
    return result;
}

std::optional<std::int32_t> ShownPercentage(const DryRunResult& result, int category) {
    if (result.possible[category] == 0) return std::nullopt;
    return Percentage(result.hits[category], result.possible[category]);
}

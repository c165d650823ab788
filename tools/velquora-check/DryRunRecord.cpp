#include "DryRunRecord.h"

#include <chrono>

#include "record/SittingIdentity.h"

Sitting DrySitting(const LoadedTest& test, const std::string& code, std::uint32_t seed, const DryRunResult& result) {
    Sitting sitting;
    sitting.began = sitting.ended = std::chrono::system_clock::now();
    sitting.sittingId = NewSittingId();
    sitting.host = SeatHostName();
    sitting.code = code;
    sitting.name = test.header.Name;
    sitting.seed = seed;
    for (const AskedQuestion& asked : result.asked) {
        const int answer = asked.answer.answer == DryAnswer::kTimeOut ? QuestionOutcome::kTimeOut : asked.answer.answer;
        sitting.questions.push_back({test.tablePositions[static_cast<std::size_t>(asked.position)] + 1, answer, 0});
    }
    SetOutcome(sitting, SittingEnd::Completed, test.header, test.comments, result.hits, result.possible);
    return sitting;
}

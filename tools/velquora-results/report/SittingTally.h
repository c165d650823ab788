#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Descriptive.h"
#include "PairwiseAlpha.h"
#include "ReportFigures.h"
#include "ReportTest.h"
#include "record/Sitting.h"

// Gathers the sittings of one test one at a time, keeping only running
// sums and the values whose quartiles are asked for, and gives every
// figure of the report at the end.
//
// An item is a pair (group, category) in which at least one answer of the
// group counts. Its score in a sitting is 1 when the answer chosen counts
// in the category, else 0 (a time-out scores 0). Alpha comes from the
// pairwise-complete covariances of a category's item scores, so the sums of
// every pair of its items are kept: items x items / 2 entries of four counts.
class SittingTally {
public:
    explicit SittingTally(const ReportTest& test);

    enum class Outcome { Counted, Abandoned, OtherTest, Skipped };
    // Takes one sitting, named as the report names it. Only a completed
    // sitting of this test whose every question exists is Counted into the
    // figures; an abandoned one is counted and listed; a sitting of another
    // test is left out, and one that cannot be scored is left out with a
    // warning that names it.
    Outcome Add(const std::string& name, const Sitting& sitting);

    ReportFigures Finish() const;

    // The names of the sittings Counted so far, in the order they came.
    const std::vector<std::string>& CountedNames() const { return counted_; }

private:
    struct GroupTally {
        std::int64_t asked = 0, timeouts = 0;
        std::array<std::int64_t, 3> answers{};
        std::vector<double> clickMs;
    };
    struct CategoryTally {
        std::vector<std::int32_t> itemOfGroup;  // its index among the category's items, or -1
        std::vector<std::int32_t> groupOfItem;
        std::vector<PairSums> itemRest;         // score against the rest of the sitting's hits
        std::vector<PairCounts> pairs;          // at PairIndex
        std::vector<double> percentages;
    };
    // What a counted sitting's flags need at the end; its name is in
    // counted_ at the same place.
    struct SittingTimes {
        std::optional<double> medianClickMs;
        bool sameAnswerRun, manyTimeOuts;
    };

    bool Scorable(const std::string& name, const Sitting& sitting);
    void CountCompleted(const std::string& name, const Sitting& sitting);
    CategoryFigures CategoryResult(std::size_t c) const;
    QuestionFigures QuestionResult(std::size_t g) const;

    const ReportTest& test_;
    std::vector<GroupTally> groups_;
    std::vector<CategoryTally> categories_;
    std::vector<std::int64_t> bands_;  // by band from 0
    std::vector<std::string> counted_;  // the names of the counted sittings, in order
    std::vector<SittingTimes> completedTimes_;
    std::int64_t otherTest_ = 0;
    ReportFigures figures_;  // the counts and lists kept as sittings come
};

// The flag of a sitting's own answers: the same answer 8 or more times in a
// row (a time-out ends a run), and time-outs in half its questions or more.
std::vector<SittingFlag> AnswerPatternFlags(const Sitting& sitting);

// True when every answer of every group counts in the same number of the
// categories in use: then every sitting's hits add up to the same total, and
// the categories are tied to each other.
bool Ipsative(const ReportTest& test);

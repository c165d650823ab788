/*
 * Accumulates the sittings of one test into per-question, per-category and per-band counts, and
 * turns them into ReportFigures in Finish. Add sorts each sitting into one of four outcomes:
 * another test, abandoned, skipped with a warning, or counted. Only counted sittings reach
 * CountCompleted. For each category the tally keeps item-rest sums and pairwise score sums over
 * the groups that can score there; Finish derives alpha, item-rest correlations and flags from
 * them. Flags that depend on the overall median click are decided only in Finish, once every
 * sitting is in.
 */
#include "SittingTally.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "testdata/TestLimits.h"

namespace {
constexpr int kLongRun = 8;
constexpr std::int64_t kAskingsForNeverChosen = 20;
constexpr double kManyTimeOutsShare = 0.2;

bool SameCode(const std::string& a, const std::string& b) {
    // Tables are found whatever the case of their code, so a code is one
    // test in any case.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

std::vector<double> Sorted(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values;
}

std::optional<double> SittingMedianClick(const Sitting& sitting) {
    std::vector<double> clicks;
    for (const QuestionOutcome& question : sitting.questions)
        if (question.answer != QuestionOutcome::kTimeOut) clicks.push_back(static_cast<double>(question.milliseconds));
    return Quantile(Sorted(std::move(clicks)), 0.5);
}
}  // namespace

std::vector<SittingFlag> AnswerPatternFlags(const Sitting& sitting) {
    std::vector<SittingFlag> reasons;
    // previous starts as the time-out value, so the first click begins a run of 1. A time-out
    // resets the run, so clicks on either side of it never join: 1,1,t,1 gives longest 2.
    int run = 0, longest = 0, previous = QuestionOutcome::kTimeOut;
    std::size_t timeouts = 0;
    for (const QuestionOutcome& question : sitting.questions) {
        if (question.answer == QuestionOutcome::kTimeOut) {
            ++timeouts;
            run = 0;
        } else {
            run = question.answer == previous ? run + 1 : 1;
        }
        previous = question.answer;
        longest = std::max(longest, run);
    }
    if (longest >= kLongRun) reasons.push_back(SittingFlag::SameAnswerRun);
    // Half or more time-outs flags a sitting: 5 of 10 does, 4 of 10 does not. The empty check
    // keeps a sitting with no questions unflagged.
    if (!sitting.questions.empty() && 2 * timeouts >= sitting.questions.size()) reasons.push_back(SittingFlag::ManyTimeOuts);
    return reasons;
}

// True when every answer of every group scores in the same number of the categories in use; a test
// with no groups is true.
bool Ipsative(const ReportTest& test) {
    std::optional<int> counted;
    for (const TBody& body : test.groups) {
        for (int k = 0; k < 3; ++k) {
            int categories = 0;
            for (std::size_t c = 0; c < test.categories.size(); ++c) categories += AnswerCounts(body, k, static_cast<int>(c));
            if (counted && *counted != categories) return false;
            counted = categories;
        }
    }
    return true;
}

SittingTally::SittingTally(const ReportTest& test)
    : test_(test), groups_(test.groups.size()), categories_(test.categories.size()) {
    for (std::size_t c = 0; c < categories_.size(); ++c) {
        CategoryTally& category = categories_[c];
        // Only groups where some answer counts in this category become items. itemOfGroup maps a
        // group index to its item index, or -1 for none, and groupOfItem maps back.
        category.itemOfGroup.assign(test.groups.size(), -1);
        for (std::size_t g = 0; g < test.groups.size(); ++g) {
            const TBody& body = test.groups[g];
            if (!AnswerCounts(body, 0, static_cast<int>(c)) && !AnswerCounts(body, 1, static_cast<int>(c)) &&
                !AnswerCounts(body, 2, static_cast<int>(c)))
                continue;
            category.itemOfGroup[g] = static_cast<std::int32_t>(category.groupOfItem.size());
            category.groupOfItem.push_back(static_cast<std::int32_t>(g));
        }
        const std::size_t items = category.groupOfItem.size();
        category.itemRest.resize(items);
        // pairs holds the upper triangle with its diagonal: 4 items need 4*5/2 = 10 sums,
        // addressed with the lower item index first.
        category.pairs.resize(items * (items + 1) / 2);
    }
    bands_.assign(static_cast<std::size_t>(std::max(test.bandCount, 0)), 0);
    figures_.test = test.code;
}

bool SittingTally::Scorable(const std::string& name, const Sitting& sitting) {
    std::vector<std::int32_t> groups;
    for (const QuestionOutcome& question : sitting.questions) {
        if (question.group < 1 || static_cast<std::size_t>(question.group) > test_.groups.size()) {
            figures_.warnings.push_back("受験 " + name + " は、いまのテストにない問題 " + std::to_string(question.group) +
                                        " を出題されているので除きました");
            return false;
        }
        if (question.answer < QuestionOutcome::kTimeOut || question.answer > 2) {
            figures_.warnings.push_back("受験 " + name + " は、答えが読めないので除きました");
            return false;
        }
        groups.push_back(question.group);
    }
    // Sorting makes any repeated group adjacent, so adjacent_find reports the smallest repeated
    // group.
    std::sort(groups.begin(), groups.end());
    const auto twice = std::adjacent_find(groups.begin(), groups.end());
    if (twice != groups.end()) {
        figures_.warnings.push_back("受験 " + name + " は、問題 " + std::to_string(*twice) +
                                    " を二度出題されているので除きました");
        return false;
    }
    return true;
}

SittingTally::Outcome SittingTally::Add(const std::string& name, const Sitting& sitting) {
    if (!SameCode(sitting.code, test_.code)) {
        ++otherTest_;
        return Outcome::OtherTest;
    }
    if (sitting.end == SittingEnd::Abandoned) {
        ++figures_.sittings;
        ++figures_.abandoned;
        figures_.abandonedSittings.push_back(name);
        return Outcome::Abandoned;
    }
    if (!Scorable(name, sitting)) return Outcome::Skipped;
    ++figures_.sittings;
    ++figures_.completed;
    CountCompleted(name, sitting);
    return Outcome::Counted;
}

void SittingTally::CountCompleted(const std::string& name, const Sitting& sitting) {
    const std::size_t asked = sitting.questions.size();
    for (const QuestionOutcome& question : sitting.questions) {
        GroupTally& group = groups_[static_cast<std::size_t>(question.group - 1)];
        ++group.asked;
        if (question.answer == QuestionOutcome::kTimeOut) {
            ++group.timeouts;
        } else {
            ++group.answers[static_cast<std::size_t>(question.answer)];
            group.clickMs.push_back(static_cast<double>(question.milliseconds));
        }
    }
    std::vector<int> scores(asked);
    for (std::size_t c = 0; c < categories_.size(); ++c) {
        CategoryTally& category = categories_[c];
        int hits = 0;
        for (std::size_t q = 0; q < asked; ++q) {
            const QuestionOutcome& question = sitting.questions[q];
            const TBody& body = test_.groups[static_cast<std::size_t>(question.group - 1)];
            // A question scores 1 in the category when it was clicked and that answer counts
            // there, else 0; hits is the sitting's raw category total.
            scores[q] = question.answer != QuestionOutcome::kTimeOut && AnswerCounts(body, question.answer, static_cast<int>(c));
            hits += scores[q];
        }
        for (std::size_t q = 0; q < asked; ++q) {
            const std::int32_t j = category.itemOfGroup[static_cast<std::size_t>(sitting.questions[q].group - 1)];
            if (j < 0) continue;
            // itemRest pairs an item's score with the sitting's total minus that item, so no item
            // is correlated with itself: hits 7 and score 1 add (1, 6).
            category.itemRest[static_cast<std::size_t>(j)].Add(scores[q], hits - scores[q]);
            for (std::size_t r = 0; r < asked; ++r) {
                const std::int32_t k = category.itemOfGroup[static_cast<std::size_t>(sitting.questions[r].group - 1)];
                // Each unordered pair of asked items is added once, in its j <= k cell, and j == k
                // adds the item's own square.
                if (k >= j) category.pairs[PairIndex(static_cast<std::size_t>(j), static_cast<std::size_t>(k))].Add(scores[q], scores[r]);
            }
        }
        // Only categories the record wrote a percentage for feed the distribution; the recorded
        // percentage is used as shown, not recomputed from hits.
        if (c < sitting.categories.size() && sitting.categories[c].percentage)
            category.percentages.push_back(*sitting.categories[c].percentage);
    }
    if (sitting.band >= 0) {
        const auto band = static_cast<std::size_t>(sitting.band);
        if (band >= bands_.size()) bands_.resize(band + 1, 0);
        ++bands_[band];
    }
    const std::vector<SittingFlag> pattern = AnswerPatternFlags(sitting);
    const auto has = [&](SittingFlag flag) { return std::find(pattern.begin(), pattern.end(), flag) != pattern.end(); };
    counted_.push_back(name);
    // Only the pattern flags are stored here; FastClicks needs the median over all sittings, so
    // the reasons are put together in Finish.
    completedTimes_.push_back({SittingMedianClick(sitting), has(SittingFlag::SameAnswerRun), has(SittingFlag::ManyTimeOuts)});
}

CategoryFigures SittingTally::CategoryResult(std::size_t c) const {
    const CategoryTally& category = categories_[c];
    CategoryFigures figures;
    figures.name = test_.categories[c];
    figures.items = static_cast<std::int32_t>(category.groupOfItem.size());
    const std::vector<double> sorted = Sorted(category.percentages);
    figures.n = static_cast<std::int64_t>(sorted.size());
    double sum = 0;
    for (const double percentage : sorted) {
        sum += percentage;
        // Deciles by truncation: 37 goes to bin 3 and 100 to bin 10. Negatives are clamped into
        // bin 0, and 110 or more into bin 10.
        ++figures.histogram[static_cast<std::size_t>(std::clamp(static_cast<int>(percentage) / 10, 0, 10))];
    }
    figures.mean = Mean(sum, static_cast<double>(sorted.size()));
    figures.sd = SampleStandardDeviation(sorted);
    figures.q1 = Quantile(sorted, 0.25);
    figures.median = Quantile(sorted, 0.5);
    figures.q3 = Quantile(sorted, 0.75);
    const AlphaResult alpha = PairwiseAlpha(category.groupOfItem.size(), category.pairs);
    figures.alpha = alpha.alpha;
    figures.alphaGap = alpha.gap;
    // SEM is sd times the square root of 1 minus alpha, set only when both exist and alpha is at
    // most 1: sd 10 and alpha 0.84 give 10 * 0.4 = 4.
    if (figures.alpha && figures.sd && *figures.alpha <= 1) figures.sem = *figures.sd * std::sqrt(1 - *figures.alpha);
    return figures;
}

QuestionFigures SittingTally::QuestionResult(std::size_t g) const {
    const GroupTally& group = groups_[g];
    QuestionFigures figures;
    figures.group = static_cast<std::int32_t>(g + 1);
    figures.asked = group.asked;
    figures.answers = group.answers;
    figures.timeouts = group.timeouts;
    const std::vector<double> clicks = Sorted(group.clickMs);
    figures.q1Ms = Quantile(clicks, 0.25);
    figures.medianMs = Quantile(clicks, 0.5);
    figures.q3Ms = Quantile(clicks, 0.75);
    if (group.asked == 0) figures.flags.push_back({QuestionFlag::NeverAsked, 0});
    if (group.asked >= kAskingsForNeverChosen)
        for (int k = 0; k < 3; ++k)
            if (group.answers[static_cast<std::size_t>(k)] == 0) figures.flags.push_back({QuestionFlag::AnswerNeverChosen, k});
    for (std::size_t c = 0; c < categories_.size(); ++c) {
        const CategoryTally& category = categories_[c];
        const std::int32_t j = category.itemOfGroup[g];
        if (j < 0) continue;
        const PairSums& sums = category.itemRest[static_cast<std::size_t>(j)];
        const TBody& body = test_.groups[g];
        // counting / 3.0 is the share of the three answers that score here: two of three gives
        // about 0.667.
        const int counting = AnswerCounts(body, 0, static_cast<int>(c)) + AnswerCounts(body, 1, static_cast<int>(c)) +
                             AnswerCounts(body, 2, static_cast<int>(c));
        ItemFigures item{static_cast<int>(c), Mean(sums.x, sums.n), counting / 3.0, Pearson(sums)};
        if (item.itemRest && *item.itemRest < 0) figures.flags.push_back({QuestionFlag::NegativeItemRest, static_cast<int>(c)});
        figures.items.push_back(item);
    }
    // More than a fifth, strictly: 2 time-outs in 10 askings is not flagged, 3 is.
    if (group.asked > 0 && static_cast<double>(group.timeouts) > kManyTimeOutsShare * static_cast<double>(group.asked))
        figures.flags.push_back({QuestionFlag::ManyTimeOuts, 0});
    return figures;
}

ReportFigures SittingTally::Finish() const {
    // Finish works on a copy, so the tally is left unchanged.
    ReportFigures figures = figures_;
    if (otherTest_ > 0)
        figures.warnings.push_back("別のテストの受験 " + std::to_string(otherTest_) + " 件は除きました");
    for (std::size_t c = 0; c < categories_.size(); ++c) figures.categories.push_back(CategoryResult(c));
    for (std::size_t b = 0; b < bands_.size(); ++b)
        figures.bands.push_back({static_cast<std::int32_t>(b + 1), bands_[b]});
    std::vector<double> clicks;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        figures.questions.push_back(QuestionResult(g));
        // The overall median pools every click of every counted sitting, rather than the sittings'
        // medians.
        clicks.insert(clicks.end(), groups_[g].clickMs.begin(), groups_[g].clickMs.end());
    }
    std::sort(clicks.begin(), clicks.end());
    figures.medianClickMs = Quantile(clicks, 0.5);
    for (std::size_t s = 0; s < completedTimes_.size(); ++s) {
        const SittingTimes& sitting = completedTimes_[s];
        std::vector<SittingFlag> reasons;
        // A sitting whose median click is under a quarter of the overall median is flagged: with
        // an overall 4000 ms, 900 ms flags and 1000 ms does not.
        if (sitting.medianClickMs && figures.medianClickMs && *sitting.medianClickMs < *figures.medianClickMs / 4)
            reasons.push_back(SittingFlag::FastClicks);
        if (sitting.sameAnswerRun) reasons.push_back(SittingFlag::SameAnswerRun);
        if (sitting.manyTimeOuts) reasons.push_back(SittingFlag::ManyTimeOuts);
        if (!reasons.empty()) figures.flaggedSittings.push_back({counted_[s], reasons});
    }
    figures.ipsative = Ipsative(test_);
    return figures;
}

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Every figure of a report, as statistics.json and the page show them. An
// absent figure is undefined (null in the file, a dash on the page).

// Why a category has no alpha.
enum class AlphaGap { None, FewerThanTwoItems, PairTooRare, NoVariance };

struct CategoryFigures {
    std::string name;  // UTF-8
    std::int64_t n = 0;  // sittings whose percentage was shown
    std::optional<double> mean, sd, q1, median, q3;
    std::optional<double> alpha, sem;
    AlphaGap alphaGap = AlphaGap::None;
    std::int32_t items = 0;  // the groups that have an answer counting in it
    // Percentages in bins of 10 points, 0-9 up to 90-99, and 100 alone.
    std::array<std::int64_t, 11> histogram{};
};

struct BandCount {
    std::int32_t band;  // from 1
    std::int64_t count;
};

struct ItemFigures {
    int category;  // from 0
    std::optional<double> facility;
    double random;  // the share of the group's answers that count in the category
    std::optional<double> itemRest;
};

enum class QuestionFlag { NeverAsked, AnswerNeverChosen, NegativeItemRest, ManyTimeOuts };

struct QuestionFlagged {
    QuestionFlag flag;
    int detail;  // the answer (0..2) never chosen, or the category (0..2) below 0; else 0
};

struct QuestionFigures {
    std::int32_t group;  // in table order, from 1
    std::int64_t asked = 0;
    std::array<std::int64_t, 3> answers{};
    std::int64_t timeouts = 0;
    std::optional<double> medianMs, q1Ms, q3Ms;
    std::vector<ItemFigures> items;
    std::vector<QuestionFlagged> flags;
};

enum class SittingFlag { FastClicks, SameAnswerRun, ManyTimeOuts };

struct FlaggedSitting {
    std::string sitting;
    std::vector<SittingFlag> reasons;
};

struct ReportFigures {
    std::string test;
    std::int64_t sittings = 0, completed = 0, abandoned = 0;
    std::vector<CategoryFigures> categories;
    std::vector<BandCount> bands;
    std::vector<QuestionFigures> questions;
    std::vector<FlaggedSitting> flaggedSittings;
    bool ipsative = false;
    std::optional<double> medianClickMs;  // over every click of the completed sittings
    std::vector<std::string> abandonedSittings;
    // Sittings left out, each with a sentence naming it and why (UTF-8).
    std::vector<std::string> warnings;
};

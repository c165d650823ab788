/*
 * Turns a ReportFigures into the text of statistics.json. It writes the report's counts first,
 * then one object per category, band, question and flagged sitting, and ends with the ipsative
 * flag. Small helpers build the text from the bottom up: Number writes a double as its shortest
 * round-trip text or as null, Text quotes and escapes a string, and List joins any range with a
 * writer for each element. Flags are written as the fixed keys that QuestionFlagKey and
 * SittingFlagKey return. Questions go one per line, and every other list stays on one line.
 */
#include "StatisticsJson.h"

#include <charconv>
#include <cmath>

namespace {
std::string Number(double value) {
    // JSON has no spelling for NaN or infinity, so an undefined figure such as the sd of an empty
    // category becomes null.
    if (!std::isfinite(value)) return "null";
    char text[32];
    // to_chars without a format or precision gives the shortest text that reads back as the same
    // double, so 0.1 becomes "0.1" and not "0.10000000000000001". Any double fits in 32
    // characters.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string Number(const std::optional<double>& value) { return value ? Number(*value) : "null"; }

// A JSON string: quotes, backslashes and control characters escaped; the
// texts are UTF-8 already.
std::string Text(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

template <typename Items, typename Write>
std::string List(const Items& items, Write write) {
    std::string out = "[";
    for (const auto& item : items) {
        // out holds only "[" until the first element is added, so a size above 1 means a separator
        // is due.
        if (out.size() > 1) out += ", ";
        out += write(item);
    }
    return out + ']';
}

std::string Category(const CategoryFigures& c) {
    return "{\"name\": " + Text(c.name) + ", \"n\": " + std::to_string(c.n) + ", \"mean\": " + Number(c.mean) +
           ", \"sd\": " + Number(c.sd) + ", \"q1\": " + Number(c.q1) + ", \"median\": " + Number(c.median) +
           ", \"q3\": " + Number(c.q3) + ", \"alpha\": " + Number(c.alpha) + ", \"sem\": " + Number(c.sem) +
           ", \"histogram\": " + List(c.histogram, [](std::int64_t count) { return std::to_string(count); }) + '}';
}

std::string Question(const QuestionFigures& q) {
    const std::string items = List(q.items, [](const ItemFigures& item) {
        // The category is kept counting from 0 and written counting from 1.
        return "{\"category\": " + std::to_string(item.category + 1) + ", \"facility\": " + Number(item.facility) +
               ", \"random\": " + Number(item.random) + ", \"item_rest\": " + Number(item.itemRest) + '}';
    });
    return "{\"group\": " + std::to_string(q.group) + ", \"asked\": " + std::to_string(q.asked) +
           ", \"answers\": " + List(q.answers, [](std::int64_t n) { return std::to_string(n); }) +
           ", \"timeouts\": " + std::to_string(q.timeouts) + ", \"median_ms\": " + Number(q.medianMs) +
           ", \"q1_ms\": " + Number(q.q1Ms) + ", \"q3_ms\": " + Number(q.q3Ms) + ", \"items\": " + items +
           ", \"flags\": " + List(q.flags, [](const QuestionFlagged& flag) { return Text(QuestionFlagKey(flag)); }) + '}';
}
}  // namespace

const char* QuestionFlagKey(const QuestionFlagged& flag) {
    static const char* const neverChosen[3] = {"answer_1_never_chosen", "answer_2_never_chosen", "answer_3_never_chosen"};
    static const char* const negative[3] = {"item_rest_below_0_category_1", "item_rest_below_0_category_2",
                                            "item_rest_below_0_category_3"};
    switch (flag.flag) {
        case QuestionFlag::NeverAsked: return "never_asked";
        // detail indexes a three-entry table, so it must be 0, 1 or 2. A detail of 0 gives
        // "answer_1_never_chosen".
        case QuestionFlag::AnswerNeverChosen: return neverChosen[flag.detail];
        case QuestionFlag::NegativeItemRest: return negative[flag.detail];
        case QuestionFlag::ManyTimeOuts: return "timeouts_above_20_percent";
    }
    // This line is reached only for a flag value outside the four named cases.
    return "";
}

const char* SittingFlagKey(SittingFlag flag) {
    switch (flag) {
        case SittingFlag::FastClicks: return "fast_clicks";
        case SittingFlag::SameAnswerRun: return "same_answer_8_in_a_row";
        case SittingFlag::ManyTimeOuts: return "timeouts_in_half_or_more";
    }
    return "";
}

std::string StatisticsJson(const ReportFigures& f) {
    std::string out = "{\"test\": " + Text(f.test) + ", \"sittings\": " + std::to_string(f.sittings) +
                      ", \"completed\": " + std::to_string(f.completed) + ", \"abandoned\": " + std::to_string(f.abandoned);
    out += ",\n \"categories\": " + List(f.categories, Category);
    out += ",\n \"bands\": " + List(f.bands, [](const BandCount& band) {
        return "{\"band\": " + std::to_string(band.band) + ", \"count\": " + std::to_string(band.count) + '}';
    });
    out += ",\n \"questions\": [";
    // The first question starts on a new line after "[", and each later one follows ",\n  ".
    for (std::size_t i = 0; i < f.questions.size(); ++i) out += (i ? ",\n  " : "\n  ") + Question(f.questions[i]);
    out += "],\n \"flagged_sittings\": " + List(f.flaggedSittings, [](const FlaggedSitting& sitting) {
        return "{\"sitting\": " + Text(sitting.sitting) + ", \"reasons\": " +
               List(sitting.reasons, [](SittingFlag flag) { return Text(SittingFlagKey(flag)); }) + '}';
    });
    return out + ",\n \"ipsative\": " + (f.ipsative ? "true" : "false") + "}\n";
}

/*
 * Builds the preview's index.html as one string. It starts with the test's name, its errors and
 * its settings. Then comes one block per question group and one per band, each a picture beside
 * the words it shows and the findings placed on it. Every text taken from the test goes through
 * Html. Drawn texts also pass through Shown, so the page shows them as the screens do. Fragments
 * that helpers return as HTML are joined unchanged.
 */
#include "PreviewPage.h"

#include <algorithm>
#include <cstdio>

#include "GroupOrder.h"
#include "HtmlEscape.h"
#include "ScreenPictures.h"
#include "platform/forms/CaptionText.h"
#include "testdata/CommaList.h"

namespace {
// Each screen is a flex row, so the picture sits beside its text. .shown keeps the line breaks of
// a drawn text, and .error shows errors in red.
const char* const kStyle =
    "body{font-family:sans-serif;margin:16px;}"
    ".screen{display:flex;gap:16px;align-items:flex-start;margin:16px 0;padding-top:8px;border-top:1px solid #ccc;}"
    ".screen img{flex:none;border:1px solid #888;}"
    ".error{color:#b00000;}"
    ".shown{white-space:pre-wrap;border-left:3px solid #ccc;padding-left:8px;}"
    "td,th{border:1px solid #ccc;padding:2px 6px;text-align:left;}"
    "table{border-collapse:collapse;}";

std::string FindingList(const std::vector<const Finding*>& findings) {
    // An empty list still yields a paragraph, so each section says nothing was found rather than
    // staying blank.
    if (findings.empty()) return "<p>見つけたことはありません。</p>\n";
    std::string list = "<ul>\n";
    for (const Finding* finding : findings)
        list += std::string("<li") + (finding->severity == Finding::Severity::Error ? " class=\"error\"" : "") + ">" +
                Html(FindingLine(*finding)) + "</li>\n";
    return list + "</ul>\n";
}

template <typename T>
std::string Value(const std::optional<T>& value) {
    // Text values are escaped and quoted. Other values go through to_string, so T must be
    // arithmetic or AnsiString.
    if (!value) return "(読めません)";
    if constexpr (std::is_same_v<T, AnsiString>)
        return "'" + Html(Utf8(*value)) + "'";
    else
        return std::to_string(*value);
}

std::string Settings(const HeaderValues& header) {
    const std::pair<const char*, std::string> rows[] = {
        {"NAME", Value(header.Name)},         {"CATEGORYCOUNT", Value(header.CategoryCount)},
        {"CATEGORY", Value(header.CategoryList)}, {"TOTAL", Value(header.QuestionTotal)},
        {"OUT", Value(header.OutCount)},       {"LIMIT", Value(header.TimeLimit)},
        {"EVACOUNT", Value(header.EvaCount)},  {"EVA", Value(header.EvaList)},
    };
    std::string table = "<table>\n";
    // Values come already escaped from Value, and field names are literals, so the rows are joined
    // without further escaping.
    for (const auto& [field, value] : rows) table += "<tr><th>" + std::string(field) + "</th><td>" + value + "</td></tr>\n";
    return table + "</table>\n";
}

// One screen: its picture, whose alt text is what the screen shows in
// words, and beside it the same words, what the checker knows of it and
// its findings.
std::string Screen(const PreviewPicture& picture, const std::string& title, int width, int height, const std::string& alt,
                   const std::string& about, const std::vector<const Finding*>& findings) {
    std::string html = "<div class=\"screen\">\n";
    // The image appears only when the screen was drawn, and the caller gives its size. When it was
    // not drawn, the reason takes its place.
    if (!picture.file.empty())
        html += "<img src=\"" + Html(picture.file) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
                std::to_string(height) + "\" alt=\"" + Html(alt) + "\">\n";
    html += "<div>\n<h3>" + Html(title) + "</h3>\n";
    if (picture.file.empty()) html += "<p class=\"error\">画面を描けません: " + Html(picture.why) + "</p>\n";
    // about goes in as HTML without escaping, so callers must escape what they put in it.
    html += about + FindingList(findings) + "</div>\n</div>\n";
    return html;
}

std::string Records(std::int64_t first, std::int64_t last) {
    // (5, 5) gives "レコード 5", and (5, 8) gives "レコード 5〜8".
    return first == last ? "レコード " + std::to_string(first)
                         : "レコード " + std::to_string(first) + "〜" + std::to_string(last);
}

// A text as the screen draws it: "&&" as "&", a single "&" dropped.
std::string Shown(const AnsiString& text, bool oneLine) { return Utf8(ShownCaption(text, oneLine)); }

std::string OnOneLine(std::string text) {
    // Alt text is a single attribute, so the line breaks of a drawn question or comment become
    // spaces.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The names of the categories in use, as the evaluation screen labels its rows.
std::vector<std::string> CategoryNames(const HeaderValues& header) {
    std::vector<std::string> names;
    // Names are taken from a copy, CategoriesInUse times. The name count therefore follows the
    // header and not the list's length, and an unread list still gives that many takes from an
    // empty list.
    AnsiString list = header.CategoryList ? *header.CategoryList : AnsiString();
    for (int c = 0; c < CategoriesInUse(header); ++c) names.push_back(Shown(TakeCommaItem(list), true));
    return names;
}

std::string GroupAlt(const TBody& body) {
    std::string alt = "問題: " + OnOneLine(Shown(body.Question, false));
    for (int k = 0; k < 3; ++k) alt += "。答え " + std::to_string(k + 1) + ": " + Shown(body.Answers[k], true);
    return alt;
}

// The question as drawn, then the answer key: each answer as drawn with
// its mark in each category in use.
std::string GroupTexts(const TBody& body, const std::vector<std::string>& categories) {
    std::string html = "<p class=\"shown\">" + Html(Shown(body.Question, false)) + "</p>\n<table>\n<tr><th>答え</th>";
    for (const std::string& name : categories) html += "<th>" + Html(name) + "</th>";
    html += "</tr>\n";
    for (int k = 0; k < 3; ++k) {
        html += "<tr><td>" + std::to_string(k + 1) + ": " + Html(Shown(body.Answers[k], true)) + "</td>";
        // Only categories in use get a column. Marks are shown as stored, not through Shown.
        for (std::size_t c = 0; c < categories.size(); ++c) html += "<td>" + Html(Utf8(body.Marks[k][c])) + "</td>";
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

std::string Groups(const PreviewContents& contents) {
    const CheckedTest& test = *contents.test;
    std::string html = "<h2>問題の画面 (表の順)</h2>\n";
    // With no drawn group, the section holds only the reason. Otherwise groups has one entry per
    // body, which the loop relies on when it indexes bodies.
    if (contents.groups.empty()) return html + "<p>" + Html(contents.noQuestions) + "</p>\n";
    // The order of asking is known only for TOTAL and OUT inside the limits.
    const bool orderKnown = std::none_of(contents.findings->All().begin(), contents.findings->All().end(), [&](const Finding& f) {
        return f.severity == Finding::Severity::Error && f.table == test.headerFile && (f.field == "TOTAL" || f.field == "OUT");
    });
    // Any error on the header's TOTAL or OUT withholds both values, so GroupOrderText gets
    // neither.
    const auto total = orderKnown ? test.header.QuestionTotal : std::nullopt;
    const auto out = orderKnown ? test.header.OutCount : std::nullopt;
    const std::vector<std::string> categories = CategoryNames(test.header);
    for (std::size_t g = 0; g < contents.groups.size(); ++g) {
        const TBody& body = (*test.bodies)[g];
        const GroupRecords records = RecordsOfGroup(g, test.questionRecords);
        const std::string about = GroupTexts(body, categories) + "<p>問題の表の" +
                                  Records(records.question, records.answers[2]) + "</p>\n<p>" +
                                  Html(GroupOrderText(static_cast<std::int64_t>(g), total, out)) + "</p>\n";
        // Named as the record names it, by its number in table order, with
        // its position in the shuffle beside it.
        const std::string title = "組 " + std::to_string(g + 1) + " (位置 " + std::to_string(g) + ")";
        // Question screens are 777 by 596. places.groups is indexed in step with groups.
        html += Screen(contents.groups[g], title, 777, 596, GroupAlt(body), about, contents.places.groups[g]);
    }
    return html;
}

// What the band's screen shows in words: each row's name and score as the
// digits draw it, then the comment.
struct BandWords {
    std::string alt;
    std::string html;
};

BandWords BandScreenWords(const PreviewContents& contents, std::int32_t score, int picked) {
    char digits[8];
    // Every category row shows the same score, padded to three digits: 7 becomes "007", and 1234
    // stays "1234".
    std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(score));
    BandWords words;
    words.html = "<table>\n";
    for (const std::string& name : CategoryNames(contents.test->header)) {
        words.alt += (words.alt.empty() ? "" : "、") + name + " " + digits;
        words.html += "<tr><th>" + Html(name) + "</th><td>" + digits + "</td></tr>\n";
    }
    words.html += "</table>\n";
    const std::optional<BandTexts>& comments = contents.test->comments;
    // No comment shows when the score falls in no band or the comments were not read. The alt text
    // then says なし.
    const std::string comment = picked < 0 || !comments ? "" : Shown((*comments)[static_cast<std::size_t>(picked)], false);
    words.alt += "。コメント: " + (comment.empty() ? std::string("なし") : OnOneLine(comment));
    words.html += "<p class=\"shown\">" + Html(comment) + "</p>\n";
    return words;
}

BandWords BandAbout(const PreviewContents& contents, int band) {
    const BandBounds& bounds = *contents.bounds;
    const std::int32_t evaCount = *contents.test->header.EvaCount;
    const std::int32_t score = BandScore(bounds, band);
    // The page reports whatever band PickBand picks for this score, or nothing when it returns -1,
    // rather than assuming the band being drawn.
    const int picked = PickBand(score, bounds, evaCount);
    BandWords words = BandScreenWords(contents, score, picked);
    // Band numbers in the text count from 1 and match the evaluation table's records: picked 0
    // means band 1 and record 1.
    std::string about = "<p>得点 " + std::to_string(bounds[band]) + " 以上 " + std::to_string(bounds[band + 1]) +
                        " 未満の帯です。使うカテゴリがすべて " + std::to_string(score) + " 点のときの画面です。";
    if (picked < 0)
        about += "この得点はどの帯にも入らないので、コメントは出ません。";
    else
        about += "コメントは帯 " + std::to_string(picked + 1) + " のもの (評価の表のレコード " + std::to_string(picked + 1) +
                 ") です。";
    // The paragraph opened by about is closed here, after BandScreenWords' table and comment.
    words.html += about + "</p>\n";
    return words;
}

std::string Bands(const PreviewContents& contents) {
    std::string html = "<h2>評価の画面 (帯ごと)</h2>\n";
    if (contents.bands.empty()) return html + "<p>" + Html(contents.noBands) + "</p>\n";
    for (std::size_t b = 0; b < contents.bands.size(); ++b) {
        const int band = static_cast<int>(b);
        const std::string title = "帯 " + std::to_string(b + 1);
        const BandWords words = contents.bounds ? BandAbout(contents, band) : BandWords{title, ""};
        // Band screens are 379 by 450. places.bands is indexed like bands.
        html += Screen(contents.bands[b], title, 379, 450, words.alt, words.html, contents.places.bands[b]);
    }
    return html;
}
}  // namespace

std::string PreviewPage(const PreviewContents& contents) {
    const CheckedTest& test = *contents.test;
    // Without a readable NAME, the test code names the page.
    const std::string name = test.header.Name ? Utf8(*test.header.Name) : contents.code;
    std::string html = "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       Html("プレビュー: " + name) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1>" +
                       Html("プレビュー: " + name) + "</h1>\n<p>テストコード: " + Html(contents.code) + "</p>\n";
    // Every error from the check is listed at the top, wherever it belongs. The warnings section
    // takes only the warnings placed on the test as a whole.
    std::vector<const Finding*> errors;
    for (const Finding& finding : contents.findings->All())
        if (finding.severity == Finding::Severity::Error) errors.push_back(&finding);
    if (!errors.empty()) html += "<h2 class=\"error\">エラー</h2>\n" + FindingList(errors);
    html += "<h2>設定</h2>\n" + Settings(test.header);
    std::vector<const Finding*> warnings;
    for (const Finding* finding : contents.places.test)
        if (finding->severity == Finding::Severity::Warning) warnings.push_back(finding);
    html += "<h2>テスト全体の警告</h2>\n" + FindingList(warnings);
    html += Groups(contents) + Bands(contents) + "</body>\n</html>\n";
    return html;
}

#include "PreviewPage.h"

#include <algorithm>

#include "GroupOrder.h"
#include "ScreenPictures.h"

namespace {
std::string Escape(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

const char* const kStyle =
    "body{font-family:sans-serif;margin:16px;}"
    ".screen{display:flex;gap:16px;align-items:flex-start;margin:16px 0;padding-top:8px;border-top:1px solid #ccc;}"
    ".screen img{flex:none;border:1px solid #888;}"
    ".error{color:#b00000;}"
    "td,th{border:1px solid #ccc;padding:2px 6px;text-align:left;}"
    "table{border-collapse:collapse;}";

std::string FindingList(const std::vector<const Finding*>& findings) {
    if (findings.empty()) return "<p>見つけたことはありません。</p>\n";
    std::string list = "<ul>\n";
    for (const Finding* finding : findings)
        list += std::string("<li") + (finding->severity == Finding::Severity::Error ? " class=\"error\"" : "") + ">" +
                Escape(FindingLine(*finding)) + "</li>\n";
    return list + "</ul>\n";
}

template <typename T>
std::string Value(const std::optional<T>& value) {
    if (!value) return "(読めません)";
    if constexpr (std::is_same_v<T, AnsiString>)
        return "'" + Escape(Utf8(*value)) + "'";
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
    for (const auto& [field, value] : rows) table += "<tr><th>" + std::string(field) + "</th><td>" + value + "</td></tr>\n";
    return table + "</table>\n";
}

std::string Screen(const PreviewPicture& picture, const std::string& title, int width, int height,
                   const std::string& about, const std::vector<const Finding*>& findings) {
    std::string html = "<div class=\"screen\">\n";
    if (!picture.file.empty())
        html += "<img src=\"" + Escape(picture.file) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
                std::to_string(height) + "\" alt=\"" + Escape(title) + "\">\n";
    html += "<div>\n<h3>" + Escape(title) + "</h3>\n";
    if (picture.file.empty()) html += "<p class=\"error\">画面を描けません: " + Escape(picture.why) + "</p>\n";
    html += about + FindingList(findings) + "</div>\n</div>\n";
    return html;
}

std::string Records(std::int64_t first, std::int64_t last) {
    return first == last ? "レコード " + std::to_string(first)
                         : "レコード " + std::to_string(first) + "〜" + std::to_string(last);
}

std::string Groups(const PreviewContents& contents) {
    const CheckedTest& test = *contents.test;
    std::string html = "<h2>問題の画面 (表の順)</h2>\n";
    if (contents.groups.empty()) return html + "<p>" + Escape(contents.noQuestions) + "</p>\n";
    // The order of asking is known only for TOTAL and OUT inside the limits.
    const bool orderKnown = std::none_of(contents.findings->All().begin(), contents.findings->All().end(), [&](const Finding& f) {
        return f.severity == Finding::Severity::Error && f.table == test.headerFile && (f.field == "TOTAL" || f.field == "OUT");
    });
    const auto total = orderKnown ? test.header.QuestionTotal : std::nullopt;
    const auto out = orderKnown ? test.header.OutCount : std::nullopt;
    for (std::size_t g = 0; g < contents.groups.size(); ++g) {
        const GroupRecords records = RecordsOfGroup(g, test.questionRecords);
        const std::string about = "<p>問題の表の" + Records(records.question, records.answers[2]) + "</p>\n<p>" +
                                  Escape(GroupOrderText(static_cast<std::int64_t>(g), total, out)) + "</p>\n";
        html += Screen(contents.groups[g], "組 " + std::to_string(g + 1), 777, 596, about, contents.places.groups[g]);
    }
    return html;
}

std::string BandAbout(const PreviewContents& contents, int band) {
    const BandBounds& bounds = *contents.bounds;
    const std::int32_t evaCount = *contents.test->header.EvaCount;
    const std::int32_t score = BandScore(bounds, band);
    const int picked = PickBand(score, bounds, evaCount);
    std::string about = "<p>得点 " + std::to_string(bounds[band]) + " 以上 " + std::to_string(bounds[band + 1]) +
                        " 未満の帯です。使うカテゴリがすべて " + std::to_string(score) + " 点のときの画面です。";
    if (picked < 0)
        about += "この得点はどの帯にも入らないので、コメントは出ません。";
    else
        about += "コメントは帯 " + std::to_string(picked + 1) + " のもの (評価の表のレコード " + std::to_string(picked + 1) +
                 ") です。";
    return about + "</p>\n";
}

std::string Bands(const PreviewContents& contents) {
    std::string html = "<h2>評価の画面 (帯ごと)</h2>\n";
    if (contents.bands.empty()) return html + "<p>" + Escape(contents.noBands) + "</p>\n";
    for (std::size_t b = 0; b < contents.bands.size(); ++b) {
        const int band = static_cast<int>(b);
        const std::string about = contents.bounds ? BandAbout(contents, band) : std::string();
        html += Screen(contents.bands[b], "帯 " + std::to_string(b + 1), 379, 450, about, contents.places.bands[b]);
    }
    return html;
}
}  // namespace

std::string PreviewPage(const PreviewContents& contents) {
    const CheckedTest& test = *contents.test;
    const std::string name = test.header.Name ? Utf8(*test.header.Name) : contents.code;
    std::string html = "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       Escape("プレビュー: " + name) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1>" +
                       Escape("プレビュー: " + name) + "</h1>\n<p>テストコード: " + Escape(contents.code) + "</p>\n";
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

/*
 * Builds the whole report page as one HTML string. ReportPage writes the head with the inline
 * style, followed in order by the summary, one section per category, the band chart, one section
 * per question, the flagged sittings and the fixed explanations. Texts from the test or the
 * figures go through Html before they enter the markup, and Shift JIS question text is converted
 * to UTF-8 first. Each chart sits in a div of class pair, beside a table holding the same numbers.
 */
#include "ReportPage.h"

#include <algorithm>

#include "HtmlText.h"
#include "ReportCharts.h"
#include "platform/text/CodePage.h"

namespace {
// The style is inline, so the page needs no separate stylesheet. Its print rules keep question and
// category sections whole, keep headings with what follows them, and keep colours when the page is
// printed.
const char* const kStyle =
    "body{font-family:'IPAPGothic','Noto Sans CJK JP',sans-serif;margin:24px;color:#222;max-width:1100px}"
    "h1{font-size:1.5em}h2{border-bottom:2px solid #3b6fb6;padding-bottom:2px;margin-top:2em}"
    "table{border-collapse:collapse;margin:4px 0}th,td{border:1px solid #bbb;padding:2px 8px;text-align:right}"
    "th{background:#eef2f8}td.text,th.text{text-align:left}"
    ".pair{display:flex;flex-wrap:wrap;gap:16px;align-items:flex-start;margin:8px 0}"
    ".chart text{font-size:11px;fill:#222}"
    ".warning{border:2px solid #c0392b;background:#fdf0ee;padding:8px 12px}"
    "dt{font-weight:bold;margin-top:8px}dd{margin:2px 0 0 1.5em}"
    ".flags{color:#a0301f}section.question,section.category{break-inside:avoid;page-break-inside:avoid}"
    "@media print{body{margin:0;font-size:10pt}h2{break-after:avoid}*{print-color-adjust:exact}}";

// Inserts text without escaping it. Callers run anything taken from the test or the figures
// through Html first.
std::string Cell(const std::string& text, const char* cls = nullptr) {
    return cls ? "<td class=\"" + std::string(cls) + "\">" + text + "</td>" : "<td>" + text + "</td>";
}

// The heading is inserted as given, and every heading passed here is a fixed page text.
std::string Row(const std::string& heading, const std::string& value) {
    return "<tr><th class=\"text\">" + heading + "</th>" + Cell(value) + "</tr>";
}

std::string Count(std::int64_t n) { return std::to_string(n); }

// Bins 0..9 cover ten points each, and bin 10 holds 100 alone; bin 3 gives "30–39" and bin 10
// gives "100".
std::string HistogramLabel(std::size_t bin) {
    return bin == 10 ? "100" : std::to_string(bin * 10) + "–" + std::to_string(bin * 10 + 9);
}

// The median click time is rounded to whole milliseconds and shows a dash when absent. The
// ipsative warning and the two lists appear only when they have content.
std::string Summary(const ReportTest& test, const ReportFigures& f) {
    std::string html = "<section id=\"summary\"><h2>概要</h2><table>";
    html += Row("テストコード", Html(test.code)) + Row("受験", Count(f.sittings)) + Row("完了", Count(f.completed)) +
            Row("中断", Count(f.abandoned)) + Row("クリックまでの時間の中央値 (ミリ秒)", Rounded(f.medianClickMs, 0));
    html += "</table><p>数字はすべて完了した受験から求めています。中断した受験は数えて並べるだけです。</p>";
    // Ipsative scoring gets a warning of its own because it makes the category correlations and
    // alphas on the page unreliable.
    if (f.ipsative)
        html += "<p class=\"warning\" id=\"ipsative\">どの問題のどの答えも同じ数のカテゴリに数えられるため、"
                "受験ごとのカテゴリの正解数の合計がいつも同じです (自比的な採点)。"
                "カテゴリ同士の相関やαは当てになりません。</p>";
    // Each warning and each abandoned sitting name is escaped, since they carry names taken from
    // the sources.
    if (!f.warnings.empty()) {
        html += "<h3>除いた受験</h3><ul id=\"warnings\">";
        for (const std::string& warning : f.warnings) html += "<li>" + Html(warning) + "</li>";
        html += "</ul>";
    }
    if (!f.abandonedSittings.empty()) {
        html += "<h3>中断した受験</h3><ul id=\"abandoned\">";
        for (const std::string& name : f.abandonedSittings) html += "<li>" + Html(name) + "</li>";
        html += "</ul>";
    }
    return html + "</section>";
}

// Writes one category's histogram chart beside its bin table, followed by its summary figures. c
// gives the chart a position-based id.
std::string Category(std::size_t c, const CategoryFigures& figures) {
    const std::string name = Html(figures.name);
    std::vector<std::string> labels;
    for (std::size_t bin = 0; bin < figures.histogram.size(); ++bin) labels.push_back(HistogramLabel(bin));
    const std::vector<std::int64_t> counts(figures.histogram.begin(), figures.histogram.end());
    // The description and title use the unescaped name because BarChartSvg escapes them itself,
    // while the heading uses the escaped name. Escaping twice would put entities on the screen.
    std::string description = figures.name + " の得点の分布 (10 点ごと):";
    for (std::size_t bin = 0; bin < labels.size(); ++bin) description += ' ' + labels[bin] + " 点 " + Count(counts[bin]) + " 件";
    std::string html = "<section class=\"category\"><h3>" + name + "</h3><div class=\"pair\">";
    // The chart id uses c + 1, so the categories get ids category1, category2 and so on, each
    // unique on the page.
    html += BarChartSvg({"category" + std::to_string(c + 1), figures.name + " の得点の分布", description}, labels, counts);
    html += "<table><tr><th>得点</th><th>受験</th></tr>";
    for (std::size_t bin = 0; bin < labels.size(); ++bin) html += "<tr>" + Cell(labels[bin]) + Cell(Count(counts[bin])) + "</tr>";
    // Scores, spread, quartiles and the standard error show one decimal, and alpha shows three.
    html += "</table><table>" + Row("受験 (n)", Count(figures.n)) + Row("平均", Rounded(figures.mean, 1)) +
            Row("標準偏差", Rounded(figures.sd, 1)) + Row("第1四分位", Rounded(figures.q1, 1)) +
            Row("中央値", Rounded(figures.median, 1)) + Row("第3四分位", Rounded(figures.q3, 1)) +
            Row("数える問題", Count(figures.items)) + Row("α", Rounded(figures.alpha, 3)) +
            Row("測定の標準誤差", Rounded(figures.sem, 1)) + "</table></div>";
    // The reason for a missing alpha is written only when alphaGap names one.
    if (figures.alphaGap != AlphaGap::None) html += "<p>α: " + AlphaGapText(figures.alphaGap) + "</p>";
    return html + "</section>";
}

// Builds labels and counts in step from f.bands, so BarChartSvg finds a count for every label, in
// the order the bands are held.
std::string Bands(const ReportFigures& f) {
    std::vector<std::string> labels;
    std::vector<std::int64_t> counts;
    std::string description = "評価の帯ごとの受験の数:";
    for (const BandCount& band : f.bands) {
        labels.push_back(std::to_string(band.band));
        counts.push_back(band.count);
        description += " 帯 " + std::to_string(band.band) + " " + Count(band.count) + " 件";
    }
    std::string html = "<section id=\"bands\"><h2>評価の帯</h2><div class=\"pair\">";
    html += BarChartSvg({"bands", "評価の帯ごとの受験", description}, labels, counts);
    html += "<table><tr><th>帯</th><th>受験</th></tr>";
    for (const BandCount& band : f.bands) html += "<tr>" + Cell(std::to_string(band.band)) + Cell(Count(band.count)) + "</tr>";
    return html + "</table></div></section>";
}

// Writes one question's section: its answer shares, its click-time box and its per-category item
// figures. The section id, group<n>, and the chart ids all come from the group number, so each is
// unique on the page.
std::string Question(const ReportTest& test, const QuestionFigures& q, double axisMax) {
    const std::string group = std::to_string(q.group);
    // q.group counts from 1. The question text is held in Shift JIS and is converted before it is
    // escaped.
    const std::string text = ShiftJisToUtf8(test.groups[static_cast<std::size_t>(q.group - 1)].Question.View());
    const std::int64_t counts[4] = {q.answers[0], q.answers[1], q.answers[2], q.timeouts};
    const char* const names[4] = {"答え 1", "答え 2", "答え 3", "時間切れ"};
    std::string shares = "問題 " + group + " の答えの割合:";
    // Shares are of q.asked, and 3 of 8 gives "37.5%". A question never asked shows counts without
    // percentages in the description and dashes in the table.
    for (int k = 0; k < 4; ++k)
        shares += std::string(" ") + names[k] + " " + Count(counts[k]) + " 件" +
                  (q.asked ? " (" + Percent(static_cast<double>(counts[k]) / static_cast<double>(q.asked)) + ")" : "");
    std::string html = "<section class=\"question\" id=\"group" + group + "\"><h3>問題 " + group + ": " + Html(text) +
                       "</h3><div class=\"pair\">";
    // The counts are in answer order with time-outs last, the order StackedBarSvg colours and
    // names its segments in.
    html += StackedBarSvg({"answers" + group, "問題 " + group + " の答えの割合", shares}, counts);
    html += "<table><tr><th class=\"text\"></th><th>件数</th><th>割合</th></tr>";
    for (int k = 0; k < 4; ++k)
        html += "<tr><th class=\"text\">" + std::string(names[k]) + "</th>" + Cell(Count(counts[k])) +
                Cell(q.asked ? Percent(static_cast<double>(counts[k]) / static_cast<double>(q.asked)) : "–") + "</tr>";
    html += "</table></div><div class=\"pair\">";
    const std::string times = "問題 " + group + " のクリックまでの時間 (ミリ秒): 第1四分位 " + Rounded(q.q1Ms, 0) +
                              "、中央値 " + Rounded(q.medianMs, 0) + "、第3四分位 " + Rounded(q.q3Ms, 0);
    // Every question gets the same axisMax, so all the boxes share one scale and can be compared.
    html += BoxSvg({"times" + group, "問題 " + group + " のクリックまでの時間", times}, q.q1Ms, q.medianMs, q.q3Ms, axisMax);
    html += "<table><tr><th>第1四分位</th><th>中央値</th><th>第3四分位</th><th>時間切れ</th></tr><tr>" +
            Cell(Rounded(q.q1Ms, 0)) + Cell(Rounded(q.medianMs, 0)) + Cell(Rounded(q.q3Ms, 0)) +
            Cell(q.asked ? Percent(static_cast<double>(q.timeouts) / static_cast<double>(q.asked)) : "–") +
            "</tr></table></div>";
    // Each item row repeats q.asked as the number of times the question was set. An absent
    // facility shows a dash, while random is always shown.
    html += "<table><tr><th class=\"text\">カテゴリ</th><th>出題</th><th>通過率</th><th>偶然</th><th>I-R 相関</th></tr>";
    for (const ItemFigures& item : q.items)
        html += "<tr>" + Cell(Html(test.categories[static_cast<std::size_t>(item.category)]), "text") + Cell(Count(q.asked)) +
                Cell(item.facility ? Percent(*item.facility) : "–") + Cell(Percent(item.random)) +
                Cell(Rounded(item.itemRest, 3)) + "</tr>";
    html += "</table>";
    if (!q.flags.empty()) {
        html += "<ul class=\"flags\">";
        for (const QuestionFlagged& flag : q.flags) html += "<li>" + QuestionFlagText(test, flag) + "</li>";
        html += "</ul>";
    }
    return html + "</section>";
}

// Lists each flagged sitting with its reasons.
std::string FlaggedSittings(const ReportFigures& f) {
    std::string html = "<section id=\"flagged\"><h2>気になる受験</h2>";
    // When nothing is flagged, the section still appears and says there are none.
    if (f.flaggedSittings.empty()) return html + "<p>ありません。</p></section>";
    html += "<table><tr><th class=\"text\">受験</th><th class=\"text\">わけ</th></tr>";
    for (const FlaggedSitting& sitting : f.flaggedSittings) {
        std::string reasons;
        // Reasons are joined with <br> inside one cell. SittingFlagText returns fixed strings, so
        // they are not escaped.
        for (const SittingFlag reason : sitting.reasons) reasons += (reasons.empty() ? "" : "<br>") + SittingFlagText(reason);
        html += "<tr>" + Cell(Html(sitting.sitting), "text") + Cell(reasons, "text") + "</tr>";
    }
    return html + "</table></section>";
}

// The thresholds named here are part of the page text and are not read from the figures, so they
// stay as written whatever the figures hold.
const char* const kExplanations =
    "<section id=\"explanations\"><h2>数字の見方</h2><dl>"
    "<dt>得点、平均、標準偏差、四分位</dt><dd>評価の画面が示した得点 (%) についての数字です。"
    "可能が 0 の受験 (そのカテゴリに数える問題が出なかった受験) は除きます。標準偏差は n−1 で割ったもの、"
    "四分位は順位の間を直線で補ったもの (R の type 7) です。</dd>"
    "<dt>通過率</dt><dd>その問題を出された受験のうち、そのカテゴリに数える答えを選んだ割合です。"
    "時間切れは数えない答えとします。</dd>"
    "<dt>偶然</dt><dd>三つの答えのうち、そのカテゴリに数える答えの割合で、でたらめに選んだときの通過率です。"
    "通過率が偶然に近い問題は、そのカテゴリを測れていないかもしれません。</dd>"
    "<dt>I-R 相関</dt><dd>その問題の得点 (1 か 0) と、同じ受験のそのカテゴリの残りの正解数との相関 (ピアソンの r) です。"
    "0.2 以上ならその問題はカテゴリと同じ向きに働いています。0 未満の問題はカテゴリと逆を測っています。"
    "どちらかにばらつきがないときは求められません。</dd>"
    "<dt>α (クロンバックのα)</dt><dd>カテゴリの問題がどれだけ揃って同じものを測っているかです。"
    "問題の組ごとに、両方を出された受験から共分散を求めて計算します。0.7 以上が目安で、"
    "0.9 を大きく超えるなら似た問題が多すぎるかもしれません。</dd>"
    "<dt>測定の標準誤差</dt><dd>標準偏差 × √(1 − α) で、得点がどれだけ揺れうるかを点で示します。小さいほど確かです。</dd>"
    "<dt>クリックまでの時間</dt><dd>問題が出てから答えをクリックするまでのミリ秒の中央値と四分位です。"
    "時間切れは除きます。箱は第1から第3四分位、太い線が中央値です。</dd>"
    "<dt>問題の印</dt><dd>一度も出題されていない、20 回以上出題されて選ばれていない答えがある、"
    "I-R 相関が 0 未満、時間切れが 20% を超える、のいずれかです。</dd>"
    "<dt>気になる受験</dt><dd>クリックまでの時間の中央値が全体の中央値の 4 分の 1 未満、"
    "同じ位置の答えが 8 回以上続く (時間切れで途切れます)、問題の半分以上が時間切れ、のいずれかです。"
    "よく読まずに答えた受験かもしれません。</dd>"
    "<dt>自比的な採点</dt><dd>どの答えも同じ数のカテゴリに数えられるテストでは、どの受験も正解数の合計が同じになり、"
    "あるカテゴリが高ければほかが低くなります。このときカテゴリ同士の相関やαは、測っているものではなく採点の形を映します。</dd>"
    "</dl></section>";
}  // namespace

// The return after the switch is reached only for a value outside the enum.
std::string QuestionFlagText(const ReportTest& test, const QuestionFlagged& flag) {
    switch (flag.flag) {
        case QuestionFlag::NeverAsked: return "一度も出題されていません";
        // detail is an answer index held from 0 and shown from 1.
        case QuestionFlag::AnswerNeverChosen:
            return "答え " + std::to_string(flag.detail + 1) + " は 20 回以上の出題で一度も選ばれていません";
        // detail is a category index, and the category name is escaped before it is used.
        case QuestionFlag::NegativeItemRest:
            return Html(test.categories[static_cast<std::size_t>(flag.detail)]) + " の I-R 相関が 0 未満です";
        case QuestionFlag::ManyTimeOuts: return "時間切れが 20% を超えています";
    }
    return "";
}

std::string SittingFlagText(SittingFlag flag) {
    switch (flag) {
        case SittingFlag::FastClicks: return "クリックまでの時間の中央値が全体の中央値の 4 分の 1 未満です";
        case SittingFlag::SameAnswerRun: return "同じ位置の答えが 8 回以上続いています";
        case SittingFlag::ManyTimeOuts: return "問題の半分以上が時間切れです";
    }
    return "";
}

// None gives the empty string, and Category calls this only when a gap is set.
std::string AlphaGapText(AlphaGap gap) {
    switch (gap) {
        case AlphaGap::None: return "";
        case AlphaGap::FewerThanTwoItems: return "数える問題が 2 つ未満なので求められません";
        case AlphaGap::PairTooRare: return "両方を出された受験が 2 件未満の問題の組があるので求められません";
        case AlphaGap::NoVariance: return "得点にばらつきがないので求められません";
    }
    return "";
}

// The title is escaped once and used in both <title> and <h1>.
std::string ReportPage(const ReportTest& test, const ReportFigures& figures) {
    const std::string title = "結果レポート: " + Html(test.name) + " (" + Html(test.code) + ")";
    std::string html = "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>" + title +
                       "</title><style>" + kStyle + "</style></head><body><h1>" + title + "</h1>";
    html += Summary(test, figures);
    html += "<section id=\"categories\"><h2>カテゴリ</h2>";
    for (std::size_t c = 0; c < figures.categories.size(); ++c) html += Category(c, figures.categories[c]);
    html += "</section>" + Bands(figures);
    // The time axis runs to the larger of the time limit in milliseconds and the largest third
    // quartile, so no box passes the axis end. A 30-second limit with a largest q3 of 34000 gives
    // 34000.
    double axisMax = test.timeLimit > 0 ? test.timeLimit * 1000.0 : 0;
    for (const QuestionFigures& q : figures.questions)
        if (q.q3Ms) axisMax = std::max(axisMax, *q.q3Ms);
    html += "<section id=\"questions\"><h2>問題</h2>";
    for (const QuestionFigures& q : figures.questions) html += Question(test, q, axisMax);
    // The explanations come last, after every section whose figures they describe.
    html += "</section>" + FlaggedSittings(figures) + kExplanations;
    return html + "</body></html>\n";
}

/*
 * Checks a test and writes its preview. The question and band pictures are written first, then
 * index.html, which links them, and last the pictures an earlier run left that this one did not
 * rewrite are removed. PreviewContents collects each screen's file name or the reason it has none,
 * and the findings placed on it, for PreviewPage to render.
 */
#include "Preview.h"

#include <cstdio>

#include "CheckTest.h"
#include "FindingPlaces.h"
#include "PreviewFolder.h"
#include "PreviewPage.h"
#include "ScreenPictures.h"
#include "TextFit.h"
#include "platform/text/Exception.h"
#include "testdata/TestLimits.h"

namespace {
// pattern must hold one %zu: "question-%03zu.png" with 7 gives "question-007.png", and 1000 still
// gives all four digits, since the width is only a minimum.
std::string Numbered(const char* pattern, std::size_t number) {
    char name[48];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

// The names DrawGroups and DrawBands give: "question-" or
// "evaluation-band-", digits, ".png".
bool IsPictureName(std::string_view name) {
    // Any count of digits matches, so "question-1000.png" does, while "question-.png" and
    // "question-1a.png" do not. The two starts differ at their first letter, so at most one of
    // them can match.
    for (const std::string_view start : {std::string_view("question-"), std::string_view("evaluation-band-")}) {
        if (!name.starts_with(start) || !name.ends_with(".png")) continue;
        const std::string_view digits = name.substr(start.size(), name.size() - start.size() - 4);
        return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    }
    return false;
}

bool NothingRead(const CheckedTest& test) {
    const HeaderValues& h = test.header;
    const bool header = h.Name || h.CategoryCount || h.CategoryList || h.QuestionTotal || h.OutCount || h.TimeLimit ||
                        h.EvaCount || h.EvaList;
    return !header && !test.bodies && !test.comments;
}

void DrawGroups(const CheckedTest& test, PreviewFolder& folder, PreviewContents& contents) {
    if (!test.bodies) {
        contents.noQuestions = "問題の表が読めないので、問題の画面はありません";
        return;
    }
    // Each picture shows the seconds left, so nothing is drawn without LIMIT. Each group still
    // gets an entry with its reason, which keeps groups at one entry per body. One drawer serves
    // every group.
    std::optional<QuestionPictures> pictures;
    if (test.header.TimeLimit) pictures.emplace();
    for (std::size_t g = 0; g < test.bodies->size(); ++g) {
        PreviewPicture picture;
        if (!pictures) {
            picture.why = "LIMIT が読めないので、残りの秒数を描けません";
        } else {
            // Groups are numbered from 1 in table order: the first is question-001.png.
            picture.file = Numbered("question-%03zu.png", g + 1);
            folder.Write(picture.file, pictures->Draw((*test.bodies)[g], *test.header.TimeLimit));
        }
        contents.groups.push_back(picture);
    }
}

// The bands' bounds, or why the evaluation screen cannot be drawn at all.
std::optional<BandBounds> Bounds(const CheckedTest& test, std::string& why) {
    const HeaderValues& h = test.header;
    if (!h.CategoryCount || !h.CategoryList || !h.EvaCount || !h.EvaList) {
        why = "見出しの表の CATEGORYCOUNT、CATEGORY、EVACOUNT、EVA が読めないので、評価の画面はありません";
        return std::nullopt;
    }
    try {
        CheckCategoryCount(test.headerTable, *h.CategoryCount);
        CheckBandCount(test.headerTable, *h.EvaCount);
        if (*h.EvaCount <= 0) {
            why = "EVACOUNT が " + std::to_string(*h.EvaCount) + " なので帯がなく、帯ごとの評価の画面はありません";
            return std::nullopt;
        }
        return MakeBandBounds(*h.EvaCount, *h.EvaList);
    } catch (const Exception& error) {
        why = "評価の画面は開きません: " + Utf8(error.Message());
        return std::nullopt;
    }
}

void DrawBands(const CheckedTest& test, PreviewFolder& folder, PreviewContents& contents) {
    // Without bounds, bands stays empty and noBands holds the reason, which the page shows instead
    // of the screens.
    contents.bounds = Bounds(test, contents.noBands);
    if (!contents.bounds) return;
    const HeaderValues& h = test.header;
    TEvaForm::GivenTest given{test.headerTable, *h.CategoryCount, *h.CategoryList, *h.EvaCount, *h.EvaList, {}};
    if (test.comments) given.comments = *test.comments;
    for (int band = 0; band < *h.EvaCount; ++band) {
        PreviewPicture picture;
        if (!test.comments) {
            picture.why = "評価の表のコメントが読めません";
        } else {
            // Bands are numbered from 0, unlike groups: the first band is evaluation-band-00.png.
            picture.file = Numbered("evaluation-band-%02zu.png", static_cast<std::size_t>(band));
            folder.Write(picture.file, DrawBand(given, *contents.bounds, band));
        }
        contents.bands.push_back(picture);
    }
}
}  // namespace

int PreviewTest(const TestLocation& location, const std::filesystem::path& folderPath, bool replace, std::ostream& out) {
    Findings findings;
    const CheckedTest test = CheckTest(location, findings);
    // This returns before the folder is taken, so a test of which nothing was read neither makes
    // the folder nor checks it.
    if (NothingRead(test)) {
        findings.Print(out);
        return 2;
    }
    PreviewFolder folder(folderPath, std::filesystem::path(location.Directory().ToStdString()), replace);
    CheckTextFit(test, findings);

    PreviewContents contents;
    contents.code = Utf8(location.Code());
    contents.test = &test;
    contents.findings = &findings;
    DrawGroups(test, folder, contents);
    DrawBands(test, folder, contents);
    // The places are built after drawing so that they hold one finding list per drawn group and
    // band. The page indexes these lists by the same positions.
    contents.places = PlaceFindings(test, findings, contents.groups.size(), contents.bands.size());
    // index.html is written after the pictures it links and before stale pictures are removed, so
    // only pictures this run did not rewrite are removed.
    folder.Write("index.html", PreviewPage(contents));
    folder.RemoveEarlierPictures(IsPictureName);
    findings.Print(out);
    return findings.ExitCode();
}

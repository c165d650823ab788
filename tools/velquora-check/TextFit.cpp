#include "TextFit.h"

#include "ScreenPlaces.h"
#include "platform/forms/CaptionLayout.h"
#include "testdata/CommaList.h"

namespace {
using namespace ScreenPlaces;

// A text is measured up to this many times its place; one that goes on
// beyond is warned of without its full size, so that a text of any length
// is measured in the time a few screens take.
constexpr int kMeasuredPlaces = 10;

TFont BoldGothic(int height) {
    TFont font;
    font.Height = height;
    font.Style = fsBold;
    return font;
}

// A label with WordWrap lays its caption out at its width, line breaks kept.
void CheckWrapped(const AnsiString& text, int width, int height, int fontHeight, const std::string& what,
                  const std::string& file, std::int64_t record, Findings& findings) {
    const CaptionLayout layout(text, BoldGothic(fontHeight), width, false,
                               QSize(width, kMeasuredPlaces * height));
    if (layout.Cut()) {
        findings.Warning(file, record, "STR",
                         what + "が長すぎます: 幅 " + std::to_string(width) + " px で折り返すと高さが " +
                             std::to_string(kMeasuredPlaces * height) + " px を超え、" + std::to_string(height) +
                             " px より下は表示されません (" + std::to_string(text.Length()) + " バイト)");
        return;
    }
    if (layout.Height() <= height) return;
    findings.Warning(file, record, "STR",
                     what + "が収まりません: 幅 " + std::to_string(width) + " px で折り返すと高さ " +
                         std::to_string(layout.Height()) + " px になり、下の " + std::to_string(layout.Height() - height) +
                         " px (" + std::to_string(height) + " px より下) が切れます");
}

void CheckAnswer(const AnsiString& text, const std::string& file, std::int64_t record, Findings& findings) {
    // A button's caption is one line: its line breaks are dropped.
    const CaptionLayout layout(text, BoldGothic(kAnswerFontHeight), -1, true,
                               QSize(kMeasuredPlaces * kAnswerWidth, CaptionLayout::kWhole.height()));
    if (layout.Cut()) {
        findings.Warning(file, record, "STR",
                         "答えが長すぎます: 幅が " + std::to_string(kMeasuredPlaces * kAnswerWidth) +
                             " px を超え、ボタンの右端から先は表示されません (" + std::to_string(text.Length()) + " バイト)");
        return;
    }
    const int overflow = kAnswerTextLeft + layout.Width() - kAnswerWidth;
    if (overflow <= 0) return;
    findings.Warning(file, record, "STR",
                     "答えがボタンに収まりません: 幅 " + std::to_string(layout.Width()) + " px で、ボタンの右端で " +
                         std::to_string(overflow) + " px 切れます");
}

void CheckCategoryNames(const CheckedTest& test, Findings& findings) {
    const HeaderValues& header = test.header;
    if (!header.CategoryCount || !header.CategoryList) return;
    AnsiString names = *header.CategoryList;
    for (std::int32_t c = 0; c < *header.CategoryCount && c < 3; ++c) {
        const AnsiString name = TakeCommaItem(names);
        const CaptionLayout layout(name, BoldGothic(kCategoryFontHeight), -1, false,
                                   QSize(kMeasuredPlaces * kDigitWindowLeft, CaptionLayout::kWhole.height()));
        const int overflow = kCategoryLeft + layout.Width() - kDigitWindowLeft;
        if (overflow <= 0) continue;
        findings.Warning(test.headerFile, 1, "CATEGORY",
                         "行 " + std::to_string(c + 1) + " の名前 '" + Utf8(name) + "' は幅 " +
                             std::to_string(layout.Width()) + " px で、数字の窓に " + std::to_string(overflow) +
                             " px 入り込み、数字の上に描かれます");
    }
}
}  // namespace

void CheckTextFit(const CheckedTest& test, Findings& findings) {
    CheckCategoryNames(test, findings);
    if (test.bodies) {
        for (std::size_t g = 0; g < test.bodies->size(); ++g) {
            const TBody& body = (*test.bodies)[g];
            const GroupRecords records = RecordsOfGroup(g, test.questionRecords);
            CheckWrapped(body.Question, kQuestionWidth, kQuestionHeight, kQuestionFontHeight, "問題文", test.questionFile,
                         records.question, findings);
            // An incomplete last group repeats its last record; it is measured once.
            for (int k = 0; k < 3; ++k)
                if (k == 0 || records.answers[k] != records.answers[k - 1])
                    CheckAnswer(body.Answers[k], test.questionFile, records.answers[k], findings);
        }
    }
    if (test.comments)
        for (std::int64_t record = 1; record <= test.evaluationRecords; ++record)
            CheckWrapped((*test.comments)[static_cast<std::size_t>(record - 1)], kCommentWidth, kCommentHeight,
                         kCommentFontHeight, "コメント", test.evaluationFile, record, findings);
}

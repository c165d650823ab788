#include "Eva.h"

#include "kEvaDesign.h"
#include "platform/forms/CaptionText.h"
#include "platform/text/Format.h"
#include "resources/RegisterPictures.h"
#include "testdata/BandTexts.h"
#include "testdata/CommaList.h"
#include "testdata/Evaluation.h"
#include "testdata/OpenTestTable.h"
#include "testdata/TestCode.h"
#include "testdata/TestLimits.h"

namespace {
constexpr int kGaugeWidth = 200;
}

TEvaForm::TEvaForm(TComponent* Owner, const std::int32_t* hits, const std::int32_t* possible) : TEvaFormControls(Owner) {
    BuildFromDesign(hits, possible);
    const AnsiString headerTable = TestTableName("h");
    const AnsiString evaluationTable = TestTableName("e");

    const RowSettings settings = ReadRowSettings(headerTable);
    if (!settings.read) return;  // nothing to show: every row stays as designed
    CaptionRows(settings);
    const BandBounds bounds = MakeBandBounds(settings.evaCount, settings.evaList);

    BandTexts bandTexts;
    if (OpenTestTable(Table, evaluationTable, "")) {
        bandTexts = ReadBandTexts(Table, evaluationTable);
        Table->Close();
    }
    ShowScores(settings, bounds, bandTexts);
}

TEvaForm::TEvaForm(TComponent* Owner, const std::int32_t* hits, const std::int32_t* possible, const GivenTest& test)
    : TEvaFormControls(Owner) {
    BuildFromDesign(hits, possible);
    CheckCategoryCount(test.headerTable, test.categoryCount);
    CheckBandCount(test.headerTable, test.evaCount);
    given_ = RowSettings{true, test.categoryCount, test.categoryList, test.evaCount, test.evaList};
    CaptionRows(*given_);
    ShowScores(*given_, MakeBandBounds(test.evaCount, test.evaList), test.comments);
}

void TEvaForm::BuildFromDesign(const std::int32_t* hits, const std::int32_t* possible) {
    RegisterPictures();
    BindEvaDesign(
        *this,
        [this](const char*, void (TEvaForm::*routine)(TObject*)) -> TNotifyEvent {
            return [this, routine](TObject* sender) { (this->*routine)(sender); };
        },
        [this](std::initializer_list<DesignBinding> bindings) { LoadDesign(kEvaDesign, bindings); });
    for (int c = 0; c < 3; ++c) {
        Hits[c] = hits[c];
        Possible[c] = possible[c];
    }
}

void TEvaForm::ShowScores(const RowSettings& settings, const BandBounds& bounds, const BandTexts& bandTexts) {
    TImage* const covers[3] = {Bar1, Bar2, Bar3};
    for (std::int32_t c = 0; c < settings.categoryCount; ++c) {
        // A category no asked question marked has no percentage: its digits
        // stay blank and its gauge covered.
        if (Possible[c] == 0) continue;
        const std::int32_t p = Percentage(Hits[c], Possible[c]);
        DrawDigits(c, p);
        covers[c]->SetWidth(kGaugeWidth - 2 * p);
        covers[c]->SetLeft(covers[c]->Left() + 2 * p);
    }

    const AnsiString rows = ShowRowsToReaders(settings.categoryCount);

    const int band = CommentBand(settings.categoryCount, Hits, Possible, bounds, settings.evaCount);
    if (band >= 0) EvaLabel->SetCaption(bandTexts[static_cast<std::size_t>(band)]);
    // A reader speaks the dialog's description when it opens: every row and
    // the comment, which are each too short for it to read out by itself.
    SetAccessibleDescription(rows + ShownCaption(EvaLabel->Caption(), false));
}

TEvaForm::~TEvaForm() = default;

TEvaForm::RowSettings TEvaForm::ReadRowSettings(const AnsiString& headerTable) {
    RowSettings settings;
    if (!OpenTestTable(Table, headerTable, "")) return settings;
    settings.read = true;
    settings.categoryCount = Table->FieldByName("CATEGORYCOUNT")->AsInteger();
    settings.categoryList = Table->FieldByName("CATEGORY")->AsString();
    settings.evaCount = Table->FieldByName("EVACOUNT")->AsInteger();
    settings.evaList = Table->FieldByName("EVA")->AsString();
    Table->Close();
    CheckCategoryCount(headerTable, settings.categoryCount);
    CheckBandCount(headerTable, settings.evaCount);
    return settings;
}

void TEvaForm::CaptionRows(const RowSettings& settings) {
    TLabel* const labels[3] = {Label1, Label2, Label3};
    AnsiString names = settings.categoryList;
    for (std::int32_t c = 0; c < settings.categoryCount; ++c) labels[c]->SetCaption(TakeCommaItem(names));
}

AnsiString TEvaForm::ShowRowsToReaders(std::int32_t categoryCount) {
    AnsiString summary;
    TLabel* const labels[3] = {Label1, Label2, Label3};
    const TImage* const covers[3] = {Bar1, Bar2, Bar3};
    for (std::int32_t c = 0; c < categoryCount; ++c) {
        // As drawn: the name, its digits unless they are blank, and the
        // share of the gauge its cover leaves in view.
        AnsiString name = ShownCaption(labels[c]->Caption(), false);
        if (Possible[c] != 0) {
            const std::array<int, 3> digits = PercentageDigits(Percentage(Hits[c], Possible[c]));
            name += " ";
            name += IntToStr(digits[2]) + IntToStr(digits[1]) + IntToStr(digits[0]);
        }
        const int share = (kGaugeWidth - covers[c]->Width()) * 100 / kGaugeWidth;
        const AnsiString gauge = Format("ゲージ %s%", {IntToStr(share)});
        labels[c]->SetAccessibleRole(arStaticText);
        labels[c]->SetAccessibleName(name);
        labels[c]->SetAccessibleDescription(gauge);
        summary += name + " " + gauge + Format("。");
    }
    return summary;
}

void TEvaForm::DrawDigits(int category, std::int32_t percentage) {
    TPaintBox* const boxes[9] = {Num11, Num12, Num13, Num21, Num22, Num23, Num31, Num32, Num33};
    const std::array<int, 3> digits = PercentageDigits(percentage);
    for (int k = 0; k < 3; ++k) NumImageList->Draw(boxes[3 * category + k]->Canvas(), 0, 0, digits[k], true);
}

void TEvaForm::Bar1Paint(TObject*) {
    const RowSettings settings = given_ ? *given_ : ReadRowSettings(TestTableName("h"));
    if (!settings.read) return;
    CaptionRows(settings);
    for (std::int32_t c = 0; c < settings.categoryCount; ++c)
        if (Possible[c] != 0) DrawDigits(c, Percentage(Hits[c], Possible[c]));
}

void TEvaForm::CloseButtonClick(TObject*) {
    // A key held down from the last answer does not close the screen unread.
    if (CloseButton->ClickAction().repeated) return;
    Close();
}

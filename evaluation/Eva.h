#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/db/TTable.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TImageList.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TPaintBox.h"
#include "platform/forms/TSpeedButton.h"
#include "testdata/BandTexts.h"

// The evaluation screen's controls, as its design makes them.
class TEvaFormControls : public TForm {
public:
    TTable* Table = nullptr;
    TImage* Bar = nullptr;
    TPaintBox* Num13 = nullptr;
    TPaintBox* Num12 = nullptr;
    TPaintBox* Num11 = nullptr;
    TPaintBox* Num23 = nullptr;
    TPaintBox* Num22 = nullptr;
    TPaintBox* Num21 = nullptr;
    TPaintBox* Num33 = nullptr;
    TPaintBox* Num32 = nullptr;
    TPaintBox* Num31 = nullptr;
    TImage* Image = nullptr;
    TSpeedButton* CloseButton = nullptr;
    TLabel* EvaLabel = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TImageList* NumImageList = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TImage* Bar1 = nullptr;
    TImage* Bar2 = nullptr;
    TImage* Bar3 = nullptr;
protected:
    using TForm::TForm;
};

// The evaluation screen that ends a test: per category a three-digit
// percentage and a gauge, and a comment picked by the first category's
// score band. Everything is worked out when it is created; painting only
// redraws the digits.
class TEvaForm : public TEvaFormControls {
public:
    void CloseButtonClick(TObject* Sender);
    void Bar1Paint(TObject* Sender);

    // hits and possible point at the quiz screen's three counters each; they
    // are copied, so later changes there do not show here.
    TEvaForm(TComponent* Owner, const std::int32_t* hits, const std::int32_t* possible);

    // What the screen reads from the test's tables, given instead of read:
    // how a tool draws the screen for a test that does not lie beside the
    // program. headerTable names the header table in the limits' errors.
    struct GivenTest {
        AnsiString headerTable;
        std::int32_t categoryCount = 0;
        AnsiString categoryList;
        std::int32_t evaCount = 0;
        AnsiString evaList;
        BandTexts comments;
    };
    TEvaForm(TComponent* Owner, const std::int32_t* hits, const std::int32_t* possible, const GivenTest& test);
    ~TEvaForm() override;

private:
    std::int32_t Hits[3];
    std::int32_t Possible[3];

    // What the header table says of the rows; read = false when it was not opened.
    struct RowSettings {
        bool read = false;
        std::int32_t categoryCount = 0;
        AnsiString categoryList;
        std::int32_t evaCount = 0;
        AnsiString evaList;
    };
    // Set when the test was given: the repaint takes it instead of the table.
    std::optional<RowSettings> given_;

    void BuildFromDesign(const std::int32_t* hits, const std::int32_t* possible);
    RowSettings ReadRowSettings(const AnsiString& headerTable);
    void CaptionRows(const RowSettings& settings);
    // Readers of the screen are shown the rows in use, each as its text;
    // returns them as one text, each row ending in a full stop.
    AnsiString ShowRowsToReaders(std::int32_t categoryCount);
    void ShowScores(const RowSettings& settings, const BandBounds& bounds, const BandTexts& bandTexts);
    void DrawDigits(int category, std::int32_t percentage);
};

// The evaluation screen's one list of bindings, for the screen itself or a
// test of its design alone. Each control of the design goes to its
// member, and each event to what events makes of its name and the
// screen's routine for it; load receives the list.
template <class Events, class Load>
void BindEvaDesign(TEvaFormControls& form, Events events, Load load) {
    load({
        Bind("Table", form.Table),
        Bind("Bar", form.Bar),
        Bind("Num13", form.Num13),
        Bind("Num12", form.Num12),
        Bind("Num11", form.Num11),
        Bind("Num23", form.Num23),
        Bind("Num22", form.Num22),
        Bind("Num21", form.Num21),
        Bind("Num33", form.Num33),
        Bind("Num32", form.Num32),
        Bind("Num31", form.Num31),
        Bind("Image", form.Image),
        Bind("CloseButton", form.CloseButton),
        Bind("EvaLabel", form.EvaLabel),
        Bind("Label1", form.Label1),
        Bind("Label2", form.Label2),
        Bind("Label3", form.Label3),
        Bind("NumImageList", form.NumImageList),
        Bind("Image2", form.Image2),
        Bind("Image3", form.Image3),
        Bind("Bar1", form.Bar1),
        Bind("Bar2", form.Bar2),
        Bind("Bar3", form.Bar3),
        Handler("CloseButtonClick", events("CloseButtonClick", &TEvaForm::CloseButtonClick)),
        Handler("Bar1Paint", events("Bar1Paint", &TEvaForm::Bar1Paint)),
    });
}

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/db/TTable.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TImageList.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/forms/TTimer.h"
#include "record/SittingRecorder.h"
#include "record/SittingNotes.h"
#include "testdata/TBody.h"

// The quiz screen's controls, as its design makes them.
class TMainFormControls : public TForm {
public:
    TImage* BackImage = nullptr;
    TImage* CloseImage = nullptr;
    TLabel* StrLabel = nullptr;
    TImage* LimitImage = nullptr;
    TImageList* LimitImageList = nullptr;
    TTimer* LimitTimer = nullptr;
    TTable* Table = nullptr;
    TTimer* WaitTimer = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    TSpeedButton* SpeedButton3 = nullptr;
protected:
    using TForm::TForm;
};

// The quiz screen: the application's main window. It loads the test named
// on the command line, asks its questions one at a time against the
// countdown, scores each answer, and hands the counters to the evaluation
// screen at the end.
class TMainForm : public TMainFormControls {
public:
    void LimitTimerTimer(TObject* Sender);
    void CloseImageClick(TObject* Sender);
    void WaitTimerTimer(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);

    explicit TMainForm(TComponent* Owner);

    // The screen as its design builds it, with no test loaded and nothing
    // running: a tool puts a test's groups on it one by one with ShowGroup
    // to draw them offscreen.
    struct WithoutTest {};
    TMainForm(TComponent* Owner, WithoutTest);
    // Puts body on screen as the cycle puts a question, the countdown
    // showing timeLimit, and leaves the countdown stopped.
    void ShowGroup(const TBody& body, std::int32_t timeLimit);

protected:
    void Closing() override;

private:
    friend struct MainFormInspector;  // lets the screen's tests read the cycle's state

    AnsiString TestName;
    std::int32_t CategoryCount = 0;
    AnsiString CategoryList;
    std::int32_t QuestionTotal = 0;
    std::int32_t OutCount = 0;
    // The seconds each question is given: LIMIT, with the extra time granted.
    std::int32_t TimeLimit = 0;
    std::int32_t EvaCount = 0;
    AnsiString EvaList;
    std::vector<TBody> Bodies;
    std::int32_t QuestionsLeft = 0;
    std::int32_t Hits[3] = {0, 0, 0};
    std::int32_t Possible[3] = {0, 0, 0};
    std::int32_t SecondsLeft = 0;
    // Set when the last question is scored: no question starts or scores after it.
    bool TestEnded = false;
    // When the question on screen was first painted (none while it is not
    // yet), and when the action that gave the last answer began.
    std::optional<std::chrono::steady_clock::time_point> QuestionPaintedAt;
    std::optional<std::chrono::steady_clock::time_point> LastAnswerBegan;
    // The sitting as its record row tells it: the shuffle's seed, the group
    // in table order of each position of Bodies (Bodies[p] is group
    // TablePositions[p] + 1), the band comments as the test was loaded
    // with them, how each question went, and where --record sends it, if
    // anywhere.
    std::uint32_t Seed = 0;
    std::vector<std::int32_t> TablePositions;
    BandTexts Comments;
    SittingNotes Notes;
    std::optional<SittingRecorder> Record;
    // The percent of extra time --extra-time grants, if given.
    std::optional<int> ExtraTimePercent;

    void BuildFromDesign();
    void LoadTest();
    void ShowQuestion();
    void ShowBody(const TBody& body);
    void TimeOut();
    void Answer(int answer, const TInputAction& action);
    bool TakesAnswer(const TInputAction& action) const;
    void EndTest();
    void ShowEvaluation(std::int32_t* hits, std::int32_t* possible);
    void NoteQuestionShown();
    void NoteQuestionEnded(int answer);
    void RecordSitting(SittingEnd end);
    void ShowDigit(std::int32_t number);
    void ClearDigit();
};

// The quiz screen's one list of bindings, for the screen itself or a
// test of its design alone. Each control of the design goes to its
// member, and each event to what events makes of its name and the
// screen's routine for it; load receives the list.
template <class Events, class Load>
void BindMainDesign(TMainFormControls& form, Events events, Load load) {
    load({
        Bind("BackImage", form.BackImage),
        Bind("CloseImage", form.CloseImage),
        Bind("StrLabel", form.StrLabel),
        Bind("LimitImage", form.LimitImage),
        Bind("LimitImageList", form.LimitImageList),
        Bind("LimitTimer", form.LimitTimer),
        Bind("Table", form.Table),
        Bind("WaitTimer", form.WaitTimer),
        Bind("Label1", form.Label1),
        Bind("Label2", form.Label2),
        Bind("SpeedButton1", form.SpeedButton1),
        Bind("SpeedButton2", form.SpeedButton2),
        Bind("SpeedButton3", form.SpeedButton3),
        Handler("LimitTimerTimer", events("LimitTimerTimer", &TMainForm::LimitTimerTimer)),
        Handler("CloseImageClick", events("CloseImageClick", &TMainForm::CloseImageClick)),
        Handler("WaitTimerTimer", events("WaitTimerTimer", &TMainForm::WaitTimerTimer)),
        Handler("SpeedButton1Click", events("SpeedButton1Click", &TMainForm::SpeedButton1Click)),
    });
}

extern TMainForm* MainForm;

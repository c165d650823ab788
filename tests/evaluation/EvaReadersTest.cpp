// The evaluation screen as a reader of the screen finds it: a dialog with
// the rows in use, the comment and 終了, which closes it when pressed.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include <QTimer>

#include "Readers.h"
#include "TestTables.h"
#include "evaluation/Eva.h"
#include "platform/text/CodePage.h"

namespace {
using Counters = std::array<std::int32_t, 3>;

class EvaReaders : public testing::Test {
protected:
    std::unique_ptr<TEvaForm> Make(const std::string& categoryCount, const std::string& categories, Counters hits,
                                   Counters possible) {
        tables.WriteHeader("T", categoryCount, Utf8ToShiftJisLossy(categories), "0", "1", "5", "3", "30,40,31,");
        tables.WriteEvaluation({"low", Utf8ToShiftJisLossy("まずまずです"), "high"});
        return std::make_unique<TEvaForm>(nullptr, hits.data(), possible.data());
    }
    static std::string Description(TEvaForm& form, int child) {
        return ReaderWindow(form)->child(child)->text(QAccessible::Description).toStdString();
    }

    TestTables tables;
};

TEST_F(EvaReaders, TheRowsInUseReadAsDrawnWithTheGaugesShareBesideThemAndThenTheCommentAndTheCloseButton) {
    auto form = Make("2", "論理&&力,記憶力,判断力,", {2, 0, 1}, {3, 0, 1});
    const std::vector<ReaderView> expected = {
        {QAccessible::PushButton, "終了"},
        {QAccessible::StaticText, "まずまずです"},
        {QAccessible::StaticText, "論理&力 066"},
        {QAccessible::StaticText, "記憶力"},  // nothing marked it: no digits, the gauge covered
    };
    EXPECT_EQ(ReaderChildren(*form), expected);
    EXPECT_EQ(Description(*form, 2), "ゲージ 66%");
    EXPECT_EQ(Description(*form, 3), "ゲージ 0%");
    EXPECT_EQ(ReaderWindow(*form)->text(QAccessible::Name).toStdString(), "総評");

    auto full = Make("3", "a,b,c,", {5, 0, 1}, {5, 4, 1});
    EXPECT_EQ(ReaderChildren(*full).back(), (ReaderView{QAccessible::StaticText, "c 100"}));
    EXPECT_EQ(Description(*full, 3), "ゲージ 0%");
    EXPECT_EQ(Description(*full, 4), "ゲージ 100%");
}

TEST_F(EvaReaders, PressingTheCloseButtonEndsTheModalShow) {
    auto form = Make("1", "a,", {1, 1, 1}, {2, 2, 2});
    QAccessible::Role role = QAccessible::NoRole;
    QTimer::singleShot(0, [&] {
        role = ReaderWindow(*form)->role();
        Press(ReaderChild(*form, "終了"));
    });
    QTimer safety;
    safety.callOnTimeout([&] { form->Close(); });
    safety.start(10000);
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_TRUE(safety.isActive()) << "closed by the press, not by the safety timer";
    EXPECT_EQ(role, QAccessible::Dialog);
    EXPECT_FALSE(form->Visible());
}
}  // namespace

// Timers: what enabling and disabling do to a running timer, and the error
// when no system timer can be had. Times are checked only coarsely.

#include <gtest/gtest.h>

#include <thread>

#include <QElapsedTimer>
#include <QtTest/QTest>

#include "platform/forms/TForm.h"
#include "platform/forms/TTimer.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"

namespace {
// Waits until the timer has ticked once more, at most timeout ms; returns
// the ms waited.
qint64 WaitForTick(int& ticks, int timeout) {
    QElapsedTimer clock;
    clock.start();
    const int before = ticks;
    while (ticks == before && clock.elapsed() < timeout) QTest::qWait(5);
    return clock.elapsed();
}
}  // namespace

TEST(Timer, NewTimerRunsEverySecond) {
    TTimer timer(nullptr);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
}

TEST(Timer, EnablingARunningTimerDoesNotRestartIt) {
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
    };
    timer.SetEnabled(false);
    QElapsedTimer clock;
    timer.SetEnabled(true);
    clock.start();
    QTest::qWait(500);
    timer.SetEnabled(true);
    WaitForTick(ticks, 3000);
    ASSERT_EQ(ticks, 1);
    // A restart would have put the tick at 1500 ms or later.
    EXPECT_LT(clock.elapsed(), 1450);
    timer.SetEnabled(false);
}

TEST(Timer, EnablingAStoppedTimerStartsAFreshInterval) {
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.SetInterval(300);
    QTest::qWait(200);
    timer.SetEnabled(false);
    QTest::qWait(200);
    EXPECT_EQ(ticks, 0) << "a disabled timer does not tick";
    timer.SetEnabled(true);
    EXPECT_GE(WaitForTick(ticks, 3000), 290);
    EXPECT_EQ(ticks, 1);
    timer.SetEnabled(false);
}

TEST(Timer, AFormsRunningTimerStartsAfreshOnceTheFormIsPainted) {
    TForm form(nullptr);
    auto* timer = new TTimer(&form);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    QTest::qWait(500);
    ASSERT_EQ(ticks, 0);
    form.Show();
    // Without the fresh start the tick would come 500 ms after the show.
    EXPECT_GE(WaitForTick(ticks, 3000), 950);
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, NoSystemTimerIsOutOfResources) {
    // A thread that Qt did not start has no event dispatcher, so no timer.
    std::string message;
    std::thread([&] {
        try {
            TTimer timer(nullptr);
        } catch (const EOutOfResources& error) {
            message = ShiftJisToUtf8(error.Message().View());
        }
    }).join();
    EXPECT_EQ(message, "タイマーを取得できません");
}

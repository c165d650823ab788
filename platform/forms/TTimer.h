#pragma once

#include <memory>
#include <string_view>

#include "TComponent.h"

class TimerObject;

// Ticks every Interval milliseconds while it is enabled, running OnTimer
// through the dispatch. A new timer is enabled, with an interval of 1000.
// Enabling a stopped timer starts a fresh interval; enabling a running one
// changes nothing; disabling stops it. A timer with an interval of 0 or
// less does not run.
class TTimer : public TComponent {
public:
    static constexpr std::string_view DesignClass = "TTimer";

    // Raises EOutOfResources when no system timer can be had.
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    // Raises EOutOfResources when no system timer can be had.
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    // A running timer starts its new interval afresh.
    void SetInterval(int milliseconds);

    TNotifyEvent OnTimer;

    void DefineProperties(DesignProperties& properties) override;

private:
    friend class TForm;
    // A running timer starts its current interval afresh.
    void RestartInterval();
    void Start();
    void Stop();

    std::unique_ptr<TimerObject> object_;
    int timerId_ = 0;  // 0: not running
    bool enabled_ = true;
    int interval_ = 1000;
};

#include "TTimer.h"

#include <functional>

#include <QObject>
#include <QTimerEvent>

#include "DesignProperties.h"
#include "Dispatch.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

// The system timer's receiver.
class TimerObject : public QObject {
public:
    explicit TimerObject(std::function<void()> tick) : tick_(std::move(tick)) {}

protected:
    void timerEvent(QTimerEvent*) override { tick_(); }

private:
    std::function<void()> tick_;
};

TTimer::TTimer(TComponent* owner)
    : TComponent(owner), object_(std::make_unique<TimerObject>([this] {
          if (OnTimer) Dispatch(OnTimer, this);
      })) {
    Start();
}

TTimer::~TTimer() { Stop(); }

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled_)
        Start();
    else
        Stop();
}

void TTimer::SetInterval(int milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    Stop();
    Start();
}

void TTimer::RestartInterval() {
    if (timerId_ == 0) return;
    Stop();
    Start();
}

void TTimer::Start() {
    if (!enabled_ || interval_ <= 0 || timerId_ != 0) return;
    timerId_ = object_->startTimer(interval_, Qt::PreciseTimer);
    if (timerId_ == 0) {
        enabled_ = false;
        throw EOutOfResources(Format("タイマーを取得できません"));
    }
}

void TTimer::Stop() {
    if (timerId_ == 0) return;
    object_->killTimer(timerId_);
    timerId_ = 0;
}

void TTimer::DefineProperties(DesignProperties& properties) {
    TComponent::DefineProperties(properties);
    properties.Boolean("Enabled", [this](bool value) { SetEnabled(value); });
    properties.Integer("Interval", [this](int value) { SetInterval(value); });
    properties.Event("OnTimer", OnTimer);
}

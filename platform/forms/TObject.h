#pragma once

#include <functional>

// The root of the class library's objects: what an event handler receives
// as its sender.
class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler: the control, timer or paint box that raised the event
// comes as Sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

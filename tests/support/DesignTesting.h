#pragma once

#include <string>
#include <vector>

#include <QRect>

#include "platform/forms/TControl.h"
#include "platform/forms/TObject.h"

// For tests of a screen's design alone: its events recorded instead of run.

// Every recorded event so far, as "<handler> <sender's name>".
std::vector<std::string>& RecordedEvents();
// A handler that records its own name and its sender's.
TNotifyEvent RecordEvent(const char* handler);

// Where a control lies on its form.
QRect Bounds(const TControl* control);

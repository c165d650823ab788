#include "AccessibilityNotifier.h"

namespace {
AccessibilityReceiver installed = nullptr;
}

void SetAccessibilityReceiver(AccessibilityReceiver receiver) { installed = receiver; }

void NotifyAccessibility(TControl& control, TAccessibleChange change) noexcept {
    if (installed) installed(control, change);
}

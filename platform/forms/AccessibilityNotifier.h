#pragma once

class TControl;

// A change of a control that readers of the screen are told of.
enum class TAccessibleChange {
    NameChanged,  // its caption, and with it the name a reader is given
    Focused,      // it took its form's keyboard focus
    Renewed,      // it now stands for something new: readers meet it as a new object
    Destroyed,
};

// How the controls tell readers of a change, without knowing how readers
// are served: the forms' accessibility installs the one receiver, and
// without it (no reader, or a program that never installs it) a change
// goes nowhere.
using AccessibilityReceiver = void (*)(TControl& control, TAccessibleChange change);
void SetAccessibilityReceiver(AccessibilityReceiver receiver);
void NotifyAccessibility(TControl& control, TAccessibleChange change) noexcept;

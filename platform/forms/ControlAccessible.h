#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>

#include "TControl.h"

// What a reader of the screen is told of one windowless control through the
// platform's accessibility bridge: its role, its name, its bounds on the
// screen and, for a button, a press action.
//
// A control without a role of its own (TControl::SetAccessibleRole) takes
// its class's: a label is static text, a speed button is a push button, and
// so is an image with an OnClick handler; anything else is left out. Its
// name is its AccessibleName, or else its caption as drawn, with the
// accelerator prefixes applied (a button's caption on one line).
class ControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit ControlAccessible(TControl& control) : control_(&control) {}

    bool isValid() const override { return control_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    // The press replies at once and clicks afterwards, as a mouse click
    // would: a click that opens a modal form would otherwise hold the reply
    // until that form closes.
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    TControl* Control() const { return control_; }

private:
    friend void ReleaseAccessible(TControl& control) noexcept;

    // A click reaches the control: it has a handler and its form is shown
    // and not behind a modal form.
    static bool TakesClick(const TControl& control);
    QWidget* FormWindowOf() const;

    TControl* control_;
};

// The role a reader is given for the control, arNone when it is left out.
TAccessibleRole AccessibleRoleOf(const TControl& control);

// The control's interface, made and registered the first time it is asked for.
QAccessibleInterface* AccessibleOf(TControl& control);

// Tells a reader that listens that the control's caption, and so its name,
// has changed. Does nothing while no reader is active.
void AccessibleCaptionChanged(TControl& control);

// Tells a reader the control is gone and releases its interface, if it has one.
void ReleaseAccessible(TControl& control) noexcept;

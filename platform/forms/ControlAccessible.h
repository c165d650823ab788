#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>

#include <vector>

#include "AccessibilityNotifier.h"
#include "TControl.h"

// What a reader of the screen is told of one windowless control through the
// platform's accessibility bridge: its role, its name, its bounds on the
// screen, whether it has the focus and, for a button, a press action.
//
// A control without a role of its own (TControl::SetAccessibleRole) takes
// its class's: a label is static text, a speed button is a push button, and
// so is an image with an OnClick handler; anything else is left out. Its
// name is its AccessibleName, or else its caption as drawn, with the
// accelerator prefixes applied (a button's caption on one line). A grouping
// holds the controls whose AccessibleParent it is.
class ControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit ControlAccessible(TControl& control) : control_(&control) {}

    bool isValid() const override { return control_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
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

    // The controls a reader finds inside parent (nullptr: directly on form),
    // in stacking order, bottom first.
    static std::vector<TControl*> Children(const TForm& form, const TControl* parent);

private:
    friend void ReceiveControlChange(TControl& control, TAccessibleChange change);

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

// Where the controls' changes reach the bridge: installed with the forms'
// accessibility (FormAccessible.h).
void ReceiveControlChange(TControl& control, TAccessibleChange change);

#pragma once

#include <vector>

#include <QAccessibleWidget>

class FormWindow;
class TControl;
class TForm;

// What a reader of the screen is told of a form's window: a frame, or a
// dialog while it is shown modally, named by the form's window text. Its
// children are the controls a reader is shown (ControlAccessible.h), in
// stacking order, bottom first, and none while a modal form lies over it;
// the child at a point is the topmost control there, as for a click.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(FormWindow* window);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    std::vector<TControl*> Shown() const;

    TForm& form_;
};

// Makes the platform's accessibility bridge reach the forms' controls.
// Interfaces are made only when a reader asks for them. The toolkit asks the
// factory installed last first and installs its own widget factory with the
// application object, so this comes after that.
void InstallFormAccessibility();

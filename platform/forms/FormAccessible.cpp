#include "FormAccessible.h"

#include <algorithm>

#include "ControlAccessible.h"
#include "FormWindow.h"
#include "TForm.h"
#include "platform/text/CodePage.h"

namespace {
QAccessibleInterface* FormFactory(const QString&, QObject* object) {
    auto* window = dynamic_cast<FormWindow*>(object);
    return window ? new FormAccessible(window) : nullptr;
}
}  // namespace

FormAccessible::FormAccessible(FormWindow* window) : QAccessibleWidget(window, QAccessible::Window), form_(window->Form()) {}

QAccessible::Role FormAccessible::role() const { return form_.modal_ ? QAccessible::Dialog : QAccessible::Window; }

QAccessible::State FormAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = form_.modal_;
    return state;
}

QString FormAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name) return QString::fromStdString(ShiftJisToUtf8(form_.Caption().View()));
    return QAccessibleWidget::text(kind);
}

std::vector<TControl*> FormAccessible::Shown() const {
    std::vector<TControl*> shown;
    for (TControl* control : form_.controls_)
        if (AccessibleRoleOf(*control) != arNone) shown.push_back(control);
    return shown;
}

int FormAccessible::childCount() const { return static_cast<int>(Shown().size()); }

QAccessibleInterface* FormAccessible::child(int index) const {
    const std::vector<TControl*> shown = Shown();
    if (index < 0 || index >= static_cast<int>(shown.size())) return nullptr;
    return AccessibleOf(*shown[static_cast<std::size_t>(index)]);
}

int FormAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* control = dynamic_cast<const ControlAccessible*>(child);
    if (!control || !control->Control()) return -1;
    const std::vector<TControl*> shown = Shown();
    const auto found = std::find(shown.begin(), shown.end(), control->Control());
    return found == shown.end() ? -1 : static_cast<int>(found - shown.begin());
}

QAccessibleInterface* FormAccessible::childAt(int x, int y) const {
    const QPoint at = form_.window_->mapFromGlobal(QPoint(x, y));
    TControl* control = form_.ControlAt(at.x(), at.y());
    return control && AccessibleRoleOf(*control) != arNone ? AccessibleOf(*control) : nullptr;
}

void InstallFormAccessibility() { QAccessible::installFactory(FormFactory); }

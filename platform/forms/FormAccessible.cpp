#include "FormAccessible.h"

#include <algorithm>

#include <QApplication>

#include "AccessibilityNotifier.h"
#include "ControlAccessible.h"
#include "FormWindow.h"
#include "TForm.h"
#include "platform/text/CodePage.h"

namespace {
QAccessibleInterface* FormFactory(const QString&, QObject* object) {
    auto* window = dynamic_cast<FormWindow*>(object);
    return window ? new FormAccessible(window) : nullptr;
}

// The bridge to readers starts once the session's accessibility bus has
// answered, which is often after the first window has been activated and
// has taken the focus: a reader would hear nothing until the focus next
// moved, a whole question later. So the active window and its focus are
// told again when readers arrive, the window first, as on an activation:
// a reader speaks the window and the question around the focus only then.
// The toolkit says readers arrived before its bridge is ready to send,
// hence from the event loop.
void TellActiveWindowAgain() {
    auto* window = dynamic_cast<FormWindow*>(QApplication::activeWindow());
    if (!window) return;
    QAccessible::State activated;
    activated.active = true;
    QAccessibleStateChangeEvent activation(window, activated);
    QAccessible::updateAccessibility(&activation);
    if (TControl* focused = window->Form().FocusedControl()) NotifyAccessibility(*focused, TAccessibleChange::Focused);
}

class ReaderArrival : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (active) QMetaObject::invokeMethod(qApp, TellActiveWindowAgain, Qt::QueuedConnection);
    }
};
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
    if (kind == QAccessible::Description)
        return QString::fromStdString(ShiftJisToUtf8(form_.AccessibleDescription().View()));
    return QAccessibleWidget::text(kind);
}

std::vector<TControl*> FormAccessible::Shown() const {
    // Behind a modal form the screen takes no input, and a reader is not
    // offered it either: its review stays on the form that is open.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != form_.window_.get()) return {};
    return ControlAccessible::Children(form_, nullptr);
}

QAccessibleInterface* FormAccessible::focusChild() const {
    TControl* focused = form_.FocusedControl();
    return focused && AccessibleRoleOf(*focused) != arNone ? AccessibleOf(*focused) : nullptr;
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
    const std::vector<TControl*> shown = Shown();
    TControl* control = form_.ControlAt(at.x(), at.y());
    // A member of a grouping is found through the grouping, as a reader walks down.
    while (control && std::find(shown.begin(), shown.end(), control) == shown.end()) control = control->AccessibleParent();
    return control ? AccessibleOf(*control) : nullptr;
}

void InstallFormAccessibility() {
    QAccessible::installFactory(FormFactory);
    SetAccessibilityReceiver(ReceiveControlChange);
    static ReaderArrival readerArrival;
    QAccessible::installActivationObserver(&readerArrival);
}

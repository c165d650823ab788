#include "ControlAccessible.h"

#include <algorithm>
#include <unordered_map>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "CaptionText.h"
#include "FormWindow.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TSpeedButton.h"
#include "platform/text/CodePage.h"

namespace {
// Each control's interface, made when a reader first asks for it; the
// platform's registry owns them.
std::unordered_map<const TControl*, ControlAccessible*>& Interfaces() {
    static std::unordered_map<const TControl*, ControlAccessible*> interfaces;
    return interfaces;
}

QString Decoded(const AnsiString& text) { return QString::fromStdString(ShiftJisToUtf8(text.View())); }

TAccessibleRole ClassRole(const TControl& control) {
    if (dynamic_cast<const TLabel*>(&control)) return arStaticText;
    if (dynamic_cast<const TSpeedButton*>(&control)) return arPushButton;
    if (dynamic_cast<const TImage*>(&control) && control.OnClick) return arPushButton;
    return arNone;
}

QString NameOf(const TControl& control) {
    if (!control.AccessibleName().IsEmpty()) return Decoded(control.AccessibleName());
    if (const auto* label = dynamic_cast<const TLabel*>(&control)) return Decoded(ShownCaption(label->Caption(), false));
    if (const auto* button = dynamic_cast<const TSpeedButton*>(&control)) return Decoded(ShownCaption(button->Caption(), true));
    return {};
}
}  // namespace

TAccessibleRole AccessibleRoleOf(const TControl& control) {
    if (!control.Parent()) return arNone;
    return control.AccessibleRole().value_or(ClassRole(control));
}

QWidget* ControlAccessible::FormWindowOf() const {
    TForm* form = control_ ? control_->Parent() : nullptr;
    return form ? form->window_.get() : nullptr;
}

QWindow* ControlAccessible::window() const {
    QWidget* window = FormWindowOf();
    return window ? window->windowHandle() : nullptr;
}

QAccessibleInterface* ControlAccessible::parent() const {
    if (control_ && control_->AccessibleParent()) return AccessibleOf(*control_->AccessibleParent());
    QWidget* window = FormWindowOf();
    return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
}

std::vector<TControl*> ControlAccessible::Children(const TForm& form, const TControl* parent) {
    std::vector<TControl*> shown;
    for (TControl* control : form.controls_)
        if (control->AccessibleParent() == parent && AccessibleRoleOf(*control) != arNone) shown.push_back(control);
    return shown;
}

int ControlAccessible::childCount() const {
    if (!control_ || !control_->Parent()) return 0;
    return static_cast<int>(Children(*control_->Parent(), control_).size());
}

QAccessibleInterface* ControlAccessible::child(int index) const {
    if (!control_ || !control_->Parent()) return nullptr;
    const std::vector<TControl*> shown = Children(*control_->Parent(), control_);
    if (index < 0 || index >= static_cast<int>(shown.size())) return nullptr;
    return AccessibleOf(*shown[static_cast<std::size_t>(index)]);
}

int ControlAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* member = dynamic_cast<const ControlAccessible*>(child);
    if (!control_ || !control_->Parent() || !member || !member->control_) return -1;
    const std::vector<TControl*> shown = Children(*control_->Parent(), control_);
    const auto found = std::find(shown.begin(), shown.end(), member->control_);
    return found == shown.end() ? -1 : static_cast<int>(found - shown.begin());
}

QAccessibleInterface* ControlAccessible::childAt(int x, int y) const {
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* member = child(i);
        if (member && member->rect().contains(x, y)) return member;
    }
    return nullptr;
}

QString ControlAccessible::text(QAccessible::Text kind) const {
    if (!control_) return {};
    if (kind == QAccessible::Name) return NameOf(*control_);
    if (kind == QAccessible::Description) return Decoded(control_->AccessibleDescription());
    return {};
}

QRect ControlAccessible::rect() const {
    QWidget* window = FormWindowOf();
    if (!window) return {};
    QRect bounds(window->mapToGlobal(QPoint(control_->Left(), control_->Top())),
                 QSize(control_->Width(), control_->Height()));
    // A grouping covers its members, so that a reader finds them inside it.
    for (int i = 0; i < childCount(); ++i) bounds |= child(i)->rect();
    return bounds;
}

QAccessible::Role ControlAccessible::role() const {
    switch (control_ ? AccessibleRoleOf(*control_) : arNone) {
        case arStaticText: return QAccessible::StaticText;
        case arPushButton: return QAccessible::PushButton;
        case arGrouping: return QAccessible::Grouping;
        case arNone: break;
    }
    return QAccessible::NoRole;
}

QAccessible::State ControlAccessible::state() const {
    QAccessible::State state;
    const QWidget* window = FormWindowOf();
    if (!window || !window->isVisible()) state.invisible = true;
    if (control_ && control_->TabStop()) {
        state.focusable = true;
        state.focused = control_->Focused();
    }
    return state;
}

void* ControlAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface && role() == QAccessible::PushButton)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList ControlAccessible::actionNames() const {
    if (role() != QAccessible::PushButton) return {};
    return {pressAction()};
}

bool ControlAccessible::TakesClick(const TControl& control) {
    const TForm* form = control.Parent();
    if (!form || !control.OnClick) return false;
    const QWidget* window = form->window_.get();
    const QWidget* modal = QApplication::activeModalWidget();
    return window->isVisible() && (!modal || modal == window);
}

void ControlAccessible::doAction(const QString& actionName) {
    if (actionName != pressAction() || role() != QAccessible::PushButton) return;
    // By the registry's id: the control may be gone by the time the click runs.
    const QAccessible::Id id = QAccessible::uniqueId(this);
    const TInputAction action{TInputSource::Reader, std::chrono::steady_clock::now(), false};
    QTimer::singleShot(0, QCoreApplication::instance(), [id, action] {
        auto* self = dynamic_cast<ControlAccessible*>(QAccessible::accessibleInterface(id));
        if (self && self->control_ && TakesClick(*self->control_)) self->control_->Click(action);
    });
}

QAccessibleInterface* AccessibleOf(TControl& control) {
    ControlAccessible*& accessible = Interfaces()[&control];
    if (!accessible) {
        accessible = new ControlAccessible(control);
        QAccessible::registerAccessibleInterface(accessible);
    }
    return accessible;
}

namespace {
// Tells a reader the control's interface is gone, and lets it go.
void Release(ControlAccessible* accessible) {
    if (QAccessible::isActive()) {
        QAccessibleEvent event(accessible, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&event);
    }
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(accessible));
}

void Post(TControl& control, QAccessible::Event kind) {
    QAccessibleEvent event(AccessibleOf(control), kind);
    QAccessible::updateAccessibility(&event);
}
}  // namespace

void ReceiveControlChange(TControl& control, TAccessibleChange change) {
    const auto found = Interfaces().find(&control);
    ControlAccessible* accessible = found == Interfaces().end() ? nullptr : found->second;
    switch (change) {
        case TAccessibleChange::NameChanged:
            // A control no reader has asked for yet is new to every reader.
            if (accessible && QAccessible::isActive() && AccessibleRoleOf(control) != arNone &&
                control.AccessibleName().IsEmpty())
                Post(control, QAccessible::NameChanged);
            return;
        case TAccessibleChange::Focused:
            if (QAccessible::isActive() && AccessibleRoleOf(control) != arNone) Post(control, QAccessible::Focus);
            return;
        case TAccessibleChange::Renewed:
        case TAccessibleChange::Destroyed:
            if (accessible) {
                Interfaces().erase(found);
                accessible->control_ = nullptr;
                Release(accessible);
            }
            return;
    }
}

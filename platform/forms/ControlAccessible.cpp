#include "ControlAccessible.h"

#include <utility>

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
    QWidget* window = FormWindowOf();
    return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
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
    return {window->mapToGlobal(QPoint(control_->Left(), control_->Top())),
            QSize(control_->Width(), control_->Height())};
}

QAccessible::Role ControlAccessible::role() const {
    switch (control_ ? AccessibleRoleOf(*control_) : arNone) {
        case arStaticText: return QAccessible::StaticText;
        case arPushButton: return QAccessible::PushButton;
        case arNone: break;
    }
    return QAccessible::NoRole;
}

QAccessible::State ControlAccessible::state() const {
    QAccessible::State state;
    const QWidget* window = FormWindowOf();
    if (!window || !window->isVisible()) state.invisible = true;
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
    QTimer::singleShot(0, QCoreApplication::instance(), [id] {
        auto* self = dynamic_cast<ControlAccessible*>(QAccessible::accessibleInterface(id));
        if (self && self->control_ && TakesClick(*self->control_)) self->control_->Click();
    });
}

QAccessibleInterface* AccessibleOf(TControl& control) {
    if (!control.accessible_) {
        control.accessible_ = new ControlAccessible(control);
        QAccessible::registerAccessibleInterface(control.accessible_);
    }
    return control.accessible_;
}

void AccessibleCaptionChanged(TControl& control) {
    if (!QAccessible::isActive() || AccessibleRoleOf(control) == arNone || !control.AccessibleName().IsEmpty())
        return;
    QAccessibleEvent event(AccessibleOf(control), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void ReleaseAccessible(TControl& control) noexcept {
    ControlAccessible* accessible = std::exchange(control.accessible_, nullptr);
    if (!accessible) return;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(accessible, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&event);
    }
    accessible->control_ = nullptr;
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(accessible));
}

#include "TControl.h"

#include "AccessibilityNotifier.h"
#include "DesignProperties.h"
#include "Dispatch.h"
#include "TForm.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

TControl::TControl(TComponent* owner) : TComponent(owner), parent_(dynamic_cast<TForm*>(owner)) {
    if (parent_) parent_->InsertControl(this);
}

TControl::~TControl() {
    NotifyAccessibility(*this, TAccessibleChange::Destroyed);
    if (parent_) parent_->RemoveControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    const int oldWidth = width_;
    const int oldHeight = height_;
    Invalidate();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (width != oldWidth || height != oldHeight) Resized(oldWidth, oldHeight);
    Invalidate();
}

void TControl::Click(const TInputAction& action) {
    clickAction_ = action;
    if (OnClick) Dispatch(OnClick, this);
}

bool TControl::Focused() const { return parent_ && parent_->FocusedControl() == this; }

bool TControl::FocusShown() const { return Focused() && parent_->FocusVisible(); }

void TControl::SetFocus() {
    if (parent_) parent_->SetFocusedControl(this);
}

void TControl::RenewAccessible() { NotifyAccessibility(*this, TAccessibleChange::Renewed); }

void TControl::Loaded() {
    if (accessibleParentName_.IsEmpty()) return;
    for (int i = 0; Owner() && i < Owner()->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(Owner()->Components(i));
        if (control && control != this && control->Name == accessibleParentName_) {
            accessibleParent_ = control;
            return;
        }
    }
    throw Exception(Format("AccessibleParent の %s は、この部品より前にありません", {accessibleParentName_}));
}

bool TControl::MouseInside() const { return parent_ && parent_->MouseControl() == this; }

bool TControl::MouseHeld() const { return MouseInside() && parent_->PressedControl() == this; }

void TControl::CaptionChanged() { NotifyAccessibility(*this, TAccessibleChange::NameChanged); }

void TControl::Invalidate() {
    if (parent_) parent_->InvalidateRect(left_, top_, width_, height_);
}

void TControl::DefineProperties(DesignProperties& properties) {
    TComponent::DefineProperties(properties);
    properties.Integer("Left", [this](int value) { SetLeft(value); });
    properties.Integer("Top", [this](int value) { SetTop(value); });
    properties.Integer("Width", [this](int value) { SetWidth(value); }, 0);
    properties.Integer("Height", [this](int value) { SetHeight(value); }, 0);
    properties.Event("OnClick", OnClick);
    properties.Boolean("TabStop", [this](bool value) { SetTabStop(value); });
    properties.Text("ShortcutKey", [this](const AnsiString& value) {
        if (value.Length() != 1 || static_cast<unsigned char>(value[1]) < 0x21 || static_cast<unsigned char>(value[1]) > 0x7e)
            throw Exception(Format("ショートカットキーは英数字か記号 1 文字です: \"%s\"", {value}));
        SetShortcutKey(value[1]);
    });
    properties.Text("AccessibleName", [this](const AnsiString& value) { SetAccessibleName(value); });
    properties.Choice("AccessibleRole", {"arNone", "arStaticText", "arPushButton", "arGrouping"},
                      [this](std::string_view value) {
                          SetAccessibleRole(value == "arNone"         ? arNone
                                            : value == "arStaticText" ? arStaticText
                                            : value == "arPushButton" ? arPushButton
                                                                      : arGrouping);
                      });
    properties.Text("AccessibleParent", [this](const AnsiString& value) { accessibleParentName_ = value; });
}

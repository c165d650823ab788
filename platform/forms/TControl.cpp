#include "TControl.h"

#include "ControlAccessible.h"
#include "DesignProperties.h"
#include "Dispatch.h"
#include "TForm.h"

TControl::TControl(TComponent* owner) : TComponent(owner), parent_(dynamic_cast<TForm*>(owner)) {
    if (parent_) parent_->InsertControl(this);
}

TControl::~TControl() {
    ReleaseAccessible(*this);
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

void TControl::Click() {
    if (OnClick) Dispatch(OnClick, this);
}

bool TControl::MouseInside() const { return parent_ && parent_->MouseControl() == this; }

bool TControl::MouseHeld() const { return MouseInside() && parent_->PressedControl() == this; }

void TControl::CaptionChanged() { AccessibleCaptionChanged(*this); }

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
    properties.Text("AccessibleName", [this](const AnsiString& value) { SetAccessibleName(value); });
    properties.Choice("AccessibleRole", {"arNone", "arStaticText", "arPushButton"}, [this](std::string_view value) {
        SetAccessibleRole(value == "arNone" ? arNone : value == "arStaticText" ? arStaticText : arPushButton);
    });
}

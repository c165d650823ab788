#pragma once

#include <optional>

#include "InputAction.h"
#include "TComponent.h"

class TCanvas;
class TForm;

// What a reader of the screen takes a control for.
enum TAccessibleRole { arNone, arStaticText, arPushButton, arGrouping };

// A windowless control: a rectangle of its form that the form paints in
// stacking order and hands the mouse to. A control created with a form as
// its owner lies on that form, above the controls created before it.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    void SetBounds(int left, int top, int width, int height);

    // A control without a handler takes no mouse: a click on it goes nowhere.
    TNotifyEvent OnClick;
    // Runs OnClick through the dispatch, as a mouse click does; action says
    // what gave the click, and the handler finds it in ClickAction.
    void Click(const TInputAction& action = {});
    const TInputAction& ClickAction() const { return clickAction_; }

    // A control that takes the keyboard focus: Tab, Shift+Tab and the arrow
    // keys move the focus between such controls of a form in stacking
    // order, and Space or Enter clicks the one that has it.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    // A character key that clicks the control wherever the focus is; 0 for none.
    char ShortcutKey() const { return shortcutKey_; }
    void SetShortcutKey(char key) { shortcutKey_ = key; }
    // The control has its form's keyboard focus.
    bool Focused() const;
    // Gives the control its form's keyboard focus.
    void SetFocus();
    // The control has the focus and its form shows where the focus is: only
    // once a key has been used, so that a taker of the mouse sees no ring.
    bool FocusShown() const;

    // The form it lies on; nullptr when its owner is not a form.
    TForm* Parent() const { return parent_; }
    // The mouse is over the control (and the control takes the mouse).
    bool MouseInside() const;
    // The mouse button went down on the control and is still held over it.
    bool MouseHeld() const;

    // How readers of the screen (through the platform's accessibility
    // bridge) are shown the control. Without a role of its own it takes its
    // class's (see ControlAccessible.h); arNone leaves it out.
    std::optional<TAccessibleRole> AccessibleRole() const { return accessibleRole_; }
    void SetAccessibleRole(TAccessibleRole role) { accessibleRole_ = role; }
    // The name a reader is given in place of the caption: for a control
    // without text, or one that shows more than its text. Setting it posts
    // no event; a reader finds the new name when it next asks, so a name
    // that follows a countdown is not spoken every second.
    const AnsiString& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(const AnsiString& name) { accessibleName_ = name; }
    const AnsiString& AccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleDescription(const AnsiString& description) { accessibleDescription_ = description; }
    // The control readers find this one inside, as a grouping holds its
    // members; nullptr: the form itself. A design names a control that
    // comes before this one.
    TControl* AccessibleParent() const { return accessibleParent_; }
    void SetAccessibleParent(TControl* parent) { accessibleParent_ = parent; }
    // The control now stands for something new (the next question, say):
    // readers meet it as an object they have not seen, and speak it afresh
    // when it is given the focus.
    void RenewAccessible();

    // Asks the form to repaint the control's rectangle.
    void Invalidate();
    // Draws the control; canvas is at the control's origin, clipped to it.
    virtual void Paint(TCanvas& canvas) = 0;

    void DefineProperties(DesignProperties& properties) override;

protected:
    // After a change of width or height.
    virtual void Resized(int /*oldWidth*/, int /*oldHeight*/) {}
    // After a change of its caption: a reader that listens is told the new name.
    void CaptionChanged();
    void Loaded() override;

private:
    TForm* parent_;
    TInputAction clickAction_;
    bool tabStop_ = false;
    char shortcutKey_ = 0;
    std::optional<TAccessibleRole> accessibleRole_;
    TControl* accessibleParent_ = nullptr;
    AnsiString accessibleParentName_;  // from the design, found once it is loaded
    AnsiString accessibleName_;
    AnsiString accessibleDescription_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};

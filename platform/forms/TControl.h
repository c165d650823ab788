#pragma once

#include "TComponent.h"

class TCanvas;
class TForm;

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
    // Runs OnClick through the dispatch, as a mouse click does.
    void Click();

    // The form it lies on; nullptr when its owner is not a form.
    TForm* Parent() const { return parent_; }
    // The mouse is over the control (and the control takes the mouse).
    bool MouseInside() const;
    // The mouse button went down on the control and is still held over it.
    bool MouseHeld() const;

    // Asks the form to repaint the control's rectangle.
    void Invalidate();
    // Draws the control; canvas is at the control's origin, clipped to it.
    virtual void Paint(TCanvas& canvas) = 0;

    void DefineProperties(DesignProperties& properties) override;

protected:
    // After a change of width or height.
    virtual void Resized(int /*oldWidth*/, int /*oldHeight*/) {}

private:
    TForm* parent_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};

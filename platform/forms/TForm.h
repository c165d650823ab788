#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "Colors.h"
#include "DesignBinding.h"
#include "Font.h"
#include "InputAction.h"
#include "KeyPress.h"
#include "TComponent.h"

class FormWindow;
class QImage;
class QPainter;
class QRegion;
class QWidget;
class TControl;

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// A window without frame or title bar, of a fixed client size, centred on
// the screen whenever it is shown. It paints its Color and then its
// controls in stacking order, and hands the mouse to the topmost control
// under it. Keys go to the control that has the focus, among those that
// take it (TControl::TabStop), and to the control whose shortcut they are.
class TForm : public TComponent {
public:
    static constexpr std::string_view DesignClass = "TForm";

    explicit TForm(TComponent* owner);
    ~TForm() override;

    // The window text; the window shows no title bar, so it is not seen.
    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetClientSize(int width, int height);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // The font its controls start with.
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font) { font_ = font; }

    bool Visible() const;
    // Shows the form. The timers it owns that are running when it appears
    // start their interval afresh once its first paint has reached the
    // screen, so that a countdown started while the form was built counts
    // from the moment it is seen.
    void Show();
    // Hides the form. A modal form ends its ShowModal with mrCancel; the
    // application's main form ends Run.
    void Close();
    // Shows the form application-modal and returns its modal result once it
    // has closed. Raises an Exception when the form is already visible.
    int ShowModal();
    // Runs painted once, at the end of the form's next paint: how a screen
    // learns when what it has just put on the form was first drawn.
    void WhenPainted(std::function<void()> painted);

    // The control that has the keyboard focus, or nullptr. A form that is
    // shown without one gives it to its first control that takes it.
    TControl* FocusedControl() const { return focusedControl_; }
    // Gives control (one of this form's, or nullptr) the focus; readers of
    // the screen are told while the form is shown, again when it had it.
    void SetFocusedControl(TControl* control);
    // Where the focus is is drawn only once a key has been used on the
    // form, and no longer after a mouse button went down on it.
    bool FocusVisible() const { return focusVisible_; }

    // What a reader of the screen is told of the form besides its caption:
    // spoken with it when the form becomes active.
    const AnsiString& AccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleDescription(const AnsiString& description) { accessibleDescription_ = description; }

    void DefineProperties(DesignProperties& properties) override;

protected:
    // Called by Close before the form hides, however it was closed; a form
    // that must finish something when it closes does it here. Must not raise.
    virtual void Closing() {}

    // Builds the form from its design; the form's constructor calls it first.
    void LoadDesign(std::string_view designText, std::initializer_list<DesignBinding> bindings);

private:
    friend class TApplication;  // a session that ends without a display still closes
    friend class TControl;
    friend class FormWindow;
    friend class FormAccessible;
    friend class ControlAccessible;
    friend QWidget* FormWidget(TForm& form);

    void InsertControl(TControl* control);
    void RemoveControl(TControl* control) noexcept;
    void InvalidateRect(int left, int top, int width, int height);
    TControl* MouseControl() const { return mouseControl_; }
    TControl* PressedControl() const { return pressedControl_; }

    // From the window.
    void PaintArea(QPainter& painter, const QRegion& area);
    void MouseMoved(int x, int y);
    void MousePressed(int x, int y);
    void MouseReleased(int x, int y);
    void MouseLeft();
    // The window was hidden: no control is under the mouse or held.
    void MouseGone();
    void KeyPressed(const TKeyPress& key);
    // The window became the active one: a reader, which speaks what has the
    // focus in the active window, is told again where the focus is.
    void Activated();

    // The topmost control at (x, y), or nullptr.
    TControl* ControlAt(int x, int y) const;
    // The topmost control at (x, y) when it takes the mouse, else nullptr.
    TControl* TargetAt(int x, int y) const;
    void RestartTimers();
    void SetMouseControl(TControl* control);
    void SetFocusVisible(bool visible);
    // The next (step 1) or previous (step -1) control that takes the focus
    // after the focused one, round the form.
    TControl* TabNeighbour(int step) const;

    std::unique_ptr<FormWindow> window_;
    std::vector<TControl*> controls_;  // stacking order, bottom first
    TControl* mouseControl_ = nullptr;
    TControl* pressedControl_ = nullptr;
    TInputAction pressAction_;  // of the mouse button held on pressedControl_
    TControl* focusedControl_ = nullptr;
    bool focusVisible_ = false;
    AnsiString caption_;
    AnsiString accessibleDescription_;
    int clientWidth_ = 320;
    int clientHeight_ = 240;
    TColor color_ = clBtnFace;
    TFont font_;
    bool appearing_ = false;  // shown and not painted since
    std::vector<std::function<void()>> whenPainted_;
    bool modal_ = false;
    int modalResult_ = mrNone;
    std::function<void()> endModalLoop_;
};

// Lets the tests of a screen run a modal show without a nested loop: when
// set, ShowModal shows the form, calls handler instead of the loop and
// returns its result. nullptr restores the loop.
void SetModalHandler(std::function<int(TForm&)> handler);

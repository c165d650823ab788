#include "TForm.h"

#include <algorithm>
#include <utility>

#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#include "AccessibilityNotifier.h"
#include "DesignBinder.h"
#include "DesignProperties.h"
#include "FormWindow.h"
#include "TApplication.h"
#include "TCanvas.h"
#include "TControl.h"
#include "TTimer.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"

QWidget* FormWidget(TForm& form) { return form.window_.get(); }

namespace {
std::function<int(TForm&)>& ModalHandler() {
    static std::function<int(TForm&)> handler;
    return handler;
}

// A form owned by another form stays above it.
QWidget* WindowOf(TComponent* owner) {
    auto* form = dynamic_cast<TForm*>(owner);
    return form ? FormWidget(*form) : nullptr;
}
}  // namespace

void SetModalHandler(std::function<int(TForm&)> handler) { ModalHandler() = std::move(handler); }

TForm::TForm(TComponent* owner) : TComponent(owner), window_(std::make_unique<FormWindow>(*this, WindowOf(owner))) {
    window_->setFixedSize(clientWidth_, clientHeight_);
}

TForm::~TForm() {
    window_->hide();
    // The controls reach back to the form while they go.
    DestroyComponents();
    // The window goes while the rest of the form is still whole: a reader of
    // the screen may ask it about the form as it goes.
    window_.reset();
    if (Application) Application->FormDestroyed(this);
}

void TForm::SetCaption(const AnsiString& caption) {
    caption_ = caption;
    window_->setWindowTitle(QString::fromStdString(ShiftJisToUtf8(caption.View())));
}

void TForm::SetClientSize(int width, int height) {
    clientWidth_ = std::max(width, 1);
    clientHeight_ = std::max(height, 1);
    window_->setFixedSize(clientWidth_, clientHeight_);
}

void TForm::SetColor(TColor color) {
    color_ = color;
    window_->update();
}

bool TForm::Visible() const { return window_->isVisible(); }

void TForm::Show() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window_->move(area.x() + (area.width() - clientWidth_) / 2, area.y() + (area.height() - clientHeight_) / 2);
    }
    if (!window_->isVisible()) appearing_ = true;
    if (!focusedControl_) focusedControl_ = TabNeighbour(1);
    window_->show();
    if (focusedControl_) NotifyAccessibility(*focusedControl_, TAccessibleChange::Focused);
}

void TForm::Close() {
    Closing();
    if (modal_) {
        modalResult_ = mrCancel;
        if (endModalLoop_) endModalLoop_();
    }
    window_->hide();
    if (Application && Application->MainForm() == this) Application->MainFormClosed();
}

int TForm::ShowModal() {
    if (Visible()) throw Exception(Format("表示されているフォーム %s はモーダルで表示できません", {Name}));
    modal_ = true;
    modalResult_ = mrNone;
    window_->setWindowModality(Qt::ApplicationModal);
    struct EndModal {
        TForm& form;
        ~EndModal() {
            form.modal_ = false;
            form.endModalLoop_ = nullptr;
            form.window_->hide();
            form.window_->setWindowModality(Qt::NonModal);
        }
    } endModal{*this};
    Show();
    if (ModalHandler()) return ModalHandler()(*this);
    QEventLoop loop;
    endModalLoop_ = [&loop] { loop.quit(); };
    if (modalResult_ == mrNone) loop.exec();
    return modalResult_;
}

void TForm::LoadDesign(std::string_view designText, std::initializer_list<DesignBinding> bindings) {
    BindDesign(*this, designText, bindings);
}

void TForm::DefineProperties(DesignProperties& properties) {
    TComponent::DefineProperties(properties);
    properties.Text("Caption", [this](const AnsiString& value) { SetCaption(value); });
    properties.Integer("ClientWidth", [this](int value) { SetClientSize(value, clientHeight_); }, 1);
    properties.Integer("ClientHeight", [this](int value) { SetClientSize(clientWidth_, value); }, 1);
    properties.Color("Color", [this](TColor value) { SetColor(value); });
    properties.Font(font_, [] {});
    // The only looks the library has: no frame, centred on the screen.
    properties.Choice("BorderStyle", {"bsNone"}, [](std::string_view) {});
    properties.Choice("Position", {"poScreenCenter"}, [](std::string_view) {});
}

void TForm::InsertControl(TControl* control) { controls_.push_back(control); }

void TForm::RemoveControl(TControl* control) noexcept {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    if (mouseControl_ == control) mouseControl_ = nullptr;
    if (pressedControl_ == control) pressedControl_ = nullptr;
    if (focusedControl_ == control) focusedControl_ = nullptr;
    window_->update(control->Left(), control->Top(), control->Width(), control->Height());
}

void TForm::InvalidateRect(int left, int top, int width, int height) {
    if (width > 0 && height > 0) window_->update(left, top, width, height);
}

void TForm::PaintArea(QPainter& painter, const QRegion& area) {
    for (const QRect& rect : area) painter.fillRect(rect, ToQColor(color_));
    TCanvas canvas;
    canvas.Lend(&painter);
    // By index: a paint handler may create controls.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        TControl* control = controls_[i];
        const QRect bounds(control->Left(), control->Top(), control->Width(), control->Height());
        if (bounds.isEmpty() || !area.intersects(bounds)) continue;
        painter.save();
        painter.translate(bounds.topLeft());
        painter.setClipRect(QRect(QPoint(0, 0), bounds.size()));
        control->Paint(canvas);
        painter.restore();
    }
    if (appearing_) {
        appearing_ = false;
        // The window reaches the screen right after its paint; a zero timer
        // runs once it has.
        QTimer::singleShot(0, window_.get(), [this] { RestartTimers(); });
    }
    for (const std::function<void()>& painted : std::exchange(whenPainted_, {})) painted();
}

void TForm::WhenPainted(std::function<void()> painted) { whenPainted_.push_back(std::move(painted)); }

void TForm::RestartTimers() {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* timer = dynamic_cast<TTimer*>(Components(i))) timer->RestartInterval();
}

TControl* TForm::ControlAt(int x, int y) const {
    for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
        const TControl* c = *control;
        if (x >= c->Left() && x < c->Left() + c->Width() && y >= c->Top() && y < c->Top() + c->Height())
            return *control;
    }
    return nullptr;
}

TControl* TForm::TargetAt(int x, int y) const {
    TControl* control = ControlAt(x, y);
    return control && control->OnClick ? control : nullptr;
}

void TForm::SetMouseControl(TControl* control) {
    if (control == mouseControl_) return;
    TControl* previous = mouseControl_;
    mouseControl_ = control;
    if (previous) previous->Invalidate();
    if (control) control->Invalidate();
}

void TForm::MouseMoved(int x, int y) { SetMouseControl(TargetAt(x, y)); }

void TForm::MousePressed(int x, int y) {
    pressAction_ = {TInputSource::Mouse, std::chrono::steady_clock::now(), false};
    SetFocusVisible(false);
    SetMouseControl(TargetAt(x, y));
    pressedControl_ = mouseControl_;
    if (!pressedControl_) return;
    pressedControl_->Invalidate();
    if (pressedControl_->TabStop()) SetFocusedControl(pressedControl_);
}

void TForm::MouseReleased(int x, int y) {
    TControl* pressed = pressedControl_;
    pressedControl_ = nullptr;
    SetMouseControl(TargetAt(x, y));
    if (!pressed) return;
    pressed->Invalidate();
    if (pressed == mouseControl_) pressed->Click(pressAction_);
}

void TForm::SetFocusedControl(TControl* control) {
    TControl* previous = std::exchange(focusedControl_, control);
    if (previous && previous != control) previous->Invalidate();
    if (!control) return;
    control->Invalidate();
    if (Visible()) NotifyAccessibility(*control, TAccessibleChange::Focused);
}

void TForm::Activated() {
    if (focusedControl_) NotifyAccessibility(*focusedControl_, TAccessibleChange::Focused);
}

void TForm::SetFocusVisible(bool visible) {
    if (visible == focusVisible_) return;
    focusVisible_ = visible;
    if (focusedControl_) focusedControl_->Invalidate();
}

TControl* TForm::TabNeighbour(int step) const {
    const int count = static_cast<int>(controls_.size());
    const auto at = std::find(controls_.begin(), controls_.end(), focusedControl_);
    // Without a focused control, the first (or, going back, the last) one.
    int index = at == controls_.end() ? (step > 0 ? -1 : count) : static_cast<int>(at - controls_.begin());
    for (int i = 0; i < count; ++i) {
        index = ((index + step) % count + count) % count;
        if (controls_[static_cast<std::size_t>(index)]->TabStop()) return controls_[static_cast<std::size_t>(index)];
    }
    return nullptr;
}

void TForm::KeyPressed(const TKeyPress& key) {
    if (key.kind == TKeyPress::Other) return;  // a modifier alone, or a key the forms do not use
    SetFocusVisible(true);
    const TInputAction action{TInputSource::Key, key.at, key.repeated};
    switch (key.kind) {
        case TKeyPress::Next:
        case TKeyPress::Previous:
            if (TControl* next = TabNeighbour(key.kind == TKeyPress::Next ? 1 : -1)) SetFocusedControl(next);
            return;
        case TKeyPress::Activate:
            if (focusedControl_ && focusedControl_->OnClick) focusedControl_->Click(action);
            return;
        case TKeyPress::Character:
            if (key.character == 0) return;
            // By index: a click may change the controls.
            for (std::size_t i = 0; i < controls_.size(); ++i) {
                TControl* control = controls_[i];
                if (control->ShortcutKey() == key.character && control->OnClick) {
                    control->Click(action);
                    return;
                }
            }
            return;
        case TKeyPress::Other: return;
    }
}

void TForm::MouseLeft() { SetMouseControl(nullptr); }

void TForm::MouseGone() {
    pressedControl_ = nullptr;
    SetMouseControl(nullptr);
}

#include "FormWindow.h"

#include <cmath>

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "Dispatch.h"
#include "TForm.h"

FormWindow::FormWindow(TForm& form, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
}

namespace {
// The design pixel under the mouse. At a fractional scale a device pixel
// lies inside one design pixel: flooring keeps it there, where rounding
// would give the next one. The toolkit has rounded position() already, so
// the unrounded window position is taken (the form is its own window).
QPoint DesignPixel(const QMouseEvent& event) {
    const QPointF at = event.scenePosition();
    return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
}
}  // namespace

void FormWindow::paintEvent(QPaintEvent* event) {
    PaintingScope painting;
    QPainter painter(this);
    form_.PaintArea(painter, event->region());
}

void FormWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = DesignPixel(*event);
    form_.MouseMoved(at.x(), at.y());
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = DesignPixel(*event);
    form_.MousePressed(at.x(), at.y());
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = DesignPixel(*event);
    form_.MouseReleased(at.x(), at.y());
}

namespace {
TKeyPress KeyPressOf(const QKeyEvent& event) {
    TKeyPress key;
    key.repeated = event.isAutoRepeat();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::NoModifier) return key;  // Ctrl, Alt and Meta combinations belong to the desktop
    switch (event.key()) {
        case Qt::Key_Tab:
            key.kind = event.modifiers() & Qt::ShiftModifier ? TKeyPress::Previous : TKeyPress::Next;
            return key;
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Up: key.kind = TKeyPress::Previous; return key;
        case Qt::Key_Right:
        case Qt::Key_Down: key.kind = TKeyPress::Next; return key;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter: key.kind = TKeyPress::Activate; return key;
        default: break;
    }
    const QString text = event.text();
    if (text.size() == 1 && text[0].unicode() > 0x20 && text[0].unicode() < 0x7f) {
        key.kind = TKeyPress::Character;
        key.character = static_cast<char>(text[0].unicode());
    }
    return key;
}
}  // namespace

void FormWindow::keyPressEvent(QKeyEvent* event) {
    TKeyPress key = KeyPressOf(*event);
    if (event->key() == releasedKey_ && event->timestamp() == releasedAt_ && releasedAt_ != 0) key.repeated = true;
    form_.KeyPressed(key);
}

void FormWindow::keyReleaseEvent(QKeyEvent* event) {
    releasedKey_ = event->key();
    releasedAt_ = event->timestamp();
}

void FormWindow::leaveEvent(QEvent*) { form_.MouseLeft(); }

void FormWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) form_.Activated();
    QWidget::changeEvent(event);
}

void FormWindow::hideEvent(QHideEvent*) { form_.MouseGone(); }

void FormWindow::closeEvent(QCloseEvent* event) {
    // A close asked for from outside (the window manager) goes the form's
    // way, so that a modal show or the application's run ends with it.
    event->ignore();
    form_.Close();
}

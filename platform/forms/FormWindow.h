#pragma once

#include <QWidget>

class TForm;

// The top-level window of a form: it passes paints, the mouse and the keys
// on to the form, which keeps the focus among its windowless controls.
class FormWindow : public QWidget {
public:
    FormWindow(TForm& form, QWidget* parent);

    TForm& Form() const { return form_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab reach the form as keys: the window has no child widgets.
    bool focusNextPrevChild(bool) override { return false; }
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TForm& form_;
    // The last key let go, and when: the display repeats a held key as a
    // release and a press at one moment, which the toolkit does not always
    // tell from a new press.
    int releasedKey_ = 0;
    quint64 releasedAt_ = 0;
};

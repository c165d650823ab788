#pragma once

#include <QWidget>

class TForm;

// The top-level window of a form: it passes paints and the mouse on to the
// form and takes no keyboard focus.
class FormWindow : public QWidget {
public:
    FormWindow(TForm& form, QWidget* parent);

    TForm& Form() const { return form_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TForm& form_;
};

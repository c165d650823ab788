// The yardstick for the program's start-up: the least a Qt Widgets program
// does to show what the quiz screen shows first, a frameless window of the
// same size with one label of Japanese text painted on it.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(777, 596);
    QLabel label(QStringLiteral("すべての鳥は卵を産みます。ペンギンは鳥です。"), &window);
    label.move(48, 48);
    window.show();
    return application.exec();
}

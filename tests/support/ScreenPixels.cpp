#include "ScreenPixels.h"

#include <QPainter>
#include <QString>

#include "platform/forms/FormTesting.h"

namespace {
constexpr int kDigitTops[3] = {42, 128, 214};
constexpr int kDigitLefts[3] = {278, 302, 326};  // hundreds, tens, ones

// A digit of the evaluation screen as it shows over its black window.
QImage EvaluationDigit(int n) {
    QImage digit(25, 35, QImage::Format_RGB32);
    digit.fill(Qt::black);
    QPainter painter(&digit);
    painter.drawImage(0, 0, QImage(QString(":/pictures/eva/digit%1.png").arg(n)));
    return digit;
}
}  // namespace

QImage DigitArea(TForm& form) {
    return GrabForm(form).copy(112, 352, 48, 73).convertToFormat(QImage::Format_RGB32);
}

QImage QuizDigit(int n) {
    return QImage(QString(":/pictures/quiz/digit%1.png").arg(n)).convertToFormat(QImage::Format_RGB32);
}

bool AllPixels(const QImage& image, QRgb rgb) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != (rgb & 0xffffff)) return false;
    return true;
}

std::string EvaluationDigits(const QImage& grab, int row) {
    const QImage screen = grab.convertToFormat(QImage::Format_RGB32);
    QImage black(25, 35, QImage::Format_RGB32);
    black.fill(Qt::black);
    std::string shown;
    for (const int left : kDigitLefts) {
        const QImage box = screen.copy(left, kDigitTops[row], 25, 35);
        char c = box == black ? ' ' : '?';
        for (int n = 0; n < 10 && c == '?'; ++n)
            if (box == EvaluationDigit(n)) c = static_cast<char>('0' + n);
        shown += c;
    }
    return shown;
}

int CountPixels(const QImage& image, const QRect& rect, const std::function<bool(QColor)>& test) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (test(image.pixelColor(x, y))) ++count;
    return count;
}

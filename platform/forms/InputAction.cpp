#include "InputAction.h"

#include <QGuiApplication>
#include <QStyleHints>

std::chrono::milliseconds DoubleClickInterval() {
    return std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

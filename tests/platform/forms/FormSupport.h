#pragma once

#include "ScreenPixels.h"  // CountPixels

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRect>

#include "platform/forms/TForm.h"

// A form made from a design written in the test, its members bound to the
// test's own pointers.
class DesignedForm : public TForm {
public:
    DesignedForm(std::string_view design, std::initializer_list<DesignBinding> bindings) : TForm(nullptr) {
        LoadDesign(design, bindings);
    }
};

// A form design of the given client size around body (its objects).
std::string FormDesign(std::string_view body, int width = 200, int height = 100);

// Makes "test/<name>" a picture the designs can name: image, or where the
// display scales by 2 and there is one, sharp at twice its size.
void AddTestPicture(const std::string& name, const QImage& image, const QImage& sharp = QImage());

// The error boxes shown while it lives, instead of real ones.
class ErrorBoxRecorder {
public:
    ErrorBoxRecorder();
    ~ErrorBoxRecorder();
    std::vector<std::string> captions;  // UTF-8
    std::vector<std::string> texts;     // UTF-8
};

bool IsDark(QColor color);

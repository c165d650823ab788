#include "FormTesting.h"

#include "TForm.h"

QImage GrabForm(TForm& form) {
    QImage image(form.ClientWidth(), form.ClientHeight(), QImage::Format_RGB32);
    image.fill(Qt::magenta);  // shows where the form failed to paint
    FormWidget(form)->render(&image);
    return image;
}

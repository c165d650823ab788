#pragma once

#include <string>

class TForm;

// The form drawn offscreen as the screen shows it, at a scale of 1, as the
// bytes of a PNG file: how a tool shows a screen where there is no
// display. The form need not be shown. Raises Exception when the picture
// cannot be encoded.
std::string FormPicturePng(TForm& form);

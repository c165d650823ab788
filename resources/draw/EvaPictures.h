#pragma once

#include "Picture.h"

// The evaluation screen's pictures at one scale: "eva/background",
// "eva/gauge", "eva/cover", "eva/closebutton" and the score digits
// "eva/digit0" to "eva/digit9". Throws an Exception when the font of the
// close button is not installed.
PictureList DrawEvaPictures(int scale);

#pragma once

#include "Picture.h"

// The quiz screen's pictures at one scale: "quiz/background",
// "quiz/close" and the countdown digits "quiz/digit0" to "quiz/digit9".
PictureList DrawQuizPictures(int scale);

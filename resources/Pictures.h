#pragma once

// Registers the pictures of both screens as Qt resources, under
// ":/pictures/quiz/..." and ":/pictures/eva/...", each with an "@2x" twin of
// twice the size, and the 1x ones as raw pixels under ":/rawpictures/..."
// (RawPicture.h). They live in a static library, so nothing registers them
// by itself: call this once, after the application object exists and before
// the first picture is loaded. Calling it again does no harm.
void InitPictures();

#pragma once

// Hands every picture of both screens to the forms layer under the name
// the designs give it ("quiz/background"): at a scale of 1 made from its
// raw pixels (RawPicture.h), at 2 from its "@2x" PNG, both embedded as Qt
// resources. They live in a static library, so nothing registers them by
// itself: the screens call this before they load their designs. Calling it
// again does nothing.
void RegisterPictures();

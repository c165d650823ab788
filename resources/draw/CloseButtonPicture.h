#pragma once

#include "Picture.h"

// The plate of the evaluation screen's close button, "eva/closebutton",
// with its caption in IPAPGothic. Throws an Exception when that font is not
// installed: another font would change the look without anyone noticing.
Picture DrawCloseButton(int scale);

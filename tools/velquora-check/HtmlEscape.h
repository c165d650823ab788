#pragma once

#include <string>
#include <string_view>

// Text for an HTML page: UTF-8 with &, <, > and " written as references, so
// that a test's texts are shown as they are, never read as markup. The
// pages quote their attributes with ", so ' stays as it is.
std::string Html(std::string_view utf8);

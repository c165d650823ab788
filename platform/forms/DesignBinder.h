#pragma once

#include <initializer_list>
#include <string_view>

#include "DesignBinding.h"

class TForm;

// Builds the components of a form's design, owned by the form, sets their
// properties and hands each to the member of its name. Strict: an unknown
// class or property, a design object that no member receives, a member of
// another class than its object, a member or handler the design never
// names, and an event naming a handler nobody gave are each an Exception
// whose message names the form, the object and the property.
void BindDesign(TForm& form, std::string_view designText, std::initializer_list<DesignBinding> bindings);

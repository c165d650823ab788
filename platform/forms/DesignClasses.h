#pragma once

#include <string_view>

class TComponent;

// Creates a component of the named class for a design, owned by owner;
// nullptr when the library has no class of that name.
TComponent* CreateDesignComponent(std::string_view className, TComponent* owner);

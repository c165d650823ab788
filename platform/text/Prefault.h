#pragma once

#include <cstddef>

// Asks the system to back [begin, begin + bytes) with memory now, in one
// call, before it is written page by page. Where every first touch of a
// page is a fault of its own (and on a virtual machine a costly one), a
// large buffer about to be filled is much cheaper this way. Only whole pages
// inside the range are touched; it is a hint, and does nothing where the
// system cannot do it.
void PrefaultForWriting(void* begin, std::size_t bytes) noexcept;

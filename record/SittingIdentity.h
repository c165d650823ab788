#pragma once

#include <string>

// A new sitting's key: a random (version 4) UUID in its usual text form,
// made on the seat, so that a sitting sent twice is stored once.
std::string NewSittingId();

// The seat's host name, the short one: up to its first dot.
std::string SeatHostName();

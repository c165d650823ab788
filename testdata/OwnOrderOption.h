#pragma once

// Whether the exact argument "--own-order" follows the test code on the
// program's command line: each seat then shuffles in an order of its own
// (SeatSeed), even when several start in the same second.
bool OwnOrderArgument();

#pragma once

// Makes the toolkit find the user's session message bus where one runs, and
// never start one. Without an address in the environment the bus library
// would launch a bus of its own for the accessibility bridge, which
// outlives the program; the address is then set to the user's bus socket,
// which is where the library looks first too. Called before the toolkit's
// application exists.
void UseOnlyARunningSessionBus();

#pragma once

#include <functional>

// The ways the system ends a running program without going through its
// windows: a signal (SIGTERM at a shutdown, SIGHUP when its terminal
// closed, SIGINT, SIGQUIT), or the loss of its display connection (a
// logout, a display server that died, XKillClient).

// Catches the four signals with a handler that only writes to a pipe; the
// event loop watches the pipe and calls end from there, so that whatever
// ending a session takes runs as any event does. A signal the program was
// started with ignored (nohup) stays ignored. The toolkit's application
// must exist.
void WatchEndSignals(std::function<void()> end);

// What to do when the display connection is gone, before the process ends.
void OnDisplayLost(std::function<void()> lost);

// The toolkit found its display connection broken: runs what OnDisplayLost
// gave, once, and ends the process at once with exit code 0. The toolkit
// would end it with 1 right after, and nothing of it may run any more.
[[noreturn]] void EndForLostDisplay();

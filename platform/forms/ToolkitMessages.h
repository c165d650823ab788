#pragma once

// Keeps the toolkit's own notes (debug, information, warnings: a missing
// runtime folder, an unreachable bus, a font it substituted) off stderr,
// while its errors still show. A toolkit that cannot reach a display while
// it starts ends the program with one line saying so and exit code 0, the
// program's rule, in place of the toolkit's abort; one that loses its
// display connection later ends as EndForLostDisplay says. Called before
// the toolkit's application exists.
void FilterToolkitMessages();

// While one lives, the toolkit's application is being made.
class ToolkitStarting {
public:
    ToolkitStarting();
    ~ToolkitStarting();
    ToolkitStarting(const ToolkitStarting&) = delete;
    ToolkitStarting& operator=(const ToolkitStarting&) = delete;
};

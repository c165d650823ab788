#pragma once

#include <string>
#include <vector>

// velquora-results send: sends everything waiting in this user's outbox to
// the target each entry names, and prints what it sent and what still
// waits. Returns 0 when nothing waits, 1 when something still does.
int RunSend(const std::vector<std::string>& arguments);

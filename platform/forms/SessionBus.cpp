#include "SessionBus.h"

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {
// A value in a bus address escapes every byte outside these as %xx.
bool NeedsNoEscape(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           byte == '-' || byte == '_' || byte == '/' || byte == '.' || byte == '\\' || byte == '*';
}

std::string EscapedAddressValue(const std::string& value) {
    static const char kHex[] = "0123456789abcdef";
    std::string escaped;
    for (const unsigned char byte : value) {
        if (NeedsNoEscape(byte)) {
            escaped += static_cast<char>(byte);
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return escaped;
}
}  // namespace

void UseOnlyARunningSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder =
        runtime && *runtime ? std::string(runtime) : "/run/user/" + std::to_string(static_cast<unsigned long>(getuid()));
    // Where no bus listens, connecting fails at once and the program goes
    // on without one.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + EscapedAddressValue(folder + "/bus")).c_str(), 1);
}

#pragma once

#include <string>
#include <string_view>

// Whether a --record value names a database: it starts with postgresql://
// or postgres://. Anything else is a file.
bool IsDatabaseUri(std::string_view argument);

// A PostgreSQL connection URI, parsed by libpq. The URI as given (with any
// password in it) is used only to connect; everything shown, logged or
// kept uses the URI without its password.
class DatabaseUri {
public:
    // Raises ERecordError for a URI libpq cannot parse.
    explicit DatabaseUri(std::string uri);

    const std::string& ForConnecting() const { return uri_; }
    // The URI rebuilt from its parts, every part but the password.
    const std::string& WithoutPassword() const { return shown_; }
    // Whether other names the same database: the same host, port,
    // database name and user (an absent port is 5432).
    bool SameDatabase(const DatabaseUri& other) const { return address_ == other.address_; }

private:
    std::string uri_;
    std::string shown_;
    std::string address_;
};

// A message of libpq's on one line: its line breaks and the indents after
// them become one space, and the final break goes.
std::string LibpqMessage(const char* message);

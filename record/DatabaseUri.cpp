/*
 * Parses a connection URI once with libpq and builds two strings from its parts: a display form
 * without the password, and an identity key of host, port, database and user. Helpers
 * percent-encode the rebuilt parts, mask passwords in error messages, and fold libpq's messages
 * onto one line.
 */
#include "DatabaseUri.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>

#include "RecordFile.h"
#include "platform/text/Format.h"

namespace {
// Everything but the unreserved characters of RFC 3986 is percent-encoded,
// so a part can hold any byte and still be read back as itself.
std::string Encoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The byte bound keeps a locale's idea of letters from letting non-ASCII bytes through
        // unencoded. A space (0x20) becomes %20.
        if (std::isalnum(byte) && byte < 0x80)
            encoded += c;
        else if (c == '-' || c == '.' || c == '_' || c == '~')
            encoded += c;
        else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xf];
        }
    }
    return encoded;
}


// The URI as written with any password in it masked, for a message about
// a URI libpq could not take apart: the password of the user part, and the
// value of a password parameter.
std::string Masked(std::string uri) {
    const std::size_t authority = uri.find("://");
    if (authority != std::string::npos) {
        const std::size_t start = authority + 3;
        const std::size_t end = std::min(uri.find_first_of("/?", start), uri.size());
        const std::size_t at = uri.rfind('@', end - 1);
        if (at != std::string::npos && at >= start) {
            const std::size_t colon = uri.find(':', start);
            if (colon < at) uri.replace(colon + 1, at - colon - 1, "****");
        }
    }
    for (std::size_t key = uri.find("password="); key != std::string::npos; key = uri.find("password=", key + 1)) {
        const std::size_t value = key + 9;
        // Each value is masked up to the next '&' or the end: password=x&sslmode=require gives
        // password=****&sslmode=require.
        uri.replace(value, std::min(uri.find('&', value), uri.size()) - value, "****");
    }
    return uri;
}

// libpq's message may quote the URI it could not parse.
std::string WithoutUri(std::string message, const std::string& uri) {
    const std::string masked = Masked(uri);
    for (std::size_t at = message.find(uri); !uri.empty() && at != std::string::npos; at = message.find(uri, at + masked.size()))
        message.replace(at, uri.size(), masked);
    return message;
}
}  // namespace

bool IsDatabaseUri(std::string_view argument) {
    return argument.starts_with("postgresql://") || argument.starts_with("postgres://");
}

DatabaseUri::DatabaseUri(std::string uri) : uri_(std::move(uri)) {
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(uri_.c_str(), &error),
                                                                         &PQconninfoFree);
    if (!options) {
        const std::string reason = error ? WithoutUri(LibpqMessage(error), uri_) : "メモリが足りません";
        PQfreemem(error);
        throw ERecordError(Format("結果を記録するデータベースの URI を読めません: %s", {FromFileSystem(reason)}));
    }
    std::map<std::string, std::string> parts;
    // The option array ends at a null keyword. Empty values and the password are dropped here, so
    // neither derived string can ever hold the password.
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option)
        if (option->val && *option->val && std::strcmp(option->keyword, "password") != 0)
            parts[option->keyword] = option->val;
    const auto take = [&parts](const char* keyword) {
        const auto found = parts.find(keyword);
        if (found == parts.end()) return std::string();
        std::string value = found->second;
        parts.erase(found);
        return value;
    };
    const std::string host = take("host"), port = take("port"), dbname = take("dbname"), user = take("user");
    address_ = host + '\n' + (port.empty() ? "5432" : port) + '\n' + dbname + '\n' + user;
    shown_ = "postgresql://";
    if (!user.empty()) shown_ += Encoded(user) + '@';
    // A host containing a colon is bracketed and left unencoded, so its colons are not turned into
    // %3A.
    shown_ += host.find(':') != std::string::npos ? '[' + host + ']' : Encoded(host);
    if (!port.empty()) shown_ += ':' + Encoded(port);
    shown_ += '/' + Encoded(dbname);
    char separator = '?';
    // parts is a std::map, so parameters come out in keyword order whatever order the URI gave
    // them.
    for (const auto& [keyword, value] : parts) {
        shown_ += separator + keyword + '=' + Encoded(value);
        separator = '&';
    }
}

std::string LibpqMessage(const char* message) {
    std::string text;
    for (const char* c = message ? message : ""; *c; ++c) {
        if (*c != '\n') {
            text += *c;
            continue;
        }
        while (c[1] == '\t' || c[1] == ' ') ++c;
        if (c[1] != '\0') text += ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

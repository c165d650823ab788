#pragma once

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/AnsiString.h"
#include "Colors.h"
#include "DesignParser.h"
#include "TObject.h"

struct TFont;

// The property keys one design object accepts, each with what it takes and
// how it is set. A setter throws an Exception (without naming the
// property; the binder adds that) when the value does not fit.
class DesignProperties {
public:
    using Setter = std::function<void(const DesignValue&)>;

    void Integer(std::string_view key, std::function<void(int)> set, int minimum = INT_MIN);
    void Boolean(std::string_view key, std::function<void(bool)> set);
    // A text in quotes, UTF-8 in the design, given as code page 932.
    void Text(std::string_view key, std::function<void(const AnsiString&)> set);
    // A name in quotes (a picture's), kept as UTF-8.
    void Name(std::string_view key, std::function<void(const std::string&)> set);
    // A list of names in quotes.
    void Names(std::string_view key, std::function<void(const std::vector<std::string>&)> set);
    // One of the given identifiers.
    void Choice(std::string_view key, std::vector<std::string_view> choices, std::function<void(std::string_view)> set);
    // A colour by name.
    void Color(std::string_view key, std::function<void(TColor)> set);
    // Font.Name, Font.Height, Font.Color and Font.Style of font; changed
    // runs after each.
    void Font(TFont& font, std::function<void()> changed);
    // An event: the design names its handler, which the binder looks up.
    void Event(std::string_view key, TNotifyEvent& event);

    // The setter of key, or nullptr when it is not a value property.
    const Setter* FindValue(std::string_view key) const;
    // The event of key, or nullptr when it is not an event.
    TNotifyEvent* FindEvent(std::string_view key) const;

private:
    void Add(std::string_view key, Setter setter);

    std::map<std::string, Setter, std::less<>> values_;
    std::map<std::string, TNotifyEvent*, std::less<>> events_;
};

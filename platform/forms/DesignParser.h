#pragma once

#include <string>
#include <string_view>
#include <vector>

// A form design, as its text says it. The text is UTF-8, one statement a
// line, indentation free:
//
//   # a comment
//   object MainForm: TForm        an object: its name and class
//     ClientWidth = 777           a property: integer,
//     Color = clBtnFace           identifier (names, true, false),
//     Caption = "総評"            text in double quotes (\" \\ \n \r \t),
//     Font.Style = [fsBold]       or a list of values in brackets
//     OnClick = CloseImageClick   an event: the name of its handler
//     object BackImage: TImage    objects inside it, in stacking order
//     end
//   end
struct DesignValue {
    enum class Kind { Integer, Identifier, Text, List };
    Kind kind = Kind::Integer;
    long long integer = 0;
    std::string text;  // the identifier or the text, UTF-8
    std::vector<DesignValue> items;
};

struct DesignProperty {
    std::string key;  // "Left", "Font.Height"
    DesignValue value;
    int line = 0;
};

struct DesignObject {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<DesignProperty> properties;
    std::vector<DesignObject> children;
};

// The one top-level object of the design. Throws an Exception naming the
// line of the first statement that does not parse.
DesignObject ParseDesign(std::string_view text);

// How a value reads in a message: its kind and its text.
std::string DescribeValue(const DesignValue& value);

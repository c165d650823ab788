#include "DesignParser.h"

#include <initializer_list>
#include <memory>

#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

AnsiString Quoted(std::string_view utf8) { return AnsiString(Utf8ToShiftJisLossy(utf8)); }

// One line of the design, read from left to right.
class LineReader {
public:
    LineReader(std::string_view text, int line) : text_(text), line_(line) {}

    [[noreturn]] void Fail(std::string_view utf8Template, std::initializer_list<AnsiString> arguments = {}) const {
        throw Exception(Format("デザインの %s 行目: ", {IntToStr(line_)}) + Format(utf8Template, arguments));
    }

    void SkipBlanks() {
        while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    }
    bool AtEnd() {
        SkipBlanks();
        return at_ >= text_.size();
    }
    bool Take(char c) {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void Expect(char c, std::string_view what) {
        if (!Take(c)) Fail("%s がありません", {Quoted(what)});
    }

    std::string Identifier(std::string_view what) {
        SkipBlanks();
        if (at_ >= text_.size() || !IsIdentifierStart(text_[at_])) Fail("%s がありません", {Quoted(what)});
        const std::size_t start = at_;
        while (at_ < text_.size() && IsIdentifierPart(text_[at_])) ++at_;
        return std::string(text_.substr(start, at_ - start));
    }

    std::string Key() {
        std::string key = Identifier("プロパティ名");
        while (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            key += '.';
            key += Identifier("プロパティ名");
        }
        return key;
    }

    DesignValue Value() {
        SkipBlanks();
        if (at_ >= text_.size()) Fail("値がありません");
        const char c = text_[at_];
        if (c == '"') return Text();
        if (c == '[') return List();
        if (c == '-' || (c >= '0' && c <= '9')) return Integer();
        if (IsIdentifierStart(c)) {
            DesignValue value;
            value.kind = DesignValue::Kind::Identifier;
            value.text = Identifier("値");
            return value;
        }
        Fail("値が読めません: %s", {Quoted(text_.substr(at_))});
    }

private:
    DesignValue Integer() {
        DesignValue value;
        const bool negative = text_[at_] == '-';
        if (negative) ++at_;
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            if (at_ - start >= 10) Fail("整数が大きすぎます");
            value.integer = value.integer * 10 + (text_[at_] - '0');
            ++at_;
        }
        if (at_ == start) Fail("'-' の後に数字がありません");
        if (at_ < text_.size() && IsIdentifierPart(text_[at_])) Fail("整数の後に文字が続いています");
        if (negative) value.integer = -value.integer;
        return value;
    }

    DesignValue Text() {
        DesignValue value;
        value.kind = DesignValue::Kind::Text;
        ++at_;  // the opening quote
        for (;;) {
            if (at_ >= text_.size()) Fail("文字列が閉じていません");
            const char c = text_[at_++];
            if (c == '"') return value;
            if (c != '\\') {
                value.text += c;
                continue;
            }
            if (at_ >= text_.size()) Fail("文字列が閉じていません");
            switch (text_[at_++]) {
                case '"': value.text += '"'; break;
                case '\\': value.text += '\\'; break;
                case 'n': value.text += '\n'; break;
                case 'r': value.text += '\r'; break;
                case 't': value.text += '\t'; break;
                default: Fail("文字列の中の '\\%s' は使えません", {AnsiString(text_.substr(at_ - 1, 1))});
            }
        }
    }

    DesignValue List() {
        DesignValue value;
        value.kind = DesignValue::Kind::List;
        ++at_;  // the opening bracket
        if (Take(']')) return value;
        do {
            value.items.push_back(Value());
        } while (Take(','));
        Expect(']', "']'");
        return value;
    }

    std::string_view text_;
    int line_;
    std::size_t at_ = 0;
};

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (IsBlank(line.front()) || line.front() == '\r')) line.remove_prefix(1);
    while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

bool StartsWithWord(std::string_view line, std::string_view word) {
    return line.substr(0, word.size()) == word && (line.size() == word.size() || IsBlank(line[word.size()]));
}
}  // namespace

DesignObject ParseDesign(std::string_view text) {
    std::unique_ptr<DesignObject> root;
    std::vector<DesignObject*> open;  // the objects whose "end" is still to come, innermost last
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t stop = newline == std::string_view::npos ? text.size() : newline;
        const std::string_view line = Trimmed(text.substr(start, stop - start));
        start = stop + 1;
        ++lineNumber;
        LineReader reader(line, lineNumber);
        if (line.empty() || line.front() == '#') continue;

        if (StartsWithWord(line, "object")) {
            reader.Identifier("object");
            DesignObject object;
            object.line = lineNumber;
            object.name = reader.Identifier("オブジェクト名");
            reader.Expect(':', "':'");
            object.className = reader.Identifier("クラス名");
            if (!reader.AtEnd()) reader.Fail("クラス名の後に余分な文字があります");
            if (open.empty()) {
                if (root) reader.Fail("最上位のオブジェクトは一つだけです");
                root = std::make_unique<DesignObject>(std::move(object));
                open.push_back(root.get());
            } else {
                open.back()->children.push_back(std::move(object));
                open.push_back(&open.back()->children.back());
            }
            continue;
        }
        if (line == "end") {
            if (open.empty()) reader.Fail("対応する object のない end です");
            open.pop_back();
            continue;
        }
        if (open.empty()) reader.Fail("オブジェクトの外にプロパティがあります");
        DesignProperty property;
        property.line = lineNumber;
        property.key = reader.Key();
        reader.Expect('=', "'='");
        property.value = reader.Value();
        if (!reader.AtEnd()) reader.Fail("値の後に余分な文字があります");
        for (const DesignProperty& earlier : open.back()->properties)
            if (earlier.key == property.key)
                reader.Fail("プロパティ %s は %s 行目にもあります", {AnsiString(property.key), IntToStr(earlier.line)});
        open.back()->properties.push_back(std::move(property));
    }
    if (!open.empty())
        throw Exception(Format("デザインの %s 行目のオブジェクト %s に end がありません",
                               {IntToStr(open.back()->line), AnsiString(open.back()->name)}));
    if (!root) throw Exception(Format("デザインにオブジェクトがありません"));
    return std::move(*root);
}

std::string DescribeValue(const DesignValue& value) {
    switch (value.kind) {
        case DesignValue::Kind::Integer: return "整数 " + std::to_string(value.integer);
        case DesignValue::Kind::Identifier: return "名前 " + value.text;
        case DesignValue::Kind::Text: return "文字列 \"" + value.text + "\"";
        case DesignValue::Kind::List: return "リスト";
    }
    return {};
}

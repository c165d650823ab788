#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "CodePage.h"

// An 8-bit text as the tables store it: bytes, no encoding of its own.
// Copies share one immutable heap block (reference counted), so the
// question bank can copy and exchange its texts freely. Positions are
// counted from 1.
class AnsiString {
public:
    AnsiString() noexcept = default;
    AnsiString(const char* bytes);  // NOLINT(google-explicit-constructor): texts read naturally as literals
    AnsiString(const char* bytes, std::size_t length);
    AnsiString(std::string_view bytes);  // NOLINT(google-explicit-constructor)
    AnsiString(const std::string& bytes);  // NOLINT(google-explicit-constructor)

    AnsiString(const AnsiString& other) noexcept;
    AnsiString(AnsiString&& other) noexcept;
    AnsiString& operator=(const AnsiString& other) noexcept;
    AnsiString& operator=(AnsiString&& other) noexcept;
    ~AnsiString();

    int Length() const noexcept { return static_cast<int>(View().size()); }
    bool IsEmpty() const noexcept { return block_ == nullptr; }
    // Always NUL-terminated; the text itself may hold NUL bytes.
    const char* c_str() const noexcept { return block_ ? block_->bytes.c_str() : ""; }
    // Never a null pointer, even for the empty text: the C routines that
    // take a view's bytes (memchr, memcpy) want one.
    std::string_view View() const noexcept { return block_ ? std::string_view(block_->bytes) : std::string_view(""); }
    std::string ToStdString() const { return std::string(View()); }

    // The byte at position index (1-based); 0 outside the text.
    char operator[](int index) const noexcept;

    // Position (1-based) of the first occurrence of sub that starts on a
    // character boundary of the code page; 0 when there is none.
    int Pos(const AnsiString& sub, CodePage codePage) const noexcept;
    // count bytes from position index (1-based), clipped to the text.
    AnsiString SubString(int index, int count) const;
    // Removes count bytes from position index (1-based), clipped to the text.
    void Delete(int index, int count);
    // Position of the last byte that is one of delimiters and is not the
    // trail byte of a double-byte character; 0 when there is none.
    int LastDelimiter(const AnsiString& delimiters, CodePage codePage) const noexcept;

    AnsiString operator+(const AnsiString& other) const;
    AnsiString& operator+=(const AnsiString& other);

    friend bool operator==(const AnsiString& a, const AnsiString& b) noexcept { return a.View() == b.View(); }
    friend bool operator==(const AnsiString& a, const char* b) noexcept { return a.View() == std::string_view(b); }
    friend auto operator<=>(const AnsiString& a, const AnsiString& b) noexcept { return a.View() <=> b.View(); }

private:
    // The bytes all copies of one text share, and how many copies there are.
    struct Block {
        int references;
        std::string bytes;
    };
    // A block holding bytes, or nullptr for the empty text.
    static Block* Allocate(std::string_view bytes);

    Block* block_ = nullptr;  // nullptr is the empty text
};

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "CodePage.h"

// An 8-bit text as the tables store it: bytes, no encoding of its own.
// Copies share one immutable heap block (reference counted), so the
// question bank can copy and exchange its texts freely. Positions are
// counted from 1.
//
// A block is one allocation: a small header, the bytes, and a NUL after
// them. The empty text has no block. Copies and moves are inline and never
// throw, so containers move texts, and exchanging two records of texts is
// a handful of pointer swaps.
class AnsiString {
public:
    AnsiString() noexcept = default;
    AnsiString(const char* bytes);  // NOLINT(google-explicit-constructor): texts read naturally as literals
    AnsiString(const char* bytes, std::size_t length);
    AnsiString(std::string_view bytes);  // NOLINT(google-explicit-constructor)
    AnsiString(const std::string& bytes);  // NOLINT(google-explicit-constructor)

    // A text of `length` bytes that write(char* bytes) puts straight into
    // the new block, for a reader whose bytes need more than one copy to
    // become the text (doubled quotes, a file read).
    template <class Write>
    static AnsiString Written(std::size_t length, Write&& write) {
        AnsiString text;
        text.block_ = Allocate(length);
        if (text.block_) write(text.block_->Bytes());
        return text;
    }

    AnsiString(const AnsiString& other) noexcept : block_(other.block_) {
        if (block_) ++block_->references;
    }
    AnsiString(AnsiString&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    AnsiString& operator=(const AnsiString& other) noexcept {
        AnsiString copy(other);
        std::swap(block_, copy.block_);
        return *this;
    }
    // The moved-from text takes this one's old block and frees it with itself.
    AnsiString& operator=(AnsiString&& other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    ~AnsiString() {
        if (block_ && --block_->references == 0) Free(block_);
    }
    friend void swap(AnsiString& a, AnsiString& b) noexcept { std::swap(a.block_, b.block_); }

    int Length() const noexcept { return block_ ? block_->length : 0; }
    bool IsEmpty() const noexcept { return block_ == nullptr; }
    // Always NUL-terminated; the text itself may hold NUL bytes.
    const char* c_str() const noexcept { return block_ ? block_->Bytes() : ""; }
    // Never a null pointer, even for the empty text: the C routines that
    // take a view's bytes (memchr, memcpy) want one.
    std::string_view View() const noexcept {
        return block_ ? std::string_view(block_->Bytes(), static_cast<std::size_t>(block_->length))
                      : std::string_view("");
    }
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
    // The header of a block; the bytes and their NUL follow it in the same
    // allocation. Texts never change their bytes once made, so copies can
    // share them.
    struct Block {
        int references;
        int length;
        char* Bytes() noexcept { return reinterpret_cast<char*>(this + 1); }
    };
    // A block for `length` bytes, its NUL already in place and the bytes
    // still to be written; nullptr when length is 0.
    static Block* Allocate(std::size_t length);
    static void Free(Block* block) noexcept;
    static AnsiString Joined(std::string_view head, std::string_view tail);

    Block* block_ = nullptr;  // nullptr is the empty text
};

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "CodePage.h"

// An 8-bit text as the tables store it: bytes, no encoding of its own.
// Copies share one immutable buffer (reference counted), so the question
// bank can copy and exchange its texts freely; texts of one byte share a
// static buffer and allocate nothing. Positions are counted from 1.
class AnsiString {
public:
    AnsiString() noexcept = default;
    AnsiString(const char* bytes);  // NOLINT(google-explicit-constructor): texts read naturally as literals
    AnsiString(const char* bytes, std::size_t length);
    AnsiString(std::string_view bytes);  // NOLINT(google-explicit-constructor)
    AnsiString(const std::string& bytes);  // NOLINT(google-explicit-constructor)

    AnsiString(const AnsiString& other) noexcept;
    // Inline: the question bank moves its texts by the million.
    AnsiString(AnsiString&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    AnsiString& operator=(const AnsiString& other) noexcept;
    AnsiString& operator=(AnsiString&& other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    // Inline: most texts the bank drops are one-byte marks, which hold no count.
    ~AnsiString() {
        if (block_ && block_->references > 0) Unreference();
    }

    int Length() const noexcept { return block_ ? block_->length : 0; }
    bool IsEmpty() const noexcept { return Length() == 0; }
    // Always NUL-terminated; the text itself may hold NUL bytes.
    const char* c_str() const noexcept { return block_ ? block_->bytes : ""; }
    std::string_view View() const noexcept { return {c_str(), static_cast<std::size_t>(Length())}; }
    std::string ToStdString() const { return std::string(View()); }

    // True when both are the same text object's copies, so their bytes are
    // the same without comparing them.
    bool SharesBytes(const AnsiString& other) const noexcept { return block_ == other.block_; }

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
    struct Block {
        // Below zero: a static block, never freed. From kPooled on: a block
        // of the text pool, holding references - kPooled + 1 references.
        int references;
        int length;
        char bytes[1];   // length bytes and a NUL; allocated to size
    };
    static constexpr int kPooled = 1 << 30;
    static Block* Allocate(std::string_view bytes);
    static Block* SingleByte(unsigned char byte) noexcept;
    // Drops this handle's reference to its counted block.
    void Unreference() noexcept;

    Block* block_ = nullptr;  // nullptr is the empty text
};

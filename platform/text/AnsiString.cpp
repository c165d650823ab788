#include "AnsiString.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

AnsiString::Block* AnsiString::Allocate(std::size_t length) {
    if (length == 0) return nullptr;
    // Positions and lengths are ints.
    if (length > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw std::bad_alloc();
    void* memory = ::operator new(sizeof(Block) + length + 1);
    Block* block = new (memory) Block{1, static_cast<int>(length)};
    block->Bytes()[length] = '\0';
    return block;
}

void AnsiString::Free(Block* block) noexcept { ::operator delete(block); }

AnsiString AnsiString::Joined(std::string_view head, std::string_view tail) {
    return Written(head.size() + tail.size(), [&](char* bytes) {
        std::memcpy(bytes, head.data(), head.size());
        std::memcpy(bytes + head.size(), tail.data(), tail.size());
    });
}

AnsiString::AnsiString(const char* bytes) : AnsiString(bytes ? std::string_view(bytes) : std::string_view()) {}
AnsiString::AnsiString(const char* bytes, std::size_t length) : AnsiString(std::string_view(bytes, length)) {}
AnsiString::AnsiString(const std::string& bytes) : AnsiString(std::string_view(bytes)) {}
AnsiString::AnsiString(std::string_view bytes) : block_(Allocate(bytes.size())) {
    if (block_) std::memcpy(block_->Bytes(), bytes.data(), bytes.size());
}

char AnsiString::operator[](int index) const noexcept {
    return index >= 1 && index <= Length() ? View()[static_cast<std::size_t>(index - 1)] : '\0';
}

int AnsiString::Pos(const AnsiString& sub, CodePage codePage) const noexcept {
    const std::string_view text = View();
    const std::string_view wanted = sub.View();
    if (wanted.empty() || wanted.size() > text.size()) return 0;
    for (std::size_t i = 0; i + wanted.size() <= text.size();) {
        if (text.compare(i, wanted.size(), wanted) == 0) return static_cast<int>(i) + 1;
        i += CharacterLength(text, i, codePage);
    }
    return 0;
}

AnsiString AnsiString::SubString(int index, int count) const {
    const int length = Length();
    if (index < 1) {
        count += index - 1;
        index = 1;
    }
    if (count <= 0 || index > length) return {};
    count = std::min(count, length - index + 1);
    return AnsiString(View().substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
}

void AnsiString::Delete(int index, int count) {
    const int length = Length();
    if (index < 1 || index > length || count <= 0) return;
    count = std::min(count, length - index + 1);
    const std::string_view text = View();
    *this = Joined(text.substr(0, static_cast<std::size_t>(index - 1)),
                   text.substr(static_cast<std::size_t>(index - 1 + count)));
}

int AnsiString::LastDelimiter(const AnsiString& delimiters, CodePage codePage) const noexcept {
    const std::string_view text = View();
    const std::string_view set = delimiters.View();
    int last = 0;
    // Walk forwards by characters, so a trail byte is never taken for a
    // delimiter; the last single-byte hit wins.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t step = CharacterLength(text, i, codePage);
        if (step == 1 && set.find(text[i]) != std::string_view::npos) last = static_cast<int>(i) + 1;
        i += step;
    }
    return last;
}

AnsiString AnsiString::operator+(const AnsiString& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return Joined(View(), other.View());
}

AnsiString& AnsiString::operator+=(const AnsiString& other) { return *this = *this + other; }

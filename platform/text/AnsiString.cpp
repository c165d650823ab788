#include "AnsiString.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

AnsiString::Block* AnsiString::Allocate(std::string_view bytes) {
    if (bytes.empty()) return nullptr;
    // Positions and lengths are ints.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw std::bad_alloc();
    return new Block{1, std::string(bytes)};
}

AnsiString::AnsiString(const char* bytes) : block_(Allocate(bytes ? std::string_view(bytes) : std::string_view())) {}
AnsiString::AnsiString(const char* bytes, std::size_t length) : block_(Allocate({bytes, length})) {}
AnsiString::AnsiString(std::string_view bytes) : block_(Allocate(bytes)) {}
AnsiString::AnsiString(const std::string& bytes) : block_(Allocate(bytes)) {}

AnsiString::AnsiString(const AnsiString& other) noexcept : block_(other.block_) {
    if (block_) ++block_->references;
}

AnsiString::AnsiString(AnsiString&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}

AnsiString& AnsiString::operator=(const AnsiString& other) noexcept {
    AnsiString copy(other);
    std::swap(block_, copy.block_);
    return *this;
}

AnsiString& AnsiString::operator=(AnsiString&& other) noexcept {
    std::swap(block_, other.block_);
    return *this;
}

AnsiString::~AnsiString() {
    if (block_ && --block_->references == 0) delete block_;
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
    std::string rest(View());
    rest.erase(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
    *this = AnsiString(rest);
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
    std::string joined(View());
    joined.append(other.View());
    return AnsiString(joined);
}

AnsiString& AnsiString::operator+=(const AnsiString& other) { return *this = *this + other; }

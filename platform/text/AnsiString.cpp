#include "AnsiString.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

#include "TextPool.h"

namespace {
// Per-byte shared blocks; laid out like Block so they can stand in for one.
struct StaticSingle {
    int references;
    int length;
    char bytes[2];
};

std::array<StaticSingle, 256> MakeSingles() {
    std::array<StaticSingle, 256> singles{};
    for (int i = 0; i < 256; ++i) singles[i] = {-1, 1, {static_cast<char>(i), 0}};
    return singles;
}
std::array<StaticSingle, 256> singles = MakeSingles();
}  // namespace

AnsiString::Block* AnsiString::SingleByte(unsigned char byte) noexcept {
    return reinterpret_cast<Block*>(&singles[byte]);
}

AnsiString::Block* AnsiString::Allocate(std::string_view bytes) {
    if (bytes.empty()) return nullptr;
    if (bytes.size() == 1) return SingleByte(static_cast<unsigned char>(bytes[0]));
    if (bytes.size() > 0x7fffffe0u) throw std::bad_alloc();
    const std::size_t size = offsetof(Block, bytes) + bytes.size() + 1;
    void* memory = text_pool::Allocate(size);
    const bool pooled = memory != nullptr;
    if (!pooled) memory = std::malloc(size);
    if (!memory) throw std::bad_alloc();
    auto* block = static_cast<Block*>(memory);
    block->references = pooled ? kPooled : 1;
    block->length = static_cast<int>(bytes.size());
    std::memcpy(block->bytes, bytes.data(), bytes.size());
    block->bytes[bytes.size()] = 0;
    return block;
}

AnsiString::AnsiString(const char* bytes) : block_(Allocate(bytes ? std::string_view(bytes) : std::string_view())) {}
AnsiString::AnsiString(const char* bytes, std::size_t length) : block_(Allocate({bytes, length})) {}
AnsiString::AnsiString(std::string_view bytes) : block_(Allocate(bytes)) {}
AnsiString::AnsiString(const std::string& bytes) : block_(Allocate(bytes)) {}

AnsiString::AnsiString(const AnsiString& other) noexcept : block_(other.block_) {
    if (block_ && block_->references > 0) ++block_->references;
}

AnsiString& AnsiString::operator=(const AnsiString& other) noexcept {
    if (block_ != other.block_) {
        AnsiString copy(other);
        std::swap(block_, copy.block_);
    }
    return *this;
}

void AnsiString::Unreference() noexcept {
    const int left = --block_->references;
    if (left == 0)
        std::free(block_);
    else if (left == kPooled - 1)
        text_pool::Release(block_);
    block_ = nullptr;
}

char AnsiString::operator[](int index) const noexcept {
    return index >= 1 && index <= Length() ? block_->bytes[index - 1] : '\0';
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

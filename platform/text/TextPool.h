#pragma once

#include <cstddef>

// Where AnsiString keeps its short texts. A question bank holds hundreds of
// thousands of them, made in one go and dropped together; allocating each
// on its own heap block costs more than reading the table. Texts are carved
// in order from large chunks instead; a chunk goes back once no text in it
// is left, and the chunk being carved starts over whenever it empties, so a
// reader that drops each text before making the next reuses the same few
// bytes.
//
// Like the texts' reference counts, the pool belongs to one thread. In a
// build with the address sanitizer there is no pool (Allocate gives
// nothing), so that every text stays a heap block the sanitizer can check.
namespace text_pool {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooling = false;
#else
inline constexpr bool kPooling = true;
#endif
#else
inline constexpr bool kPooling = true;
#endif

// The largest block the pool carves; larger ones go to the heap.
constexpr std::size_t kLargestBlock = 512;

// A block of `bytes` aligned to 8, or nullptr when the pool does not serve
// it (no pooling, nothing asked, or more than kLargestBlock). Raises
// std::bad_alloc.
void* Allocate(std::size_t bytes);

// Gives back a block of Allocate.
void Release(void* block) noexcept;

// Blocks handed out and not yet given back, for tests.
std::size_t LiveBlocks() noexcept;

}  // namespace text_pool

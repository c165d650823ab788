#include "TextPool.h"

#include <cstdint>
#include <new>

#include "Prefault.h"

namespace text_pool {
namespace {
// Chunks are aligned to their size, so a block finds its chunk by masking
// its address.
constexpr std::size_t kChunkSize = std::size_t{256} * 1024;
constexpr std::align_val_t kChunkAlignment{kChunkSize};

struct Chunk {
    std::size_t live;  // blocks handed out and not given back
    char* next;        // where the next block is carved
};

constexpr std::size_t kHeaderSize = (sizeof(Chunk) + 15) & ~std::size_t{15};

char* FirstBlock(Chunk* chunk) { return reinterpret_cast<char*>(chunk) + kHeaderSize; }
char* ChunkEnd(Chunk* chunk) { return reinterpret_cast<char*>(chunk) + kChunkSize; }

Chunk* current = nullptr;  // the chunk blocks are carved from
Chunk* spare = nullptr;    // one empty chunk kept back, so filling and emptying at a boundary costs no heap call
std::size_t liveBlocks = 0;

Chunk* NewChunk() {
    Chunk* chunk = spare;
    spare = nullptr;
    if (!chunk) {
        chunk = static_cast<Chunk*>(::operator new(kChunkSize, kChunkAlignment));
        PrefaultForWriting(chunk, kChunkSize);
    }
    chunk->live = 0;
    chunk->next = FirstBlock(chunk);
    return chunk;
}

void FreeChunk(Chunk* chunk) noexcept {
    if (!spare) {
        spare = chunk;
        return;
    }
    ::operator delete(chunk, kChunkAlignment);
}
}  // namespace

void* Allocate(std::size_t bytes) {
    if (!kPooling || bytes == 0 || bytes > kLargestBlock) return nullptr;
    bytes = (bytes + 7) & ~std::size_t{7};
    // A full chunk stays until its last block is given back.
    if (!current || static_cast<std::size_t>(ChunkEnd(current) - current->next) < bytes) current = NewChunk();
    char* block = current->next;
    current->next += bytes;
    ++current->live;
    ++liveBlocks;
    return block;
}

void Release(void* block) noexcept {
    auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkSize - 1));
    --liveBlocks;
    if (--chunk->live > 0) return;
    if (chunk == current)
        chunk->next = FirstBlock(chunk);
    else
        FreeChunk(chunk);
}

std::size_t LiveBlocks() noexcept { return liveBlocks; }

}  // namespace text_pool

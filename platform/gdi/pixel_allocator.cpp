#include "gdi/pixel_allocator.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

namespace mullion {

namespace {

// Small blocks are the C library's fast case already; very large ones are not kept, so that
// the cache holds at most a few megabytes.
constexpr size_t smallest_kept = 4096;
constexpr size_t largest_kept = size_t(1) << 20;

// The most recently kept block last: it is the likeliest to be still in the processor's cache.
struct KeptBlocks {
    struct Block {
        void* memory;
        size_t bytes;
    };
    std::mutex mutex;
    std::array<Block, 8> blocks{};
    size_t count = 0;
};

// Never destroyed: bitmaps are still freed while the process exits.
KeptBlocks& kept_blocks() {
    static KeptBlocks* const kept = new KeptBlocks;
    return *kept;
}

} // namespace

void* PixelBlockCache::allocate(size_t bytes) {
    if (bytes >= smallest_kept && bytes <= largest_kept) {
        KeptBlocks& kept = kept_blocks();
        std::lock_guard lock(kept.mutex);
        for (size_t i = kept.count; i-- > 0;) {
            if (kept.blocks[i].bytes == bytes) {
                void* memory = kept.blocks[i].memory;
                std::copy(kept.blocks.begin() + i + 1, kept.blocks.begin() + kept.count,
                          kept.blocks.begin() + i);
                --kept.count;
                return memory;
            }
        }
    }
    return ::operator new(bytes);
}

void PixelBlockCache::release(void* block, size_t bytes) noexcept {
    if (bytes >= smallest_kept && bytes <= largest_kept) {
        KeptBlocks& kept = kept_blocks();
        std::lock_guard lock(kept.mutex);
        // When full, the oldest block goes: sizes no longer asked for do not stay.
        if (kept.count == kept.blocks.size()) {
            std::swap(block, kept.blocks[0].memory);
            std::swap(bytes, kept.blocks[0].bytes);
            std::rotate(kept.blocks.begin(), kept.blocks.begin() + 1, kept.blocks.end());
        } else {
            kept.blocks[kept.count++] = KeptBlocks::Block{block, bytes};
            return;
        }
    }
    ::operator delete(block);
}

} // namespace mullion

#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace mullion {

// A few blocks of pixel memory freed lately, kept for the next allocation of the same size:
// programs make and free bitmaps of one size many times a second (off-screen work areas), and
// a block the size of a bitmap is costly for the C library to hand out and take back.
class PixelBlockCache {
public:
    // A kept block of exactly `bytes` if there is one, else new memory.
    static void* allocate(size_t bytes);
    // Keeps the block, freeing the one kept longest if there is no room; blocks too small or
    // too large to be worth keeping are freed at once.
    static void release(void* block, size_t bytes) noexcept;
};

// The allocator of pixel vectors: memory from PixelBlockCache, and an element made without a
// value left uninitialized, so that a vector of it can grow for pixels that are about to be
// written, without clearing them first.
template <class T> struct PixelAllocator : std::allocator<T> {
    PixelAllocator() = default;
    template <class U> PixelAllocator(const PixelAllocator<U>&) noexcept {}
    template <class U> struct rebind { using other = PixelAllocator<U>; };

    T* allocate(size_t count) {
        return static_cast<T*>(PixelBlockCache::allocate(count * sizeof(T)));
    }
    void deallocate(T* block, size_t count) noexcept {
        PixelBlockCache::release(block, count * sizeof(T));
    }

    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

} // namespace mullion

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace mullion {

// Everything a Win32 handle can name. The kind is part of the handle value so that a handle
// of the wrong kind, or a stale one, is refused instead of misread.
enum class ObjectKind : uint8_t {
    Window = 1,
    DeviceContext,
    Pen,
    Brush,
    Font,
    Bitmap,
    Palette,
    Region,
    Menu,
    Icon,
    AcceleratorTable,
    Event,
    Thread,
    File,
    FindSearch,
    Module,
    RegistryKey,
    GlobalMemory,
    ResourceInfo,
    Hook,
    ImageList,
    DroppedFiles,
};

class Object {
public:
    virtual ~Object() = default;
    virtual ObjectKind kind() const = 0;

private:
    friend class HandleTable;
    // Set when the object's handle is freed, so that a borrower holding it on looks again.
    bool m_released = false;
};

// An entry of a thread's index of the objects it borrowed lately (HandleTable::borrow), placed
// by HandleTable::borrowed_key(): each names an object the thread keeps.
struct BorrowedIndexEntry {
    const void* handle;
    Object* object;
};
// The calling thread's index; null until its first borrowing, and once it is ending. (The
// platform library is loaded with the program, never later, so its thread-local storage can
// take the direct form.)
extern thread_local constinit BorrowedIndexEntry* t_borrowed_index
    [[gnu::tls_model("initial-exec")]];

// Maps handle values to objects. A handle packs a slot index, the slot's generation and the
// object's kind; freeing a slot bumps its generation, so old handles to it stop resolving.
class HandleTable {
public:
    // Layout of a handle value: bits 2..25 slot index + 1, bits 26..31 kind, bits 32..63
    // generation.
    static constexpr uint64_t index_shift = 2;
    static constexpr uint64_t index_mask = (1u << 24) - 1;
    static constexpr uint64_t kind_shift = 26;
    static constexpr uint64_t kind_mask = 0x3F;
    static constexpr uint64_t generation_shift = 32;

    static HandleTable& instance();

    void* insert(std::shared_ptr<Object> object);
    // A permanent object (stock objects, system classes' brushes): never freed by remove().
    void* insert_permanent(std::shared_ptr<Object> object);
    std::shared_ptr<Object> lookup(const void* handle) const;
    std::shared_ptr<Object> lookup(const void* handle, ObjectKind kind) const;
    // Removes the object and returns it; null for unknown or permanent handles. The calling
    // thread stops keeping it among its borrowed objects.
    std::shared_ptr<Object> remove(const void* handle);
    bool is_permanent(const void* handle) const;

    template <class T> std::shared_ptr<T> get(const void* handle) const {
        return std::static_pointer_cast<T>(lookup(handle, T::object_kind));
    }

    // The object of a handle for a call that is done with it before it returns, without a
    // lock or a reference count of its own: for the functions called once per pixel. The
    // thread keeps the last few objects it borrowed alive, so the object outlives the call
    // even if another thread frees the handle meanwhile; a call may borrow up to
    // `borrowed_per_call` objects at once.
    static constexpr unsigned borrowed_per_call = 16;
    // Inline, as the functions called once per pixel borrow two contexts a pixel: the common
    // case is a look in the thread's index of its borrowed objects.
    static Object* borrow(const void* handle, ObjectKind kind) {
        if (Object* object = borrowed_lately(handle, kind)) [[likely]]
            return object;
        // A live handle's value carries its object's kind.
        return kind_of(handle) == kind ? borrow_again(handle, kind) : nullptr;
    }
    template <class T> static T* borrow(const void* handle) {
        return static_cast<T*>(borrow(handle, T::object_kind));
    }
    // The object if it is in the thread's index of the objects it borrowed lately, else null
    // (borrow() finds it then, if it exists): for a fast path that makes no call.
    static Object* borrowed_lately(const void* handle, ObjectKind kind) {
        const BorrowedIndexEntry* index = t_borrowed_index;
        if (kind_of(handle) != kind || !index)
            return nullptr;
        const BorrowedIndexEntry& entry = index[borrowed_key(handle)];
        return entry.handle == handle && entry.object && !released(*entry.object) ? entry.object
                                                                                  : nullptr;
    }
    template <class T> static T* borrowed_lately(const void* handle) {
        return static_cast<T*>(borrowed_lately(handle, T::object_kind));
    }
    // The same object with a reference of the caller's own, for one it keeps (the object a
    // context selects), whatever its kind.
    static std::shared_ptr<Object> borrow_shared(const void* handle);
    // insert() for an object the calling thread goes on to use: it counts as borrowed at once,
    // so that the thread finds it without a lookup.
    void* insert_borrowed(std::shared_ptr<Object> object);
    // The kind a handle value carries: that of its object while the handle is alive.
    static ObjectKind kind_of(const void* handle) {
        return ObjectKind((reinterpret_cast<uint64_t>(handle) >> kind_shift) & kind_mask);
    }

    static constexpr uint64_t borrowed_index_size = 64;
    static size_t borrowed_key(const void* handle) {
        return size_t((reinterpret_cast<uint64_t>(handle) >> index_shift) % borrowed_index_size);
    }

private:
    // Whether the object's handle has been freed.
    static bool released(Object& object) {
        return std::atomic_ref(object.m_released).load(std::memory_order_acquire);
    }
    // borrow() when the object is not in the thread's index: the ring of objects the thread
    // keeps, then the table.
    static Object* borrow_again(const void* handle, ObjectKind kind);

    struct Slot {
        std::shared_ptr<Object> object;
        uint32_t generation = 1;
        // The object's kind, kept here so that checking a handle reads no object.
        ObjectKind kind{};
        bool permanent = false;
    };
    void* insert_locked(std::shared_ptr<Object> object, bool permanent);
    bool decode(const void* handle, uint32_t& index) const;
    // The live object of handle among the thread's borrowed objects, and in `shared` (if not
    // null) the entry holding it; null if there is none. Inline, so that the borrowings take it
    // in (defined where they are).
    static inline Object* find_borrowed(const void* handle, std::shared_ptr<Object>** shared);

    mutable std::mutex m_mutex;
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
};

} // namespace mullion

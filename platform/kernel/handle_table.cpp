#include "kernel/handle_table.h"

#include <array>
#include <atomic>

namespace mullion {

namespace {
uint64_t encode(uint32_t index, ObjectKind kind, uint32_t generation) {
    return (uint64_t(index + 1) << HandleTable::index_shift) |
           (uint64_t(kind) << HandleTable::kind_shift) |
           (uint64_t(generation) << HandleTable::generation_shift);
}

// The objects a thread borrowed last, in a ring whose entry to replace next goes round, and
// an index of them by the low bits of their handles' slot numbers: a borrowing finds its
// object with one look, without a chain of loads that depend on each other (the functions
// called once per pixel borrow two contexts a pixel). An index entry always names an object
// the ring holds.
struct BorrowedObjects {
    static constexpr unsigned size = HandleTable::borrowed_per_call;
    static constexpr uint64_t index_size = HandleTable::borrowed_index_size;
    using IndexEntry = BorrowedIndexEntry;
    std::array<const void*, size> handles{};
    std::array<std::shared_ptr<Object>, size> objects;
    std::array<IndexEntry, index_size> index{};
    std::array<uint8_t, index_size> index_places{}; // where in the ring each index entry's is

    static size_t key(const void* handle) { return HandleTable::borrowed_key(handle); }
    void set_index(const void* handle, unsigned at) {
        index[key(handle)] = IndexEntry{handle, objects[at].get()};
        index_places[key(handle)] = uint8_t(at);
    }
    // Drops the ring's reference to handle's object, if it holds one.
    void forget(const void* handle) {
        for (unsigned at = 0; at < size; ++at) {
            if (handles[at] != handle)
                continue;
            if (IndexEntry& entry = index[key(handle)]; entry.handle == handle)
                entry = IndexEntry{};
            handles[at] = nullptr;
            objects[at].reset();
        }
    }
    void remember(const void* handle, std::shared_ptr<Object> object) {
        const unsigned at = next;
        next = (at + 1) % size;
        if (IndexEntry& old = index[key(handles[at])]; old.handle == handles[at])
            old = IndexEntry{};
        handles[at] = handle;
        objects[at] = std::move(object);
        set_index(handle, at);
    }
    // The index entry of handle, made from the ring's on the way; null if the ring has none.
    const IndexEntry* find(const void* handle) {
        const IndexEntry& entry = index[key(handle)];
        if (entry.handle == handle && entry.object) [[likely]]
            return &entry;
        for (unsigned at = 0; at < size; ++at) {
            if (handles[at] == handle && objects[at]) {
                set_index(handle, at);
                return &entry;
            }
        }
        return nullptr;
    }

    unsigned next = 0;
};

// This thread's borrowed objects, made on its first borrowing and released when it ends; the
// plain pointer is what the borrowings that miss the index read.
[[gnu::tls_model("initial-exec")]] thread_local BorrowedObjects* t_borrowed = nullptr;
[[gnu::tls_model("initial-exec")]] thread_local bool t_borrowing_ended = false;

struct BorrowedObjectsOwner {
    BorrowedObjects objects;
    ~BorrowedObjectsOwner() {
        t_borrowed = nullptr;
        t_borrowed_index = nullptr;
        t_borrowing_ended = true;
    }
};

// Null once the thread is ending.
BorrowedObjects* make_borrowed_objects() {
    if (t_borrowing_ended)
        return nullptr;
    thread_local BorrowedObjectsOwner owner;
    t_borrowed = &owner.objects;
    t_borrowed_index = owner.objects.index.data();
    return t_borrowed;
}
} // namespace

thread_local constinit BorrowedIndexEntry* t_borrowed_index = nullptr;

HandleTable& HandleTable::instance() {
    // Never destroyed: objects freed during the exit of a process (icons, fonts, windows held
    // by static objects) still reach the table after static destructors have begun.
    static HandleTable* const table = new HandleTable;
    return *table;
}

void* HandleTable::insert(std::shared_ptr<Object> object) {
    std::lock_guard lock(m_mutex);
    return insert_locked(std::move(object), false);
}

void* HandleTable::insert_permanent(std::shared_ptr<Object> object) {
    std::lock_guard lock(m_mutex);
    return insert_locked(std::move(object), true);
}

void* HandleTable::insert_locked(std::shared_ptr<Object> object, bool permanent) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.kind = object->kind();
    slot.object = std::move(object);
    slot.permanent = permanent;
    return reinterpret_cast<void*>(encode(index, slot.kind, slot.generation));
}

bool HandleTable::decode(const void* handle, uint32_t& index) const {
    const uint64_t value = reinterpret_cast<uint64_t>(handle);
    const uint64_t stored = (value >> index_shift) & index_mask;
    if (stored == 0 || stored > m_slots.size())
        return false;
    index = static_cast<uint32_t>(stored - 1);
    const Slot& slot = m_slots[index];
    return slot.object && value == encode(index, slot.kind, slot.generation);
}

std::shared_ptr<Object> HandleTable::lookup(const void* handle) const {
    std::lock_guard lock(m_mutex);
    uint32_t index;
    return decode(handle, index) ? m_slots[index].object : nullptr;
}

std::shared_ptr<Object> HandleTable::lookup(const void* handle, ObjectKind kind) const {
    std::lock_guard lock(m_mutex);
    uint32_t index;
    return decode(handle, index) && m_slots[index].kind == kind ? m_slots[index].object : nullptr;
}

std::shared_ptr<Object> HandleTable::remove(const void* handle) {
    std::shared_ptr<Object> object;
    {
        std::lock_guard lock(m_mutex);
        uint32_t index;
        if (!decode(handle, index) || m_slots[index].permanent)
            return nullptr;
        Slot& slot = m_slots[index];
        object = std::move(slot.object);
        slot.object.reset();
        ++slot.generation;
        m_free.push_back(index);
        std::atomic_ref(object->m_released).store(true, std::memory_order_release);
    }
    // The freeing thread's own borrowed reference goes at once, so that the object (a bitmap's
    // pixel memory, say) is released with its last other reference instead of some borrowings
    // later. None of this thread's calls is still using it: a call that borrows objects never
    // hands control to the program while it holds them. Other threads keep theirs.
    if (t_borrowed)
        t_borrowed->forget(handle);
    return object;
}

bool HandleTable::is_permanent(const void* handle) const {
    std::lock_guard lock(m_mutex);
    uint32_t index;
    return decode(handle, index) && m_slots[index].permanent;
}

inline Object* HandleTable::find_borrowed(const void* handle, std::shared_ptr<Object>** shared) {
    BorrowedObjects* borrowed = t_borrowed;
    const BorrowedObjects::IndexEntry* entry = borrowed ? borrowed->find(handle) : nullptr;
    if (!entry || released(*entry->object))
        return nullptr;
    if (shared)
        *shared = &borrowed->objects[borrowed->index_places[BorrowedObjects::key(handle)]];
    return entry->object;
}

namespace {

// The lookup behind the borrowings when the thread has not borrowed the object lately. Out of
// line, so that the common case stays a handful of instructions.
[[gnu::noinline]] std::shared_ptr<Object> lookup_and_remember(const void* handle, ObjectKind kind) {
    BorrowedObjects* borrowed = t_borrowed ? t_borrowed : make_borrowed_objects();
    std::shared_ptr<Object> object = HandleTable::instance().lookup(handle, kind);
    // A thread that is ending relies on the table's own reference.
    if (object && borrowed)
        borrowed->remember(handle, object);
    return object;
}

} // namespace

Object* HandleTable::borrow_again(const void* handle, ObjectKind kind) {
    if (Object* object = find_borrowed(handle, nullptr))
        return object;
    return lookup_and_remember(handle, kind).get();
}

std::shared_ptr<Object> HandleTable::borrow_shared(const void* handle) {
    std::shared_ptr<Object>* shared = nullptr;
    if (find_borrowed(handle, &shared))
        return *shared;
    return lookup_and_remember(handle, kind_of(handle));
}

void* HandleTable::insert_borrowed(std::shared_ptr<Object> object) {
    BorrowedObjects* borrowed = t_borrowed ? t_borrowed : make_borrowed_objects();
    void* handle = insert(object);
    if (borrowed)
        borrowed->remember(handle, std::move(object));
    return handle;
}

} // namespace mullion

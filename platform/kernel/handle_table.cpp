#include "kernel/handle_table.h"

#include <array>
#include <atomic>

namespace mullion {

namespace {
// Layout of a handle value: bits 2..25 slot index + 1, bits 26..31 kind, bits 32..63 generation.
constexpr uint64_t index_shift = 2;
constexpr uint64_t index_mask = (1u << 24) - 1;
constexpr uint64_t kind_shift = 26;
constexpr uint64_t generation_shift = 32;

uint64_t encode(uint32_t index, ObjectKind kind, uint32_t generation) {
    return (uint64_t(index + 1) << index_shift) | (uint64_t(kind) << kind_shift) |
           (uint64_t(generation) << generation_shift);
}

// The objects a thread borrowed last; the entry to replace next goes round. The handles are
// kept apart from the rest, so that looking for one reads a single cache line.
struct BorrowedObjects {
    static constexpr unsigned size = HandleTable::borrowed_per_call;
    std::array<const void*, size> handles{};
    std::array<ObjectKind, size> kinds{};
    std::array<std::shared_ptr<Object>, size> objects;
    unsigned next = 0;
};

// This thread's borrowed objects, made on its first borrowing and released when it ends; the
// plain pointer is what every borrowing reads. (The platform library is loaded with the
// program, never later, so its thread-local storage can take the direct form.)
[[gnu::tls_model("initial-exec")]] thread_local BorrowedObjects* t_borrowed = nullptr;
[[gnu::tls_model("initial-exec")]] thread_local bool t_borrowing_ended = false;

struct BorrowedObjectsOwner {
    BorrowedObjects objects;
    ~BorrowedObjectsOwner() {
        t_borrowed = nullptr;
        t_borrowing_ended = true;
    }
};

// Null once the thread is ending.
BorrowedObjects* make_borrowed_objects() {
    if (t_borrowing_ended)
        return nullptr;
    thread_local BorrowedObjectsOwner owner;
    t_borrowed = &owner.objects;
    return t_borrowed;
}
} // namespace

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
    std::lock_guard lock(m_mutex);
    uint32_t index;
    if (!decode(handle, index) || m_slots[index].permanent)
        return nullptr;
    Slot& slot = m_slots[index];
    auto object = std::move(slot.object);
    slot.object.reset();
    ++slot.generation;
    m_free.push_back(index);
    std::atomic_ref(object->m_released).store(true, std::memory_order_release);
    return object;
}

bool HandleTable::is_permanent(const void* handle) const {
    std::lock_guard lock(m_mutex);
    uint32_t index;
    return decode(handle, index) && m_slots[index].permanent;
}

namespace {

// The lookup behind borrow() when the thread has not borrowed the object lately. Out of line,
// so that the common case stays a handful of instructions.
[[gnu::noinline]] Object* borrow_from_table(const void* handle, ObjectKind kind) {
    BorrowedObjects* borrowed = t_borrowed ? t_borrowed : make_borrowed_objects();
    std::shared_ptr<Object> object = HandleTable::instance().lookup(handle, kind);
    if (!object || !borrowed)
        return object.get(); // a thread that is ending relies on the table's own reference
    const unsigned at = borrowed->next;
    borrowed->next = (at + 1) % BorrowedObjects::size;
    borrowed->handles[at] = handle;
    borrowed->kinds[at] = kind;
    borrowed->objects[at] = std::move(object);
    return borrowed->objects[at].get();
}

} // namespace

Object* HandleTable::borrow(const void* handle, ObjectKind kind) {
    if (const BorrowedObjects* borrowed = t_borrowed)
        for (unsigned at = 0; at < BorrowedObjects::size; ++at)
            if (borrowed->handles[at] == handle && borrowed->kinds[at] == kind) {
                Object* object = borrowed->objects[at].get();
                if (object && !std::atomic_ref(object->m_released).load(std::memory_order_acquire))
                    return object;
            }
    return borrow_from_table(handle, kind);
}

} // namespace mullion

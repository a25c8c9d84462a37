// Temporary wrapper objects: FromHandle of a handle that no permanent wrapper owns returns an
// object kept in a per-thread map. The objects live until the thread's next idle time
// (CWinApp::OnIdle with count 1) or the end of the thread, so a pointer returned by FromHandle
// must not be kept beyond the handler that obtained it. Deleting a temporary object never
// destroys its handle.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace framework {

// Registers a function that empties one map of temporary objects of this thread.
void RegisterTemporaryMap(std::function<void()> clear);

// Deletes every temporary wrapper object of this thread.
void DeleteTemporaryObjects();

// One thread's temporary Wrappers, found by handle in an open-addressing table. A paint may
// meet hundreds of handles between two idle times (every bitmap it makes and frees), so the
// wrappers' storage and the table are kept from one idle time to the next and reused: once
// they have grown, finding or making a wrapper allocates nothing.
template <class Wrapper, auto Member, class Handle> class TemporaryMap {
public:
    TemporaryMap() {
        RegisterTemporaryMap([this] { Clear(); });
    }
    ~TemporaryMap() { Clear(); }
    TemporaryMap(const TemporaryMap&) = delete;
    TemporaryMap& operator=(const TemporaryMap&) = delete;

    Wrapper* FromHandle(Handle handle) {
        // At most half full, so that a search ends soon at an empty slot.
        if (2 * (m_nUsed + 1) > m_slots.size())
            Grow();
        Slot* pSlot = Find(handle);
        if (!pSlot->pWrapper) {
            pSlot->handle = handle;
            pSlot->pWrapper = MakeWrapper(handle);
            ++m_nUsed;
        }
        return pSlot->pWrapper;
    }

    // Deletes the wrappers (their handles stay) and empties the table.
    void Clear() {
        for (size_t i = 0; i < m_nUsed; ++i) {
            std::optional<Wrapper>& wrapper = m_wrappers[i];
            (*wrapper).*Member = nullptr;
            wrapper.reset();
        }
        if (m_nUsed)
            std::fill(m_slots.begin(), m_slots.end(), Slot{});
        m_nUsed = 0;
    }

private:
    struct Slot {
        Handle handle{};
        Wrapper* pWrapper = nullptr;
    };

    // Handle values differ mostly in their middle bits: mixed, then the top bits pick a slot.
    size_t HomeSlot(Handle handle) const {
        const uint64_t value = uint64_t(reinterpret_cast<uintptr_t>(handle));
        return size_t((value * 0x9E3779B97F4A7C15u) >> (64 - m_nSlotBits));
    }

    // The slot holding handle, or the empty slot where it belongs.
    Slot* Find(Handle handle) {
        const size_t nMask = m_slots.size() - 1;
        for (size_t i = HomeSlot(handle);; i = (i + 1) & nMask) {
            Slot& slot = m_slots[i];
            if (!slot.pWrapper || slot.handle == handle)
                return &slot;
        }
    }

    void Grow() {
        std::vector<Slot> old = std::move(m_slots);
        m_nSlotBits = m_nSlotBits ? m_nSlotBits + 1 : 6;
        m_slots.assign(size_t(1) << m_nSlotBits, Slot{});
        for (const Slot& slot : old)
            if (slot.pWrapper)
                *Find(slot.handle) = slot;
    }

    // The wrappers are made in order, so the first m_nUsed places are the live ones; a deque
    // never moves its elements, so the pointers handed out stay valid.
    Wrapper* MakeWrapper(Handle handle) {
        if (m_nUsed == m_wrappers.size())
            m_wrappers.emplace_back();
        std::optional<Wrapper>& wrapper = m_wrappers[m_nUsed];
        wrapper.emplace();
        (*wrapper).*Member = handle;
        return &*wrapper;
    }

    std::vector<Slot> m_slots;
    unsigned m_nSlotBits = 0;
    size_t m_nUsed = 0;
    std::deque<std::optional<Wrapper>> m_wrappers;
};

// The temporary Wrapper of handle; Member is the wrapper's handle member.
template <class Wrapper, auto Member, class Handle> Wrapper* TemporaryObject(Handle handle) {
    thread_local TemporaryMap<Wrapper, Member, Handle> map;
    return map.FromHandle(handle);
}

} // namespace framework

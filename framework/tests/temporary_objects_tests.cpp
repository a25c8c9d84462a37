// Temporary wrappers: one per handle until the thread's idle time, however many handles a
// paint meets, each holding its own handle; afterwards new ones.
#include "temporary_objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

struct CProbe {
    void* m_hProbe = nullptr;
};

CProbe* FromHandle(void* handle) {
    return framework::TemporaryObject<CProbe, &CProbe::m_hProbe>(handle);
}

// Handle values shaped as the platform makes them: a slot index in the low bits and a
// generation in the high ones, so that many share their low bits.
void* Handle(uint64_t index, uint64_t generation) {
    return reinterpret_cast<void*>((index + 1) << 2 | generation << 32);
}

} // namespace

TEST(TemporaryObjects, EachOfManyHandlesKeepsItsOwnWrapperUntilIdleTime) {
    framework::DeleteTemporaryObjects();
    std::vector<CProbe*> wrappers;
    std::set<CProbe*> distinct;
    for (uint64_t generation = 1; generation <= 40; ++generation) {
        for (uint64_t index = 0; index < 50; ++index) {
            void* handle = Handle(index, generation);
            CProbe* wrapper = FromHandle(handle);
            ASSERT_EQ(wrapper->m_hProbe, handle);
            wrappers.push_back(wrapper);
            distinct.insert(wrapper);
        }
    }
    EXPECT_EQ(distinct.size(), wrappers.size());
    size_t i = 0;
    for (uint64_t generation = 1; generation <= 40; ++generation)
        for (uint64_t index = 0; index < 50; ++index, ++i)
            EXPECT_EQ(FromHandle(Handle(index, generation)), wrappers[i]) << "handle " << i;

    framework::DeleteTemporaryObjects();
    void* handle = Handle(7, 3);
    EXPECT_EQ(FromHandle(handle)->m_hProbe, handle) << "a new wrapper after idle time";
    EXPECT_EQ(FromHandle(Handle(8, 3))->m_hProbe, Handle(8, 3));
    framework::DeleteTemporaryObjects();
}

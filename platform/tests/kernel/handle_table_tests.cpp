// The handle table: a handle names its object until freed and carries its kind; an object a
// thread borrowed stays alive after another thread frees its handle until the thread has
// borrowed enough others, so that no call loses an object it is using, while an object the
// thread frees itself goes at once.
#include "kernel/handle_table.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <thread>
#include <vector>

using mullion::HandleTable;
using mullion::ObjectKind;

namespace {

// An object that tells when it is destroyed, if given a flag (which must outlive it).
class Probe : public mullion::Object {
public:
    static constexpr ObjectKind object_kind = ObjectKind::Event;
    explicit Probe(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~Probe() override {
        if (m_destroyed)
            *m_destroyed = true;
    }
    ObjectKind kind() const override { return object_kind; }

private:
    bool* m_destroyed;
};

// Frees handles on another thread, as a program's second thread would.
void remove_elsewhere(const std::vector<void*>& handles) {
    std::thread([&] {
        for (void* handle : handles)
            HandleTable::instance().remove(handle);
    }).join();
}

// Borrows as many other objects as a thread keeps, each freed at once.
void borrow_others() {
    auto& table = HandleTable::instance();
    for (unsigned i = 0; i < HandleTable::borrowed_per_call; ++i) {
        void* handle = table.insert(std::make_shared<Probe>());
        EXPECT_NE(HandleTable::borrow<Probe>(handle), nullptr);
        table.remove(handle);
    }
}

} // namespace

TEST(HandleTable, AHandleCarriesItsKindAndStopsNamingItsObjectWhenFreed) {
    auto& table = HandleTable::instance();
    const auto object = std::make_shared<Probe>();
    void* handle = table.insert(object);
    EXPECT_EQ(HandleTable::kind_of(handle), ObjectKind::Event);
    EXPECT_EQ(HandleTable::borrow<Probe>(handle), object.get());
    EXPECT_EQ(HandleTable::borrow(handle, ObjectKind::Bitmap), nullptr) << "asked as another kind";
    EXPECT_EQ(HandleTable::borrow_shared(handle), object);

    table.remove(handle);
    EXPECT_EQ(HandleTable::borrow<Probe>(handle), nullptr);
    EXPECT_EQ(HandleTable::borrow_shared(handle), nullptr);
    void* other = table.insert(std::make_shared<Probe>());
    EXPECT_NE(other, handle) << "a freed handle value is not given out again";
    EXPECT_EQ(HandleTable::borrow<Probe>(handle), nullptr);
    table.remove(other);
}

TEST(HandleTable, BorrowedObjectsOutliveTheirFreedHandlesForAsManyBorrowingsAsACallMayMake) {
    auto& table = HandleTable::instance();
    std::array<bool, HandleTable::borrowed_per_call> destroyed{};
    std::vector<void*> handles;
    for (bool& flag : destroyed) {
        handles.push_back(table.insert(std::make_shared<Probe>(&flag)));
        ASSERT_NE(HandleTable::borrow<Probe>(handles.back()), nullptr);
    }
    // Another thread frees them while the call still uses them.
    remove_elsewhere(handles);
    for (unsigned i = 0; i < HandleTable::borrowed_per_call; ++i)
        EXPECT_FALSE(destroyed[i]) << "object " << i;

    borrow_others();
    for (unsigned i = 0; i < HandleTable::borrowed_per_call; ++i) {
        EXPECT_TRUE(destroyed[i]) << "object " << i;
        EXPECT_EQ(HandleTable::borrow<Probe>(handles[i]), nullptr) << "object " << i;
    }
}

TEST(HandleTable, ManyLiveObjectsAreEachBorrowedAsThemselves) {
    // More than a thread keeps, and more than fill a table of handles' low bits, so that
    // borrowings meet each other's entries.
    auto& table = HandleTable::instance();
    std::vector<std::shared_ptr<Probe>> objects;
    std::vector<void*> handles;
    for (int i = 0; i < 200; ++i) {
        objects.push_back(std::make_shared<Probe>());
        handles.push_back(table.insert(objects.back()));
    }
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < handles.size(); ++i)
            ASSERT_EQ(HandleTable::borrow<Probe>(handles[i]), objects[i].get()) << "object " << i;
    for (size_t i = handles.size(); i-- > 0;)
        ASSERT_EQ(HandleTable::borrow_shared(handles[i]), objects[i]) << "object " << i;
    for (void* handle : handles)
        table.remove(handle);
}

TEST(HandleTable, AnObjectInsertedForBorrowingIsKeptAsABorrowedOne) {
    auto& table = HandleTable::instance();
    bool destroyed = false;
    void* handle = table.insert_borrowed(std::make_shared<Probe>(&destroyed));
    ASSERT_NE(HandleTable::borrow<Probe>(handle), nullptr);
    remove_elsewhere({handle});
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(HandleTable::borrow<Probe>(handle), nullptr);
    borrow_others();
    EXPECT_TRUE(destroyed);
}

TEST(HandleTable, ASharedBorrowingKeepsTheObjectAfterTheThreadLetsItGo) {
    auto& table = HandleTable::instance();
    bool destroyed = false;
    void* handle = table.insert(std::make_shared<Probe>(&destroyed));
    std::shared_ptr<mullion::Object> kept = HandleTable::borrow_shared(handle);
    table.remove(handle);
    borrow_others();
    EXPECT_FALSE(destroyed);
    kept.reset();
    EXPECT_TRUE(destroyed);
}

TEST(HandleTable, AnObjectTheThreadFreesItselfGoesAtOnce) {
    auto& table = HandleTable::instance();
    bool destroyed = false, other_destroyed = false;
    void* handle = table.insert_borrowed(std::make_shared<Probe>(&destroyed));
    void* other = table.insert(std::make_shared<Probe>(&other_destroyed));
    ASSERT_NE(HandleTable::borrow<Probe>(handle), nullptr);
    ASSERT_NE(HandleTable::borrow<Probe>(other), nullptr);
    table.remove(handle);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(HandleTable::borrow<Probe>(handle), nullptr);
    EXPECT_NE(HandleTable::borrow<Probe>(other), nullptr) << "the thread's other borrowings stay";
    remove_elsewhere({other});
    EXPECT_FALSE(other_destroyed);
    borrow_others();
    EXPECT_TRUE(other_destroyed);
}

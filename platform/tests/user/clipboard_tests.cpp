// The clipboard and the global memory blocks that carry its data.
#include "tests/user/clipboard_test_support.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

using clipboard_test::clipboard_text;
using clipboard_test::text_block;

// GHND asks for a movable, zero-filled block, so GlobalSize reports the 10 bytes requested and the
// last byte reads as zero.
TEST(GlobalMemory, BlocksKeepTheirSizeAndCountLocks) {
    HGLOBAL block = GlobalAlloc(GHND, 10);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 10u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[9], 0);              // zero-initialised
    EXPECT_EQ(GlobalLock(block), bytes); // the bytes never move
    EXPECT_TRUE(GlobalUnlock(block));    // still locked once
    EXPECT_FALSE(GlobalUnlock(block));   // now unlocked
    EXPECT_EQ(GlobalFree(block), nullptr);
    // After GlobalFree succeeds by returning null, a size query on the same handle reports 0.
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFree(block), block); // a freed handle is refused
}

TEST(Clipboard, TextPutOnTheClipboardCanBeReadBackAndReplaced) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // EmptyClipboard drops every format, so CF_TEXT is absent until SetClipboardData puts it back.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    SetClipboardData(CF_TEXT, text_block("first"));
    ASSERT_TRUE(CloseClipboard());
    // Availability is queried after CloseClipboard, without the clipboard open.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(clipboard_text(), "first");

    ASSERT_TRUE(OpenClipboard(nullptr));
    // Emptying again in the second session means the read-back can only see the second text.
    EmptyClipboard();
    SetClipboardData(CF_TEXT, text_block("second"));
    CloseClipboard();
    EXPECT_EQ(clipboard_text(), "second");
}

TEST(Clipboard, OnlyTheThreadThatOpenedItMayUseIt) {
    // With the clipboard closed, closing fails and no CF_TEXT handle is returned.
    EXPECT_FALSE(CloseClipboard()); // not open
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    BOOL opened_elsewhere = TRUE;
    // Another thread's OpenClipboard fails while this thread holds the clipboard; the join makes
    // the flag's write happen before the check.
    std::thread([&] { opened_elsewhere = OpenClipboard(nullptr); }).join();
    EXPECT_FALSE(opened_elsewhere);
    EXPECT_TRUE(CloseClipboard());
}

} // namespace

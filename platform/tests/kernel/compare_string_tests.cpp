// CompareStringA: the order of a locale's language, case told apart only after the letters
// unless ignored, and refusals for unknown locales.
#include "windows.h"

#include <gtest/gtest.h>

namespace {

const LCID english_us = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
const LCID german = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_DEFAULT), SORT_DEFAULT);

int compare(LCID locale, DWORD flags, const char* a, const char* b) {
    return CompareStringA(locale, flags, a, -1, b, -1);
}

TEST(CompareString, OrdersAsTheLanguageDoes) {
    EXPECT_EQ(compare(english_us, 0, "apple", "banana"), CSTR_LESS_THAN);
    EXPECT_EQ(compare(english_us, 0, "apple", "Banana"), CSTR_LESS_THAN);
    EXPECT_EQ(compare(german, 0, "\xC3\xA4pfel", "Zitrone"), CSTR_LESS_THAN); // äpfel
    EXPECT_EQ(compare(english_us, 0, "_x", "1"), CSTR_LESS_THAN);
    EXPECT_EQ(compare(english_us, 0, "9", "a"), CSTR_LESS_THAN);
    // Case decides only between otherwise equal strings, and not at all when ignored.
    EXPECT_NE(compare(english_us, 0, "apple", "Apple"), CSTR_EQUAL);
    EXPECT_EQ(compare(english_us, NORM_IGNORECASE, "apple", "APPLE"), CSTR_EQUAL);
    EXPECT_EQ(compare(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "Zed", "zed"), CSTR_EQUAL);
    // Counted lengths stop inside the strings.
    EXPECT_EQ(CompareStringA(english_us, 0, "abcX", 3, "abcY", 3), CSTR_EQUAL);
}

TEST(CompareString, UnknownLocalesAndMissingStringsAreRefused) {
    SetLastError(0);
    EXPECT_EQ(compare(0xFFFF, 0, "a", "b"), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CompareStringA(english_us, 0, nullptr, -1, "b", -1), 0);
}

} // namespace

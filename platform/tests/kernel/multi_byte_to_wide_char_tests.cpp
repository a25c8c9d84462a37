// MultiByteToWideChar and WideCharToMultiByte with the UTF-8 ANSI code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Asks for the needed length with a null buffer and a size of 0, then converts into a string of
// exactly that length; a result of 0 means failure or empty input alike, and then the second call
// is skipped.
std::u16string to_wide(const std::string& text, DWORD flags = 0) {
    const int needed =
        MultiByteToWideChar(CP_ACP, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(needed), u'\0');
    if (needed > 0)
        MultiByteToWideChar(CP_ACP, flags, text.data(), static_cast<int>(text.size()), wide.data(),
                            needed);
    return wide;
}

TEST(MultiByteToWideChar, SizeQueryAndTerminatingZero) {
    // A length of -1 means the input ends at its zero byte, and the count includes the terminator:
    // h, one unit for the two-byte sequence, l, l, o and the zero make 6.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "h\xC3\xA9llo", -1, nullptr, 0), 6);
    WCHAR buffer[8];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "h\xC3\xA9llo", -1, buffer, 8), 6);
    EXPECT_EQ(std::u16string(buffer), u"h\u00E9llo");
    // An explicit length of 2 converts only a and b and adds no terminator.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 2, buffer, 8), 2);
}

TEST(MultiByteToWideChar, CharactersBeyondTheBasicPlaneBecomeSurrogatePairs) {
    // A four-byte sequence lies above the basic plane and needs a high and a low surrogate, while
    // a three-byte one fits in a single unit.
    EXPECT_EQ(to_wide("\xF0\x9F\x98\x80"), (std::u16string{0xD83D, 0xDE00}));
    EXPECT_EQ(to_wide("\xE2\x82\xAC"), u"\u20AC");
}

TEST(MultiByteToWideChar, IllFormedInputIsReplacedOrRefused) {
    // A lead byte whose continuation is missing becomes one U+FFFD, and the '(' after it is still
    // decoded as itself instead of being swallowed.
    EXPECT_EQ(to_wide("a\xC3("), (std::u16string{u'a', 0xFFFD, u'('}));
    // An overlong encoding is not decoded to the character it spells; each of its two bytes is
    // replaced on its own.
    EXPECT_EQ(to_wide("\xC0\xAF"), (std::u16string{0xFFFD, 0xFFFD}));                // overlong "/"
    // An encoded surrogate must not come through as a surrogate unit in the output.
    EXPECT_EQ(to_wide("\xED\xA0\x80").find(char16_t{0xD800}), std::u16string::npos); // a surrogate
    EXPECT_EQ(to_wide("\xF4\x90\x80\x80").find(char16_t{0xDBC0}), std::u16string::npos);

    WCHAR buffer[8];
    SetLastError(0);
    // With MB_ERR_INVALID_CHARS, an invalid byte makes the whole call return 0 instead of being
    // replaced.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, "a\xFF", 2, buffer, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(MultiByteToWideChar, ErrorsOfTheCall) {
    WCHAR buffer[2];
    SetLastError(0);
    // With -1, abc needs four units counting the terminator, more than the two the buffer holds.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, buffer, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // A zero input length is refused as a parameter error, not treated as empty input.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 0, buffer, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, 3, buffer, 2), 0);
    EXPECT_EQ(MultiByteToWideChar(37, 0, "abc", 3, buffer, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // An unknown flag bit gives ERROR_INVALID_FLAGS, a different code from the one for the bad
    // code page above.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0x4000, "abc", 3, buffer, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
}

TEST(WideCharToMultiByte, RoundTripsAndReportsSizes) {
    const std::u16string wide = u"Gr\u00FC\u00DFe \U0001F600";
    const int needed =
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    // Bytes per character: G and r one each, the two letters beyond ASCII two each, e and the
    // space one each, the supplementary character four, and the terminator one, 13 in all.
    EXPECT_EQ(needed, 2 + 2 + 2 + 1 + 1 + 4 + 1);
    std::string narrow(static_cast<size_t>(needed), '\0');
    EXPECT_EQ(
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, narrow.data(), needed, nullptr, nullptr),
        needed);
    // The 12 encoded bytes, followed by the terminator that the -1 length asked for.
    EXPECT_EQ(narrow, std::string("Gr\xC3\xBC\xC3\x9F"
                                  "e \xF0\x9F\x98\x80",
                                  12) +
                          '\0');
}

TEST(WideCharToMultiByte, LoneSurrogatesAreReplacedOrRefused) {
    const char16_t lone[] = {u'a', 0xD800, u'b'};
    char buffer[8] = {};
    // The lone 0xD800 is followed by b, not by a low surrogate, so it becomes the three-byte
    // U+FFFD: 1 + 3 + 1 = 5 bytes.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, 3, buffer, 8, nullptr, nullptr), 5);
    EXPECT_EQ(std::string(buffer, 5), "a\xEF\xBF\xBD"
                                      "b");
    SetLastError(0);
    EXPECT_EQ(
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, 3, buffer, 8, nullptr, nullptr),
        0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(WideCharToMultiByte, OnlyAHighSurrogateFollowedByALowOneMakesAPair) {
    // Converts with an explicit length, so no terminator is written, and builds the string from
    // the count returned; a failed call would give an empty string.
    const auto narrow = [](std::u16string wide) {
        char buffer[16] = {};
        const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), buffer,
                                               16, nullptr, nullptr);
        return std::string(buffer, size_t(length));
    };
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(narrow({0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF"); // U+10FFFF
    // A low surrogate before a high one makes two unpaired units, and each is replaced on its own.
    EXPECT_EQ(narrow({0xDE00, 0xD83D}), replacement + replacement);
    EXPECT_EQ(narrow({u'a', 0xD83D}), "a" + replacement);
    EXPECT_EQ(narrow({0xDE00, u'a'}), replacement + "a");
}

TEST(WideCharToMultiByte, DefaultCharactersDoNotApplyToUtf8) {
    char buffer[8];
    BOOL used = FALSE;
    SetLastError(0);
    // For UTF-8, the default character and the used-default flag must both be null; supplying
    // either one makes the call fail.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"x", 1, buffer, 8, "?", nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"x", 1, buffer, 8, nullptr, &used), 0);
}

} // namespace

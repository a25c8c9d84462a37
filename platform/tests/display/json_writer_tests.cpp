#include "display/json_writer.h"

#include <gtest/gtest.h>

namespace mullion {
namespace {

TEST(JsonQuote, EscapesQuotesAndBackslashes) {
    EXPECT_EQ(json_quote(R"(say "C:\dir")"), R"("say \"C:\\dir\"")");
}

TEST(JsonQuote, EscapesEveryControlCharacterAsUnicode) {
    EXPECT_EQ(json_quote("a\nb\tc\r\x01\x1f"), R"("a\u000ab\u0009c\u000d\u0001\u001f")");
    // The explicit length carries the NUL byte into the view; a plain literal would be read only
    // up to it.
    EXPECT_EQ(json_quote(std::string_view("\0", 1)), R"("\u0000")");
}

TEST(JsonQuote, KeepsValidUtf8) {
    // The escaping leaves 0x7f alone, so it passes through with the multi-byte characters.
    EXPECT_EQ(json_quote("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 ~\x7f"),
              "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 ~\x7f\"");
}

TEST(JsonQuote, ReplacesBytesThatAreNotUtf8) {
    // A stray continuation byte, a truncated sequence, an overlong encoding and a surrogate.
    EXPECT_EQ(json_quote("a\x80z"), R"("a\ufffdz")");
    EXPECT_EQ(json_quote("a\xE2\x82"), R"("a\ufffd\ufffd")");
    EXPECT_EQ(json_quote("\xC0\xAF"), R"("\ufffd\ufffd")");
    // An encoded surrogate is refused byte by byte, so three replacements follow.
    EXPECT_EQ(json_quote("\xED\xA0\x80"), R"("\ufffd\ufffd\ufffd")");
}

TEST(JsonWriter, NestsObjectsAndArraysWithCommasAndIndentation) {
    JsonWriter json;
    json.begin_object();
    json.key("name");
    json.value("x");
    json.key("rect");
    // Inline layout puts the elements on one line, separated by a comma and a blank.
    json.begin_array(JsonWriter::Layout::Inline);
    json.value(1);
    json.value(-2);
    json.end_array();
    json.key("flags");
    json.begin_array();
    json.value(true);
    json.value(false);
    json.null();
    json.end_array();
    json.key("empty");
    // An empty array prints as [] with no line break inside, even in the default multi-line
    // layout.
    json.begin_array();
    json.end_array();
    json.key("big");
    // 4294967295 exceeds the range of int, so the long long overload has to print it whole.
    json.value(4294967295LL);
    json.end_object();
    // The last member has no comma, and no newline follows the closing brace.
    EXPECT_EQ(json.text(), "{\n"
                           "  \"name\": \"x\",\n"
                           "  \"rect\": [1, -2],\n"
                           "  \"flags\": [\n"
                           "    true,\n"
                           "    false,\n"
                           "    null\n"
                           "  ],\n"
                           "  \"empty\": [],\n"
                           "  \"big\": 4294967295\n"
                           "}");
}

TEST(JsonWriter, KeysAreEscapedToo) {
    JsonWriter json;
    json.begin_object();
    json.key("a\"b");
    json.value(0);
    json.end_object();
    // The key's quote comes out as backslash-quote, just as a value's would.
    EXPECT_EQ(json.text(), "{\n  \"a\\\"b\": 0\n}");
}

} // namespace
} // namespace mullion

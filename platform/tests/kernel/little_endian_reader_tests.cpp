// The bounded little-endian reader shared by the platform's parsers of outside bytes.
#include "kernel/little_endian_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace mullion {
namespace {

TEST(LittleEndianReader, FieldsAreReadLeastSignificantByteFirst) {
    const std::vector<uint8_t> bytes = {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0x5A, 0x01,
                                        0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    LittleEndianReader reader(bytes);
    // 0x34 then 0x12 reads as 0x1234, because the first byte is the low one; the reads take 2, 4,
    // 1 and 8 bytes, 15 in all, which is why the offset ends at bytes.size().
    EXPECT_EQ(reader.word(), 0x1234);
    EXPECT_EQ(reader.dword(), 0x9ABC5678u);
    EXPECT_EQ(reader.byte(), 0x5A);
    EXPECT_EQ(reader.qword(), 0xEFCDAB8967452301ull);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.offset(), bytes.size());
}

TEST(LittleEndianReader, TheFirstOverrunFailsEveryLaterRead) {
    const std::vector<uint8_t> bytes = {1, 2, 3};
    LittleEndianReader reader(bytes);
    // A dword needs four bytes and only three are there, so the read returns 0 and leaves the
    // offset at 0.
    EXPECT_EQ(reader.dword(), 0u);
    EXPECT_FALSE(reader.ok());
    // Three bytes are still there, but a failed reader yields nothing more.
    EXPECT_EQ(reader.byte(), 0);
    EXPECT_EQ(reader.word(), 0);
    EXPECT_TRUE(reader.take(1).empty());
    EXPECT_EQ(reader.offset(), 0u);
    EXPECT_FALSE(reader.ok());

    LittleEndianReader skipped(bytes);
    // Skipping four bytes out of three fails the reader as well, and the byte read after it yields
    // 0.
    skipped.skip(4);
    EXPECT_EQ(skipped.byte(), 0);
    EXPECT_FALSE(skipped.ok());

    LittleEndianReader aligned(bytes);
    aligned.byte();
    // From offset 1, aligning to 4 would move to offset 4, past the three bytes, so the reader
    // fails instead of stopping at the end.
    aligned.align(4);
    EXPECT_FALSE(aligned.ok());

    // A second constructor argument above the byte count fails the reader from the start; one
    // equal to it does not.
    EXPECT_FALSE(LittleEndianReader(bytes, 4).ok());
    EXPECT_TRUE(LittleEndianReader(bytes, 3).ok());
}

TEST(LittleEndianReader, AlignmentAndSpansStayInsideTheBytes) {
    const std::vector<uint8_t> bytes = {9, 0, 0, 0, 7, 8};
    LittleEndianReader reader(bytes);
    reader.byte();
    // Offset 1 rounds up to 4, and an offset already on a multiple of 4 does not move.
    reader.align(4);
    EXPECT_EQ(reader.offset(), 4u);
    reader.align(4);
    EXPECT_EQ(reader.offset(), 4u);
    // take(2) returns the bytes at offsets 4 and 5 and ends exactly at the end, so the reader
    // stays ok.
    const auto rest = reader.take(2);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[1], 8);
    EXPECT_TRUE(reader.ok());
}

TEST(LittleEndianReader, Utf16StringsEndAtAZeroUnitThatMustBeThere) {
    const std::vector<uint8_t> terminated = {'H', 0, 0x3C, 0xD8, 0, 0, 'x', 0};
    LittleEndianReader reader(terminated);
    // Units are read until a zero unit, which is consumed but not returned: offset 6 is two units
    // plus the terminator, and 0xD83C comes back unpaired, as it stands.
    EXPECT_EQ(reader.utf16_string(), (std::u16string{u'H', 0xD83C}));
    EXPECT_EQ(reader.offset(), 6u);
    EXPECT_EQ(reader.word(), u'x');

    const std::vector<uint8_t> unterminated = {'H', 0, 'i', 0, 0};
    LittleEndianReader cut(unterminated);
    // The last lone zero byte is only half a unit, so no terminator is found, the result is empty
    // and the reader fails.
    EXPECT_EQ(cut.utf16_string(), u"");
    EXPECT_FALSE(cut.ok());
}

} // namespace
} // namespace mullion

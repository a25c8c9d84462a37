// rop3_rows, the block form of the raster operations that converts each source pixel in the
// same pass, against the reference span function applied to sources converted here by the
// documented rules: every operation, every conversion, seeded random widths (vector tails
// included), row counts, strides (rows end to end or apart) and pixels.
#include "gdi/raster_operation.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using mullion::SourceConversion;

// A monochrome pixel becomes the text colour (`zero`) when clear and the background colour
// (`one`) when set; a colour pixel becomes white exactly when it is the background colour.
uint32_t converted(const SourceConversion& conversion, uint32_t s) {
    switch (conversion.kind) {
    case SourceConversion::Kind::FromMonochrome:
        return s != 0 ? conversion.one : conversion.zero;
    case SourceConversion::Kind::ToMonochrome:
        return s == conversion.one ? 0xFFFFFFu : 0u;
    default:
        return s;
    }
}

// Source pixels of the kind each conversion meets: black and white with an odd colour for a
// monochrome source; colours with many equal to the background colour for a colour source.
uint32_t random_source(const SourceConversion& conversion, std::mt19937& random) {
    switch (conversion.kind) {
    case SourceConversion::Kind::FromMonochrome:
        return random() % 8 == 0 ? uint32_t(random() & 0xFFFFFF) : random() & 1 ? 0xFFFFFFu : 0u;
    case SourceConversion::Kind::ToMonochrome:
        return random() % 3 == 0 ? conversion.one : uint32_t(random() & 0xFFFFFF);
    default:
        return uint32_t(random() & 0xFFFFFF);
    }
}

} // namespace

TEST(RasterRows, EveryOperationAndConversionMatchesTheReferenceSpan) {
    std::mt19937 random(20261213);
    for (int index = 0; index < 256; ++index) {
        for (auto kind : {SourceConversion::Kind::None, SourceConversion::Kind::FromMonochrome,
                          SourceConversion::Kind::ToMonochrome}) {
            const SourceConversion conversion{kind, uint32_t(random() & 0xFFFFFF),
                                              uint32_t(random() & 0xFFFFFF)};
            const uint32_t pattern = uint32_t(random() & 0xFFFFFF);
            const int count = 1 + int(random() % 70), rows = 1 + int(random() % 4);
            // Half the blocks have rows end to end on both sides, as in two bitmaps of one width.
            const bool end_to_end = random() % 2 == 0;
            const int source_stride = count + (end_to_end ? 0 : int(random() % 5));
            const int destination_stride = count + (end_to_end ? 0 : int(random() % 5));
            std::vector<uint32_t> source(size_t(source_stride * rows));
            std::vector<uint32_t> destination(size_t(destination_stride * rows));
            for (uint32_t& s : source)
                s = random_source(conversion, random);
            for (uint32_t& d : destination)
                d = uint32_t(random() & 0xFFFFFF);

            std::vector<uint32_t> expected = destination;
            for (int y = 0; y < rows; ++y) {
                std::vector<uint32_t> row(static_cast<size_t>(count));
                for (int x = 0; x < count; ++x)
                    row[size_t(x)] = converted(conversion, source[size_t(y * source_stride + x)]);
                mullion::rop3_span_reference(uint8_t(index), nullptr, pattern, row.data(),
                                             expected.data() + y * destination_stride, count);
            }
            mullion::rop3_rows(uint8_t(index), pattern,
                               mullion::ConstPixelRows{source.data(), source_stride}, conversion,
                               mullion::PixelRows{destination.data(), destination_stride}, count,
                               rows);
            // The pixels between rows (past `count`) are outside the block and stay as they were.
            ASSERT_EQ(destination, expected)
                << "operation 0x" << std::hex << index << ", conversion " << int(kind) << std::dec
                << ", " << rows << " rows of " << count;
        }
    }
}

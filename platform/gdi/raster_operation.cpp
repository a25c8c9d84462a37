#include "gdi/raster_operation.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace mullion {

namespace {

// The operations with a source whose fused form is written out, each combining a converted
// source pixel with a destination pixel exactly as rop3_span's fast path does.
enum class SourceOperation { Copy, And, Invert, Paint, AndNot };

template <SourceOperation operation>
[[gnu::always_inline]] inline uint32_t combine(uint32_t source, uint32_t destination) {
    switch (operation) {
    case SourceOperation::Copy:
        return source;
    case SourceOperation::And:
        return destination & source;
    case SourceOperation::Invert:
        return destination ^ source;
    case SourceOperation::Paint:
        return destination | source;
    case SourceOperation::AndNot:
        return destination & ~source & 0xFFFFFF;
    }
    return destination;
}

// One pass over a block with the conversion and the operation inside the loop, which the
// compiler turns into vector instructions (source and destination never overlap here).
template <SourceOperation operation, class Convert>
[[gnu::always_inline]] inline void fused_rows(ConstPixelRows s, PixelRows d, int count, int rows,
                                              Convert convert) {
    for (int y = 0; y < rows; ++y) {
        const uint32_t* __restrict from = s.first + y * s.stride;
        uint32_t* __restrict to = d.first + y * d.stride;
        for (int i = 0; i < count; ++i)
            to[i] = combine<operation>(convert(from[i]), to[i]);
    }
}

template <SourceOperation operation>
[[gnu::always_inline]] inline void fused_rows(ConstPixelRows s, const SourceConversion& conversion,
                                              PixelRows d, int count, int rows) {
    // The conversion's values are copied into locals, which the compiler keeps in registers.
    const uint32_t zero = conversion.zero, one = conversion.one;
    switch (conversion.kind) {
    case SourceConversion::Kind::None:
        if (operation == SourceOperation::Copy) {
            for (int y = 0; y < rows; ++y)
                std::memcpy(d.first + y * d.stride, s.first + y * s.stride,
                            size_t(count) * sizeof(uint32_t));
            return;
        }
        fused_rows<operation>(s, d, count, rows, [](uint32_t v) { return v; });
        return;
    case SourceConversion::Kind::FromMonochrome:
        fused_rows<operation>(s, d, count, rows, [=](uint32_t v) { return v ? one : zero; });
        return;
    case SourceConversion::Kind::ToMonochrome:
        fused_rows<operation>(s, d, count, rows,
                              [=](uint32_t v) { return v == one ? 0xFFFFFFu : 0u; });
        return;
    }
}

// Any other operation: the source converted a piece at a time into a buffer on the stack,
// then the span function.
void converted_rows(uint8_t index, uint32_t pattern_pixel, ConstPixelRows s,
                    const SourceConversion& conversion, PixelRows d, int count, int rows) {
    constexpr int piece = 256;
    uint32_t converted[piece];
    for (int y = 0; y < rows; ++y) {
        const uint32_t* from = s.first + y * s.stride;
        uint32_t* to = d.first + y * d.stride;
        if (conversion.kind == SourceConversion::Kind::None) {
            rop3_span(index, nullptr, pattern_pixel, from, to, count);
            continue;
        }
        for (int done = 0; done < count; done += piece) {
            const int n = std::min(piece, count - done);
            for (int i = 0; i < n; ++i)
                converted[i] = conversion(from[done + i]);
            rop3_span(index, nullptr, pattern_pixel, converted, to + done, n);
        }
    }
}

} // namespace

// On x86-64, compiled also for the wider vector units, one chosen when the program loads by
// what the processor has: the baseline target there only has 128-bit vectors.
#if defined(__x86_64__)
#define WIDER_VECTOR_CLONES [[gnu::target_clones("avx512f", "avx2", "default")]]
#else
#define WIDER_VECTOR_CLONES
#endif

WIDER_VECTOR_CLONES void rop3_rows(uint8_t index, uint32_t pattern_pixel, ConstPixelRows s,
                                   const SourceConversion& conversion, PixelRows d, int count,
                                   int rows) {
    // Whole rows of two surfaces of one width lie end to end: one long row instead, which
    // spends the loop's set-up once rather than once a row.
    if (s.stride == count && d.stride == count && int64_t(count) * rows <= INT_MAX) {
        count *= rows;
        rows = 1;
    }
    switch (index) {
    case 0xCC: // SRCCOPY
        fused_rows<SourceOperation::Copy>(s, conversion, d, count, rows);
        return;
    case 0x88: // SRCAND
        fused_rows<SourceOperation::And>(s, conversion, d, count, rows);
        return;
    case 0x66: // SRCINVERT
        fused_rows<SourceOperation::Invert>(s, conversion, d, count, rows);
        return;
    case 0xEE: // SRCPAINT
        fused_rows<SourceOperation::Paint>(s, conversion, d, count, rows);
        return;
    case 0x22: // destination AND NOT source
        fused_rows<SourceOperation::AndNot>(s, conversion, d, count, rows);
        return;
    default:
        converted_rows(index, pattern_pixel, s, conversion, d, count, rows);
        return;
    }
}

void rop3_span(uint8_t index, const uint32_t* p, uint32_t pattern_pixel, const uint32_t* s,
               uint32_t* d, int count) {
    switch (index) {
    case 0xCC: // SRCCOPY
        if (s) {
            std::memmove(d, s, size_t(count) * sizeof(uint32_t));
            return;
        }
        break;
    case 0xF0: // PATCOPY
        if (p)
            std::memcpy(d, p, size_t(count) * sizeof(uint32_t));
        else
            std::fill(d, d + count, pattern_pixel);
        return;
    case 0x00: // BLACKNESS
        std::fill(d, d + count, 0u);
        return;
    case 0xFF: // WHITENESS
        std::fill(d, d + count, 0xFFFFFFu);
        return;
    case 0x55: // DSTINVERT
        for (int i = 0; i < count; ++i)
            d[i] ^= 0xFFFFFF;
        return;
    case 0x5A: // PATINVERT
        for (int i = 0; i < count; ++i)
            d[i] ^= p ? p[i] : pattern_pixel;
        return;
    case 0x66: // SRCINVERT
        if (s) {
            for (int i = 0; i < count; ++i)
                d[i] ^= s[i];
            return;
        }
        break;
    case 0x88: // SRCAND
        if (s) {
            for (int i = 0; i < count; ++i)
                d[i] &= s[i];
            return;
        }
        break;
    case 0xEE: // SRCPAINT
        if (s) {
            for (int i = 0; i < count; ++i)
                d[i] |= s[i];
            return;
        }
        break;
    case 0x22: // destination AND NOT source (the cut-out of a transparent image)
        if (s) {
            for (int i = 0; i < count; ++i)
                d[i] &= ~s[i] & 0xFFFFFF;
            return;
        }
        break;
    default:
        break;
    }
    rop3_span_reference(index, p, pattern_pixel, s, d, count);
}

void rop3_span_reference(uint8_t index, const uint32_t* p, uint32_t pattern_pixel,
                         const uint32_t* s, uint32_t* d, int count) {
    for (int i = 0; i < count; ++i)
        d[i] = rop3_pixel(index, p ? p[i] : pattern_pixel, s ? s[i] : 0, d[i]);
}

} // namespace mullion

/*
 * Bounds-checked little-endian reads over a span. Every read goes through require(), which fails
 * the reader for good, so each accessor returns zero or empty and leaves the offset alone from
 * then on.
 */
#include "kernel/little_endian_reader.h"

namespace mullion {

LittleEndianReader::LittleEndianReader(std::span<const uint8_t> bytes, size_t offset)
    : m_bytes(bytes), m_offset(offset <= bytes.size() ? offset : bytes.size()),
      m_ok(offset <= bytes.size()) {}

bool LittleEndianReader::require(size_t count) {
    // The subtraction cannot wrap: the constructor clamps m_offset to the size, and it only
    // advances after a passing check.
    if (m_ok && m_bytes.size() - m_offset < count)
        m_ok = false;
    return m_ok;
}

uint64_t LittleEndianReader::little_endian(size_t count) {
    if (!require(count))
        return 0;
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value |= uint64_t(m_bytes[m_offset + i]) << (8 * i);
    m_offset += count;
    return value;
}

uint8_t LittleEndianReader::byte() {
    return uint8_t(little_endian(1));
}

uint16_t LittleEndianReader::word() {
    return uint16_t(little_endian(2));
}

uint32_t LittleEndianReader::dword() {
    return uint32_t(little_endian(4));
}

uint64_t LittleEndianReader::qword() {
    return little_endian(8);
}

std::span<const uint8_t> LittleEndianReader::take(size_t count) {
    if (!require(count))
        return {};
    const std::span<const uint8_t> part = m_bytes.subspan(m_offset, count);
    m_offset += count;
    return part;
}

void LittleEndianReader::skip(size_t count) {
    if (require(count))
        m_offset += count;
}

void LittleEndianReader::align(size_t alignment) {
    // With offset 6 and alignment 4 the misalignment is 2, so skip(2) moves to 8. An offset that
    // is already aligned skips nothing.
    const size_t misalignment = m_offset % alignment;
    if (misalignment)
        skip(alignment - misalignment);
}

std::u16string LittleEndianReader::utf16_string() {
    std::u16string text;
    for (char16_t unit = char16_t(word()); m_ok && unit != 0; unit = char16_t(word()))
        text.push_back(unit);
    // A string cut off before its zero unit yields empty text, not the part that was read.
    return m_ok ? text : std::u16string();
}

} // namespace mullion

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace mullion {

// Reads the little-endian fields of a file format or an in-memory structure without ever
// stepping outside its bytes. The first read that would run past the end fails the reader for
// good: that read and every later one yield zero (an empty span or string), so a parser can
// read a whole record and check ok() once instead of after every field.
class LittleEndianReader {
public:
    // Starts at `offset`; an offset past the end fails the reader at once.
    explicit LittleEndianReader(std::span<const uint8_t> bytes, size_t offset = 0);

    bool ok() const { return m_ok; }
    size_t offset() const { return m_offset; }

    uint8_t byte();
    uint16_t word();
    uint32_t dword();
    uint64_t qword();
    // The next `count` bytes, in place.
    std::span<const uint8_t> take(size_t count);
    void skip(size_t count);
    // Skips to the next multiple of `alignment` counted from the start of the bytes.
    void align(size_t alignment);
    // UTF-16 units up to a zero unit, which is consumed and not returned. Running out of bytes
    // before the zero fails the reader.
    std::u16string utf16_string();

private:
    bool require(size_t count);
    uint64_t little_endian(size_t count);

    std::span<const uint8_t> m_bytes;
    size_t m_offset;
    bool m_ok = true;
};

} // namespace mullion

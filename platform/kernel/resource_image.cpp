/*
 * Parses a 32-bit .res image into a list of entries and finds a resource in it by type and name. A
 * ResourceId comes either from an API argument (from_argument) or from a UTF-16 header field
 * (read, read_optional), and matches compares two of them. parse walks the headers in order,
 * keeping spans into the caller's bytes rather than copies, and find returns the first entry whose
 * type and name both match.
 */
#include "kernel/resource_image.h"

#include "kernel/little_endian_reader.h"
#include "kernel/utf16_text.h"

#include <cstdlib>

namespace mullion {

namespace {

char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

ResourceId ResourceId::from_argument(LPCSTR argument) {
    if (IS_INTRESOURCE(argument))
        return from_ordinal(uint16_t(reinterpret_cast<uintptr_t>(argument)));
    // For "#12" this gives ordinal 12; "#", "#12x" or "#70000" fail the check below and stay
    // names, spelled as written.
    if (argument[0] == '#') {
        char* end = nullptr;
        const unsigned long value = std::strtoul(argument + 1, &end, 10);
        if (end != argument + 1 && *end == '\0' && value <= 0xFFFF)
            return from_ordinal(uint16_t(value));
    }
    return from_name(argument);
}

std::optional<ResourceId> ResourceId::read_optional(LittleEndianReader& reader) {
    const uint16_t first = reader.word();
    if (first == 0)
        return std::nullopt;
    if (first == 0xFFFF)
        return from_ordinal(reader.word());
    // The first word was already consumed to tell the forms apart, so it is put back in front of
    // the rest of the string.
    const std::u16string text = char16_t(first) + reader.utf16_string();
    return from_name(utf16_to_utf8(text).text);
}

std::string read_resource_string(LittleEndianReader& reader) {
    return utf16_to_utf8(reader.utf16_string()).text;
}

ResourceId ResourceId::read(LittleEndianReader& reader) {
    return read_optional(reader).value_or(from_name(""));
}

bool ResourceId::matches(const ResourceId& other) const {
    // An ordinal never matches a name, even a name like "#5"; two ordinals compare by value.
    if (by_ordinal || other.by_ordinal)
        return by_ordinal == other.by_ordinal && ordinal == other.ordinal;
    if (name.size() != other.name.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (ascii_upper(name[i]) != ascii_upper(other.name[i]))
            return false;
    return true;
}

std::optional<ResourceImage> ResourceImage::parse(std::span<const uint8_t> bytes,
                                                  std::string* error) {
    auto fail = [&](size_t offset, const char* why) -> std::optional<ResourceImage> {
        if (error)
            *error = std::string(why) + " at offset " + std::to_string(offset);
        return std::nullopt;
    };
    // The fixed part after the type and name: DataVersion, MemoryFlags, LanguageId, Version,
    // Characteristics.
    constexpr size_t trailer_size = 16;

    ResourceImage image;
    size_t offset = 0;
    // Fewer than 8 bytes left cannot hold the two size fields, so the loop ends and the
    // zero-padding check below judges the rest.
    while (bytes.size() - offset >= 8) {
        LittleEndianReader sizes(bytes, offset);
        const uint64_t data_size = sizes.dword();
        const uint64_t header_size = sizes.dword();
        // 8 + 4 + 4 + 16 = 32 is the smallest header: both sizes, a 4-byte ordinal type and name,
        // and the trailer. Comparing against the remaining bytes avoids an overflowing sum.
        if (header_size < 8 + 4 + 4 + trailer_size || header_size > bytes.size() - offset)
            return fail(offset, "resource header size out of range");
        if (data_size > bytes.size() - offset - header_size)
            return fail(offset, "resource data runs past the end of the image");

        // Every header starts DWORD-aligned, so aligning from the image's start aligns from it.
        LittleEndianReader header(bytes.first(offset + header_size), offset + 8);
        ResourceEntry entry;
        entry.type = ResourceId::read(header);
        entry.name = ResourceId::read(header);
        header.align(4);
        header.skip(4); // DataVersion
        entry.memory_flags = header.word();
        entry.language = header.word();
        if (!header.ok())
            return fail(offset, "resource header truncated");

        entry.data = bytes.subspan(offset + header_size, data_size);
        // The image begins with an empty entry (type 0) that only marks the format.
        if (!(entry.type.by_ordinal && entry.type.ordinal == 0))
            image.m_entries.push_back(std::move(entry));

        // Rounds up to a DWORD boundary: offset 0, header 32, data 5 gives 37, then 40. Clamping
        // keeps bytes.size() - offset from wrapping in the loop test.
        const uint64_t next = (offset + header_size + data_size + 3) & ~uint64_t(3);
        offset = next < bytes.size() ? size_t(next) : bytes.size();
    }
    // Only zero bytes may follow the last entry.
    for (; offset < bytes.size(); ++offset)
        if (bytes[offset] != 0)
            return fail(offset, "trailing bytes after the last resource");
    return image;
}

// Entries are searched in image order, so with several languages the earliest in the file wins.
const ResourceEntry* ResourceImage::find(const ResourceId& type, const ResourceId& name) const {
    for (const ResourceEntry& entry : m_entries)
        if (entry.type.matches(type) && entry.name.matches(name))
            return &entry;
    return nullptr;
}

} // namespace mullion

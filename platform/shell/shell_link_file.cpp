/*
 * Converts a ShellLinkFile to the shell link binary layout and parses such bytes back into one.
 * encode writes a fixed header through ByteWriter, then an optional LinkInfo block built by
 * write_link_info, then counted UTF-16 string data for each non-empty text field, then an empty
 * extra-data terminator. decode reads the same layout with LittleEndianReader and passes the
 * LinkInfo bytes to read_link_info to rebuild the target path. It then reads the string data in
 * the order the flags require. A length, offset or signature that does not fit makes decode return
 * nothing rather than a partial link.
 */
#include "shell/shell_link_file.h"

#include "kernel/little_endian_reader.h"
#include "kernel/utf16_text.h"

#include <algorithm>
#include <array>

namespace mullion {

namespace {

// First dword of every encoded link; decode rejects input whose first dword differs.
constexpr uint32_t header_size = 0x4C;
// Compared byte for byte against the 16 bytes after the header size; any mismatch makes decode
// fail.
constexpr std::array<uint8_t, 16> shell_link_class_id = {
    0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// Bits of the header's flags dword. encode always sets is_unicode and sets the others only for
// non-empty fields. It never sets has_link_target_id_list or has_relative_path; decode handles
// those by skipping the ID list and by reading, then dropping, the relative path.
enum LinkFlag : uint32_t {
    has_link_target_id_list = 0x01,
    has_link_info = 0x02,
    has_name = 0x04,
    has_relative_path = 0x08,
    has_working_dir = 0x10,
    has_arguments = 0x20,
    has_icon_location = 0x40,
    is_unicode = 0x80,
};

// Bits of the LinkInfo flags dword; write_link_info sets exactly one of them, and read_link_info
// tests the local one first.
enum LinkInfoFlag : uint32_t {
    volume_id_and_local_base_path = 0x1,
    common_network_relative_link_and_path_suffix = 0x2,
};

// The longer header adds the two Unicode offsets at bytes 28 and 32, which are written only for
// local non-ASCII targets.
constexpr uint32_t link_info_header_size = 0x1C;
constexpr uint32_t link_info_header_size_with_unicode = 0x24;
// Fixed parts of the VolumeID and CommonNetworkRelativeLink records; each is also the offset,
// inside its record, of the string that follows.
constexpr uint32_t volume_id_header_size = 0x10;
constexpr uint32_t network_link_header_size = 0x14;

// Growable little-endian byte buffer; because it only appends, an offset taken from size() keeps
// pointing at the same byte.
class ByteWriter {
public:
    void u16(uint16_t value) { put(value, 2); }
    void u32(uint32_t value) { put(value, 4); }
    void u64(uint64_t value) { put(value, 8); }
    void bytes(std::span<const uint8_t> data) {
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    }
    void c_string(const std::string& text) {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        m_bytes.push_back(0);
    }
    void c_string16(const std::u16string& text) {
        for (char16_t unit : text)
            u16(unit);
        u16(0);
    }
    size_t size() const { return m_bytes.size(); }
    void patch_u32(size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            m_bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
    // Moves the buffer out, so the writer is meant to be dropped afterwards.
    std::vector<uint8_t> take() { return std::move(m_bytes); }

private:
    // Emits the low count bytes lowest first, so u16(0x1234) appends 0x34 then 0x12.
    void put(uint64_t value, int count) {
        uint8_t little_endian[8];
        for (int i = 0; i < count; ++i)
            little_endian[i] = static_cast<uint8_t>(value >> (8 * i));
        m_bytes.insert(m_bytes.end(), little_endian, little_endian + count);
    }
    std::vector<uint8_t> m_bytes;
};

// One dword at an absolute offset of the span, read little-endian.
uint32_t read_u32_at(std::span<const uint8_t> bytes, size_t offset) {
    return LittleEndianReader(bytes, offset).dword();
}

// Text in the ANSI code page as the system reads it: ill-formed sequences become U+FFFD, so
// that the text is the same when written again (as UTF-16 or in the code page).
std::string from_code_page(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return utf16_to_utf8(utf8_to_utf16(text).text).text;
}

// A zero-terminated string inside the span, from offset; nothing if it runs off the end.
std::optional<std::string> c_string_at(std::span<const uint8_t> bytes, size_t offset) {
    // Offsets come straight from the file, so one at or past the end is rejected before an
    // iterator is formed.
    if (offset >= bytes.size())
        return std::nullopt;
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto end = std::find(begin, bytes.end(), uint8_t{0});
    // A string with no terminator before the span ends is a failure, not a string running to the
    // end.
    if (end == bytes.end())
        return std::nullopt;
    return from_code_page(std::span(begin, end));
}

std::optional<std::string> c_string16_at(std::span<const uint8_t> bytes, size_t offset) {
    LittleEndianReader reader(bytes, offset);
    const std::u16string text = reader.utf16_string();
    // A string that runs off the span fails the reader instead of yielding a truncated value.
    if (!reader.ok())
        return std::nullopt;
    return utf16_to_utf8(text).text;
}

bool is_ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

// Requires at least one character after the two leading backslashes, so a bare double backslash
// counts as local.
bool is_network_path(const std::string& path) {
    return path.size() > 2 && path[0] == '\\' && path[1] == '\\';
}

// "\\server\share\rest" splits into the share "\\server\share" and the suffix "rest".
void split_network_path(const std::string& path, std::string& share, std::string& suffix) {
    // With too few separators the rest goes into share: for \\srv\pub, server_end is 5 and
    // share_end is npos, so share is the whole path and suffix is empty.
    const size_t server_end = path.find('\\', 2);
    const size_t share_end =
        server_end == std::string::npos ? std::string::npos : path.find('\\', server_end + 1);
    share = path.substr(0, share_end);
    suffix = share_end == std::string::npos ? std::string() : path.substr(share_end + 1);
}

// Writes a header of offsets, then either a VolumeID with the target as local base path or a
// CommonNetworkRelativeLink with the share as net name, then the suffix string or strings.
void write_link_info(ByteWriter& out, const ShellLinkFile& link) {
    const bool network = is_network_path(link.target_path);
    // Network paths always get the short header, even when they are not ASCII.
    const bool unicode = !network && !is_ascii(link.target_path);
    const uint32_t info_header =
        unicode ? link_info_header_size_with_unicode : link_info_header_size;
    ByteWriter body; // everything after the LinkInfo header, offsets relative to its start
    // An offset left at zero marks its record or string as absent.
    uint32_t volume_offset = 0, local_offset = 0, network_offset = 0, suffix_offset = 0;
    uint32_t local_unicode_offset = 0, suffix_unicode_offset = 0;
    if (network) {
        std::string share, suffix;
        split_network_path(link.target_path, share, suffix);
        network_offset = info_header;
        // Record size counts the fixed fields plus the share and its terminator; the net name
        // offset written two dwords later points just past those fixed fields.
        body.u32(network_link_header_size + static_cast<uint32_t>(share.size()) + 1);
        body.u32(0); // no device name, no provider type
        body.u32(network_link_header_size);
        body.u32(0);
        body.u32(0);
        body.c_string(share);
        suffix_offset = info_header + static_cast<uint32_t>(body.size());
        body.c_string(suffix);
    } else {
        volume_offset = info_header;
        // VolumeID size is its fixed fields plus the one-byte empty label, whose offset equals the
        // fixed size.
        body.u32(volume_id_header_size + 1);
        body.u32(link.drive_type);
        body.u32(link.drive_serial_number);
        body.u32(volume_id_header_size);
        body.c_string(""); // no volume label
        // Each offset is taken before its write, adding info_header because body starts right
        // after the header. For local path C:\a, the VolumeID starts at 28 and takes 17 bytes, so
        // local_offset is 45; the path and its terminator take 5 bytes, so suffix_offset is 50 and
        // the total size is 51.
        local_offset = info_header + static_cast<uint32_t>(body.size());
        body.c_string(link.target_path);
        suffix_offset = info_header + static_cast<uint32_t>(body.size());
        body.c_string("");
        if (unicode) {
            local_unicode_offset = info_header + static_cast<uint32_t>(body.size());
            body.c_string16(utf8_to_utf16(link.target_path).text);
            suffix_unicode_offset = info_header + static_cast<uint32_t>(body.size());
            body.c_string16(u"");
        }
    }
    const std::vector<uint8_t> body_bytes = body.take();
    // Total LinkInfo size, then the header size, which read_link_info uses to decide whether the
    // Unicode offsets are present.
    out.u32(info_header + static_cast<uint32_t>(body_bytes.size()));
    out.u32(info_header);
    out.u32(network ? common_network_relative_link_and_path_suffix : volume_id_and_local_base_path);
    out.u32(volume_offset);
    out.u32(local_offset);
    out.u32(network_offset);
    out.u32(suffix_offset);
    if (unicode) {
        out.u32(local_unicode_offset);
        out.u32(suffix_unicode_offset);
    }
    out.bytes(body_bytes);
}

// A 16-bit count of UTF-16 units followed by the units, with no terminator; longer text is cut, so
// 70000 units are written as 65535.
void write_string_data(ByteWriter& out, const std::string& text) {
    std::u16string units = utf8_to_utf16(text).text;
    units.resize(std::min<size_t>(units.size(), 0xFFFF));
    out.u16(static_cast<uint16_t>(units.size()));
    for (char16_t unit : units)
        out.u16(unit);
}

// Rebuilds the target path from a LinkInfo span whose offsets count from the span's start. It
// returns an empty path when neither location flag is set, and nothing when an offset or string
// does not fit.
std::optional<std::string> read_link_info(std::span<const uint8_t> info) {
    if (info.size() < link_info_header_size)
        return std::nullopt;
    const uint32_t info_header = read_u32_at(info, 4);
    const uint32_t flags = read_u32_at(info, 8);
    if (info_header < link_info_header_size || info_header > info.size())
        return std::nullopt;
    // Both the declared header and the span must reach 0x24 bytes before the dwords at 28 and 32
    // are read.
    const bool unicode_offsets =
        info_header >= link_info_header_size_with_unicode && info.size() >= 0x24;
    // Both branches need the suffix, so a bad suffix offset fails even a local link; a non-zero
    // Unicode offset overrides the code-page one.
    std::optional<std::string> suffix = c_string_at(info, read_u32_at(info, 24));
    if (unicode_offsets && read_u32_at(info, 32) != 0)
        suffix = c_string16_at(info, read_u32_at(info, 32));
    if (!suffix)
        return std::nullopt;
    if (flags & volume_id_and_local_base_path) {
        std::optional<std::string> base = c_string_at(info, read_u32_at(info, 16));
        if (unicode_offsets && read_u32_at(info, 28) != 0)
            base = c_string16_at(info, read_u32_at(info, 28));
        if (!base)
            return std::nullopt;
        return *base + *suffix;
    }
    if (flags & common_network_relative_link_and_path_suffix) {
        // Comparing the remaining size avoids overflow in offset plus header size; 20 bytes must
        // remain for the record's fixed fields.
        const size_t network_offset = read_u32_at(info, 20);
        if (network_offset > info.size() || info.size() - network_offset < network_link_header_size)
            return std::nullopt;
        const auto network = info.subspan(network_offset);
        // The net name offset at byte 8 is relative to the record, hence the subspan.
        const std::optional<std::string> share = c_string_at(network, read_u32_at(network, 8));
        if (!share)
            return std::nullopt;
        // Joined with one backslash, reversing split_network_path, unless the suffix is empty.
        return suffix->empty() ? *share : *share + "\\" + *suffix;
    }
    return std::string();
}

// The count is in characters: with unicode, a count of 3 takes 6 bytes and reads 3 words;
// otherwise it takes 3 code-page bytes.
std::optional<std::string> read_string_data(LittleEndianReader& in, bool unicode) {
    const size_t count = in.word();
    const auto data = in.take(unicode ? count * 2 : count);
    if (!in.ok())
        return std::nullopt;
    if (!unicode)
        return from_code_page(data);
    LittleEndianReader units(data);
    std::u16string text;
    for (size_t i = 0; i < count; ++i)
        text += static_cast<char16_t>(units.word());
    return utf16_to_utf8(text).text;
}

} // namespace

std::vector<uint8_t> ShellLinkFile::encode() const {
    // Always set, which matches write_string_data's UTF-16 output.
    uint32_t flags = is_unicode;
    if (!target_path.empty())
        flags |= has_link_info;
    if (!description.empty())
        flags |= has_name;
    if (!working_directory.empty())
        flags |= has_working_dir;
    if (!arguments.empty())
        flags |= has_arguments;
    if (!icon_location.empty())
        flags |= has_icon_location;

    ByteWriter out;
    out.u32(header_size);
    out.bytes(shell_link_class_id);
    out.u32(flags);
    out.u32(file_attributes);
    out.u64(creation_time);
    out.u64(access_time);
    out.u64(write_time);
    out.u32(file_size);
    // Negative indexes round-trip: -1 is written as 0xFFFFFFFF, and decode's int32_t cast restores
    // -1.
    out.u32(static_cast<uint32_t>(icon_index));
    out.u32(show_command);
    out.u16(hotkey);
    // With the two dwords below, these are the ten zero bytes that decode skips as one block.
    out.u16(0);
    out.u32(0);
    out.u32(0);
    if (flags & has_link_info)
        write_link_info(out, *this);
    // decode reads string data in this same sequence, with the relative path between the name and
    // the working directory, so the order must not change.
    for (const auto& [flag, text] :
         {std::pair{has_name, &description}, std::pair{has_working_dir, &working_directory},
          std::pair{has_arguments, &arguments}, std::pair{has_icon_location, &icon_location}}) {
        if (flags & flag)
            write_string_data(out, *text);
    }
    out.u32(0); // terminal block of the (empty) extra data
    return out.take();
}

std::optional<ShellLinkFile> ShellLinkFile::decode(std::span<const uint8_t> bytes) {
    LittleEndianReader in(bytes);
    if (in.dword() != header_size)
        return std::nullopt;
    const auto class_id = in.take(16);
    if (!std::equal(class_id.begin(), class_id.end(), shell_link_class_id.begin()))
        return std::nullopt;
    ShellLinkFile link;
    const uint32_t flags = in.dword();
    link.file_attributes = in.dword();
    link.creation_time = in.qword();
    link.access_time = in.qword();
    link.write_time = in.qword();
    link.file_size = in.dword();
    link.icon_index = static_cast<int32_t>(in.dword());
    link.show_command = in.dword();
    link.hotkey = in.word();
    in.skip(10);
    // The ID list is preceded by a 16-bit size and is skipped without being parsed.
    if (flags & has_link_target_id_list)
        in.skip(in.word());
    // ok() is consulted only here, after the fixed header and the ID list, before any LinkInfo
    // offset is used.
    if (!in.ok())
        return std::nullopt;

    if (flags & has_link_info) {
        // The LinkInfo's offsets count from its start, its size field included.
        const size_t info_start = in.offset();
        const size_t info_size = in.dword();
        // The rest of the block is skipped so that the string data is read from the right place; a
        // size under 4 is rejected just after.
        in.skip(info_size >= 4 ? info_size - 4 : 0);
        if (!in.ok() || info_size < 4)
            return std::nullopt;
        // The subspan is taken only after the reader has accepted info_size bytes past info_start.
        const std::optional<std::string> target =
            read_link_info(bytes.subspan(info_start, info_size));
        if (!target)
            return std::nullopt;
        link.target_path = *target;
    }
    const bool unicode = flags & is_unicode;
    // Read only to keep the stream aligned; ShellLinkFile has no field for it.
    std::string relative_path;
    for (const auto& [flag, text] :
         {std::pair{has_name, &link.description}, std::pair{has_relative_path, &relative_path},
          std::pair{has_working_dir, &link.working_directory},
          std::pair{has_arguments, &link.arguments},
          std::pair{has_icon_location, &link.icon_location}}) {
        if (!(flags & flag))
            continue;
        std::optional<std::string> value = read_string_data(in, unicode);
        if (!value)
            return std::nullopt;
        *text = std::move(*value);
    }
    return link;
}

} // namespace mullion

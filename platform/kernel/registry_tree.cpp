/*
 * Keeps registry keys as a tree of shared_ptr nodes with case-insensitive names, and converts that
 * tree to and from REGEDIT4 text. Names are folded to upper case for lookup: subkeys sit in a map
 * keyed by the folded name, and values sit in a vector that is searched linearly.
 * parse_registry_file reads one logical line at a time and makes the latest section header's key
 * the target of the value lines that follow. It applies removals and sets in file order, so later
 * lines win. write_registry_file walks each root depth first and emits sections that parse back
 * into the same tree.
 */
#include "kernel/registry_tree.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace mullion {

// Folding is byte by byte with std::toupper in the current C locale. The cast to unsigned char
// keeps bytes above 127 from becoming negative arguments.
std::string RegistryKey::fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        c = char(std::toupper((unsigned char)c));
    return folded;
}

std::shared_ptr<RegistryKey> RegistryKey::subkey(std::string_view name) const {
    auto it = m_subkeys.find(fold(name));
    return it == m_subkeys.end() ? nullptr : it->second;
}

std::shared_ptr<RegistryKey> RegistryKey::create_subkey(std::string_view name, bool& created) {
    // operator[] inserts a null pointer for a new name, so a null slot means the subkey did not
    // exist. The key keeps the first spelling: "software" and then "SOFTWARE" both return the key
    // named "software".
    auto& slot = m_subkeys[fold(name)];
    created = !slot;
    if (!slot)
        slot = std::make_shared<RegistryKey>(std::string(name));
    return slot;
}

bool RegistryKey::remove_subkey(std::string_view name) {
    auto it = m_subkeys.find(fold(name));
    // Refusing keys that have subkeys is why remove_tree deletes children first.
    if (it == m_subkeys.end() || !it->second->m_subkeys.empty())
        return false;
    // Holders of the shared_ptr, such as a RegistryKeyHandle, keep the node alive and can tell
    // from deleted() that it left the tree.
    it->second->m_deleted = true;
    m_subkeys.erase(it);
    return true;
}

std::vector<std::shared_ptr<RegistryKey>> RegistryKey::subkeys() const {
    std::vector<std::shared_ptr<RegistryKey>> keys;
    // The order is that of the folded names, so "b" comes after "A" whatever their case.
    for (const auto& entry : m_subkeys)
        keys.push_back(entry.second);
    return keys;
}

const RegistryValue* RegistryKey::value(std::string_view name) const {
    const std::string folded = fold(name);
    for (const RegistryValue& value : m_values)
        if (fold(value.name) == folded)
            return &value;
    return nullptr;
}

bool RegistryKey::set_value(RegistryValue value) {
    const std::string folded = fold(value.name);
    for (RegistryValue& existing : m_values) {
        if (fold(existing.name) == folded) {
            if (existing.type == value.type && existing.data == value.data)
                return false;
            // The name keeps the case it was first created with.
            existing.type = value.type;
            existing.data = std::move(value.data);
            return true;
        }
    }
    // New names go to the end, which keeps values in creation order.
    m_values.push_back(std::move(value));
    return true;
}

bool RegistryKey::remove_value(std::string_view name) {
    const std::string folded = fold(name);
    // set_value never adds a second value with the same folded name, so at most one value is
    // erased.
    return std::erase_if(m_values, [&](const RegistryValue& v) { return fold(v.name) == folded; }) >
           0;
}

std::shared_ptr<RegistryKey> RegistryKey::find_path(std::string_view path) const {
    std::shared_ptr<RegistryKey> key;
    const RegistryKey* current = this;
    size_t start = 0;
    // Empty parts from leading, trailing or doubled backslashes are skipped. For "A\B" the loop
    // takes "A" at start 0, then "B" at start 2, and stops at start 4. A path with no non-empty
    // part returns null, not this key.
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty()) {
            key = current->subkey(part);
            if (!key)
                return nullptr;
            current = key.get();
        }
        start = end + 1;
    }
    return key;
}

std::shared_ptr<RegistryKey> RegistryRoots::root(const std::string& name) {
    // HKEY_CLASSES_ROOT is never stored in roots. Each call creates or reuses
    // HKEY_CURRENT_USER\Software\Classes, so those keys are written to the file under
    // HKEY_CURRENT_USER.
    if (name == "HKEY_CLASSES_ROOT") {
        bool created;
        return root("HKEY_CURRENT_USER")
            ->create_subkey("Software", created)
            ->create_subkey("Classes", created);
    }
    auto& slot = roots[name];
    if (!slot)
        slot = std::make_shared<RegistryKey>(name);
    return slot;
}

namespace {

// These match the Windows REG_SZ, REG_BINARY and REG_DWORD type numbers.
constexpr uint32_t type_sz = 1;
constexpr uint32_t type_binary = 3;
constexpr uint32_t type_dword = 4;

// Reads a quoted string starting at text[position] == '"'; escapes are \\ and \".
bool read_quoted(std::string_view text, size_t& position, std::string& out) {
    if (position >= text.size() || text[position] != '"')
        return false;
    ++position;
    out.clear();
    while (position < text.size()) {
        char c = text[position++];
        if (c == '"')
            return true;
        // A backslash makes the next character literal, so "a\"b" gives a"b. A backslash that is
        // the last character of the text is kept.
        if (c == '\\' && position < text.size())
            c = text[position++];
        out += c;
    }
    // Reaching the end without a closing quote fails.
    return false;
}

// Where a value line's data begins (after its '='), or npos for other lines.
size_t value_data_start(std::string_view line) {
    size_t position = 0;
    if (line.starts_with("@")) {
        position = 1;
    } else {
        std::string name;
        if (!read_quoted(line, position, name))
            return std::string_view::npos;
    }
    return position < line.size() && line[position] == '=' ? position + 1 : std::string_view::npos;
}

// Reads the logical line that starts at text[start] into `line` and moves start past it;
// hex data continued with a final "\" is joined with the following lines. False at the end of
// the text. (One line at a time rather than a vector of lines: GCC 12 at -O3 threads the
// emptiness test of a loop over a just-filled vector into an impossible path and warns that its
// destructor frees a non-heap pointer.)
bool next_logical_line(std::string_view text, size_t& start, std::string& line) {
    line.clear();
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view part = text.substr(start, end - start);
        // After the last line, end + 1 can pass text.size(), which ends the loop.
        start = end + 1;
        // Dropping the carriage return makes CRLF files read the same as LF files.
        if (!part.empty() && part.back() == '\r')
            part.remove_suffix(1);
        // Continuation lines lose their leading blanks before they are joined.
        if (!line.empty()) {
            const size_t first = part.find_first_not_of(" \t");
            part = first == std::string_view::npos ? std::string_view() : part.substr(first);
        }
        line += part;
        const size_t data = value_data_start(line);
        if (line.empty() || line.back() != '\\' || data == std::string_view::npos ||
            !std::string_view(line).substr(data).starts_with("hex"))
            return true;
        line.pop_back();
    }
    // A continued line at the very end of the text is still returned.
    return !line.empty();
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower((unsigned char)c));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool parse_hex_bytes(std::string_view text, std::vector<uint8_t>& bytes) {
    bytes.clear();
    size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && (text[position] == ' ' || text[position] == '\t'))
            ++position;
        if (position == text.size())
            break;
        // Each byte needs exactly two hex digits, so "1" or "1g" fails.
        if (position + 1 >= text.size() || hex_digit(text[position]) < 0 ||
            hex_digit(text[position + 1]) < 0)
            return false;
        bytes.push_back(uint8_t(hex_digit(text[position]) * 16 + hex_digit(text[position + 1])));
        position += 2;
        while (position < text.size() && (text[position] == ' ' || text[position] == '\t'))
            ++position;
        // Only commas may separate bytes. A trailing comma such as "01," is accepted, and empty
        // text gives zero bytes.
        if (position < text.size() && text[position] != ',')
            return false;
        ++position;
    }
    return true;
}

bool parse_data(std::string_view text, RegistryValue& value) {
    if (!text.empty() && text[0] == '"') {
        size_t position = 0;
        std::string string;
        // Anything after the closing quote makes the data invalid.
        if (!read_quoted(text, position, string) || position != text.size())
            return false;
        value.type = type_sz;
        value.data.assign(string.begin(), string.end());
        value.data.push_back(0);
        return true;
    }
    if (text.starts_with("dword:")) {
        const std::string_view digits = text.substr(6);
        // The limit of one to eight hex digits keeps the number within 32 bits.
        if (digits.empty() || digits.size() > 8)
            return false;
        uint32_t number = 0;
        for (char c : digits) {
            const int digit = hex_digit(c);
            if (digit < 0)
                return false;
            number = number * 16 + uint32_t(digit);
        }
        value.type = type_dword;
        // Stored little-endian: dword:00000102 becomes the bytes 02 01 00 00.
        value.data = {uint8_t(number), uint8_t(number >> 8), uint8_t(number >> 16),
                      uint8_t(number >> 24)};
        return true;
    }
    if (text.starts_with("hex:")) {
        value.type = type_binary;
        return parse_hex_bytes(text.substr(4), value.data);
    }
    if (text.starts_with("hex(")) {
        const size_t close = text.find("):");
        // close is the index of "):". For example, "hex(7):" gives close 5. A close of 4 means an
        // empty type, and a close above 12 would mean more than eight digits.
        if (close == std::string_view::npos || close == 4 || close > 12)
            return false;
        uint32_t type = 0;
        for (char c : text.substr(4, close - 4)) {
            const int digit = hex_digit(c);
            if (digit < 0)
                return false;
            type = type * 16 + uint32_t(digit);
        }
        value.type = type;
        return parse_hex_bytes(text.substr(close + 2), value.data);
    }
    return false;
}

// The key a "[ROOT\path]" header names, created if needed.
std::shared_ptr<RegistryKey> section_key(RegistryRoots& roots, std::string_view path, bool create) {
    const size_t slash = path.find('\\');
    const std::string root_name(path.substr(0, slash));
    // Any HKEY_ name is accepted; an unknown one such as HKEY_X becomes a root of its own.
    if (!root_name.starts_with("HKEY_"))
        return nullptr;
    std::shared_ptr<RegistryKey> key = roots.root(root_name);
    if (slash == std::string_view::npos)
        return key;
    // Without create, a missing key gives null, so a deletion header never builds the path it
    // names.
    if (!create)
        return key->find_path(path.substr(slash + 1));
    size_t start = slash + 1;
    // Splits the path the same way as find_path, creating each part and skipping empty ones.
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start) {
            bool created;
            key = key->create_subkey(path.substr(start, end - start), created);
        }
        start = end + 1;
    }
    return key;
}

void remove_tree(RegistryKey& parent, const std::string& name) {
    auto key = parent.subkey(name);
    if (!key)
        return;
    // Children go first because remove_subkey refuses a key that still has subkeys. Each removed
    // node gets its deleted flag set.
    for (const auto& child : key->subkeys())
        remove_tree(*key, child->name());
    parent.remove_subkey(name);
}

void write_quoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // The escaping mirrors read_quoted, so the text reads back unchanged.
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
}

// A string value is written as "text" when it reads back exactly so: one final NUL, no
// other NUL and no line breaks.
bool writable_as_string(const RegistryValue& value) {
    // Other data falls back to the hex(1): form; for example, the bytes 61 0a 62 00 give
    // hex(1):61,0a,62,00.
    if (value.type != type_sz || value.data.empty() || value.data.back() != 0)
        return false;
    return std::none_of(value.data.begin(), value.data.end() - 1,
                        [](uint8_t b) { return b == 0 || b == '\n' || b == '\r'; });
}

void write_value(std::string& out, const RegistryValue& value) {
    if (value.name.empty())
        out += '@';
    else
        write_quoted(out, value.name);
    out += '=';
    if (writable_as_string(value)) {
        write_quoted(out, std::string_view(reinterpret_cast<const char*>(value.data.data()),
                                           value.data.size() - 1));
    } else if (value.type == type_dword && value.data.size() == 4) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "dword:%08x",
                      unsigned(value.data[0] | value.data[1] << 8 | value.data[2] << 16 |
                               uint32_t(value.data[3]) << 24));
        out += digits;
    } else {
        char prefix[24];
        if (value.type == type_binary)
            std::snprintf(prefix, sizeof prefix, "hex:");
        else
            std::snprintf(prefix, sizeof prefix, "hex(%x):", unsigned(value.type));
        out += prefix;
        for (size_t i = 0; i < value.data.size(); ++i) {
            char byte[4];
            std::snprintf(byte, sizeof byte, i ? ",%02x" : "%02x", value.data[i]);
            out += byte;
        }
    }
    out += '\n';
}

void write_key(std::string& out, const RegistryKey& key, const std::string& path) {
    // A key with only subkeys needs no header, because the deeper headers recreate it through
    // section_key. A key with neither values nor subkeys gets an empty section, so it survives a
    // round trip.
    if (!key.values().empty() || key.subkeys().empty()) {
        out += '[' + path + "]\n";
        for (const RegistryValue& value : key.values())
            write_value(out, value);
        out += '\n';
    }
    for (const auto& child : key.subkeys())
        write_key(out, *child, path + '\\' + child->name());
}

} // namespace

size_t parse_registry_file(std::string_view text, RegistryRoots& roots) {
    size_t skipped = 0;
    std::shared_ptr<RegistryKey> current;
    std::string line;
    for (size_t start = 0; next_logical_line(text, start, line);) {
        const size_t first = line.find_first_not_of(" \t");
        // Blank lines, ; comments and the two header forms are ignored and are not counted as
        // skipped.
        if (first == std::string::npos || line[first] == ';' || line.starts_with("REGEDIT4") ||
            line.starts_with("Windows Registry Editor"))
            continue;
        const std::string_view content = std::string_view(line).substr(first);
        if (content[0] == '[') {
            const size_t close = content.rfind(']');
            // close < 2 rejects "[]". The current key is cleared, so the values that follow are
            // skipped and counted until the next valid header.
            if (close == std::string_view::npos || close < 2) {
                current = nullptr;
                ++skipped;
                continue;
            }
            std::string_view path = content.substr(1, close - 1);
            // [-ROOT\path] removes the named key and everything below it. A bare root has no
            // parent and is ignored. Because current becomes null, values after a deletion header
            // are skipped.
            if (path[0] == '-') {
                path.remove_prefix(1);
                const size_t slash = path.rfind('\\');
                auto parent = slash == std::string_view::npos
                                  ? nullptr
                                  : section_key(roots, path.substr(0, slash), false);
                if (parent)
                    remove_tree(*parent, std::string(path.substr(slash + 1)));
                current = nullptr;
                continue;
            }
            current = section_key(roots, path, true);
            // A path whose first part does not start with HKEY_ gives null, so that section's
            // values are skipped.
            if (!current)
                ++skipped;
            continue;
        }
        RegistryValue value;
        size_t position = 0;
        // @ names the default value, whose name stays empty.
        if (content[0] == '@') {
            position = 1;
        } else if (!read_quoted(content, position, value.name)) {
            ++skipped;
            continue;
        }
        if (!current || position >= content.size() || content[position] != '=') {
            ++skipped;
            continue;
        }
        const std::string_view data = content.substr(position + 1);
        // "name"=- removes the value; a value that does not exist is not an error.
        if (data == "-") {
            current->remove_value(value.name);
            continue;
        }
        if (!parse_data(data, value)) {
            ++skipped;
            continue;
        }
        // A later line for the same name replaces the type and data but keeps the first spelling
        // of the name.
        current->set_value(std::move(value));
    }
    return skipped;
}

std::string write_registry_file(const RegistryRoots& roots) {
    std::string out = "REGEDIT4\n\n";
    // Roots come in map order by name, and each subkey path starts with its root's name.
    for (const auto& [name, root] : roots.roots)
        for (const auto& child : root->subkeys())
            write_key(out, *child, name + '\\' + child->name());
    return out;
}

} // namespace mullion

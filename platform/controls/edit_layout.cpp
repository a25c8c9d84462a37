// Line breaking and pixel positions of an edit control's text.
#include "controls/edit_layout.h"

#include <algorithm>

namespace mullion {

size_t utf8_sequence_length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xC0 && lead < 0xE0)
        return 2;
    return 1;
}

namespace {

std::string_view character_at(const std::string& text, size_t position) {
    const size_t length = utf8_sequence_length(static_cast<unsigned char>(text[position]));
    return std::string_view(text).substr(position, length);
}

// A line break starting at `position`, if any: its length, else 0.
size_t break_length(const std::string& text, size_t position) {
    // Only "\n" or "\r\n" counts as a break, so a lone "\r" is laid out as an ordinary character.
    if (text[position] == '\n')
        return 1;
    if (text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n')
        return 2;
    return 0;
}

} // namespace

void EditLayout::set_measure(Measure measure, int tab_width) {
    m_measure = std::move(measure);
    // Keeping the tab width at least 1 stops the modulo in advance from dividing by zero; both
    // width caches are emptied because their widths came from the previous measure.
    m_tab_width = std::max(1, tab_width);
    m_ascii_widths.fill(-1);
    m_other_widths.clear();
}

void EditLayout::set_format(bool multiline, int wrap_width) {
    m_multiline = multiline;
    // A negative wrap width is clamped to 0, which lay_out_line treats as no wrapping.
    m_wrap_width = std::max(0, wrap_width);
}

int EditLayout::character_width(std::string_view character) const {
    if (!m_measure)
        return 0;
    const auto lead = static_cast<unsigned char>(character[0]);
    // Single ASCII bytes are cached in an array indexed by the byte, with -1 meaning not yet
    // measured; every other character is cached in a map keyed by its bytes, so each distinct
    // character is measured once.
    if (character.size() == 1 && lead < 0x80) {
        int& cached = m_ascii_widths[lead];
        if (cached < 0)
            cached = m_measure(character);
        return cached;
    }
    const auto [entry, inserted] = m_other_widths.try_emplace(std::string(character), 0);
    if (inserted)
        entry->second = m_measure(character);
    return entry->second;
}

int EditLayout::advance(std::string_view character, int x) const {
    // A tab moves x to the next multiple of the tab width, for example with width 32 at x = 20 it
    // advances 12.
    if (character == "\t")
        return m_tab_width - x % m_tab_width;
    return character_width(character);
}

EditLayout::Line EditLayout::lay_out_line(const std::string& text, size_t start) const {
    const bool wrapping = m_multiline && m_wrap_width > 0;
    int x = 0;
    size_t position = start;
    size_t last_blank_end = start; // a soft break may follow the blanks ending here
    int width_at_blank_end = 0;
    while (position < text.size()) {
        if (m_multiline) {
            // In single-line mode break sequences are not treated as line ends and are measured as
            // characters.
            if (const size_t line_break = break_length(text, position))
                return Line{start, position, position + line_break, x};
        }
        const std::string_view character = character_at(text, position);
        const int width = advance(character, x);
        const bool blank = character == " " || character == "\t";
        // A break comes only before a non-blank character that would overflow and never at the
        // line's first character, so every line holds at least one character and the loop always
        // advances; blanks may hang past the wrap width.
        if (wrapping && !blank && x + width > m_wrap_width && position > start) {
            // The line is preferably ended just after its last run of blanks, which stays on this
            // line with end and next equal; a word wider than the line is cut mid-word instead.
            if (last_blank_end > start)
                return Line{start, last_blank_end, last_blank_end, width_at_blank_end};
            return Line{start, position, position, x};
        }
        x += width;
        position += character.size();
        if (blank) {
            last_blank_end = position;
            width_at_blank_end = x;
        }
    }
    return Line{start, position, position, x};
}

void EditLayout::rebuild(const std::string& text) {
    m_lines.clear();
    size_t start = 0;
    while (true) {
        const Line line = lay_out_line(text, start);
        m_lines.push_back(line);
        // At least one line is always produced, even for empty text, and text ending in a break
        // gets a final empty line starting at the text's end.
        if (line.end >= text.size())
            break;
        start = line.next;
    }
}

void EditLayout::update(const std::string& text, size_t position, size_t removed, size_t inserted) {
    // Start one line early: a shorter word may now fit at the end of the previous line.
    size_t first = line_of(position);
    if (first > 0)
        --first;
    // Lines from `first` on are kept for comparison; front() requires at least one line, which
    // rebuild always leaves.
    const std::vector<Line> old_lines(m_lines.begin() + std::ptrdiff_t(first), m_lines.end());
    m_lines.resize(first);
    const size_t changed_end = position + inserted; // in the new text
    const size_t old_changed_end = position + removed;
    size_t old_index = 0;
    size_t start = old_lines.front().start;
    while (true) {
        // Once a line starts after the change where an old line started, the rest is as before.
        if (start >= changed_end) {
            // A new start maps back to old coordinates by undoing the size change, for example
            // with 2 bytes removed and 5 inserted, new start 40 was old start 37.
            const size_t old_start = start - inserted + removed;
            while (old_index < old_lines.size() && old_lines[old_index].start < old_start)
                ++old_index;
            // Old lines are reused only when one started exactly there and after the old changed
            // span; all later lines are then shifted by inserted minus removed.
            if (old_index < old_lines.size() && old_lines[old_index].start == old_start &&
                old_start >= old_changed_end) {
                for (size_t i = old_index; i < old_lines.size(); ++i) {
                    Line shifted = old_lines[i];
                    shifted.start = shifted.start - removed + inserted;
                    shifted.end = shifted.end - removed + inserted;
                    shifted.next = shifted.next - removed + inserted;
                    m_lines.push_back(shifted);
                }
                return;
            }
        }
        const Line line = lay_out_line(text, start);
        m_lines.push_back(line);
        if (line.end >= text.size())
            return;
        start = line.next;
    }
}

size_t EditLayout::line_of(size_t position) const {
    // The last line starting at or before the position.
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), position,
                                        [](size_t p, const Line& line) { return p < line.start; });
    return after == m_lines.begin() ? 0 : size_t(after - m_lines.begin()) - 1;
}

int EditLayout::widest_line() const {
    int widest = 0;
    for (const Line& line : m_lines)
        widest = std::max(widest, line.width);
    return widest;
}

int EditLayout::x_of(const std::string& text, const Line& line, size_t position) const {
    int x = 0;
    for (size_t p = line.start; p < std::min(position, line.end);) {
        const std::string_view character = character_at(text, p);
        x += advance(character, x);
        p += character.size();
    }
    return x;
}

size_t EditLayout::position_at(const std::string& text, const Line& line, int x) const {
    int left = 0;
    for (size_t p = line.start; p < line.end;) {
        const std::string_view character = character_at(text, p);
        const int width = advance(character, left);
        // A point maps to the nearest character boundary: with width 7 the first 4 pixels select
        // the position before the character.
        if (x < left + (width + 1) / 2)
            return p;
        left += width;
        p += character.size();
    }
    // A point right of the line's text gives the line's end.
    return line.end;
}

} // namespace mullion

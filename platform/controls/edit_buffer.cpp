// The text model of the "Edit" control: selection, limit, modification flag, undo and the
// character and word steps the keyboard moves by.
#include "controls/edit_buffer.h"

#include <algorithm>

namespace mullion {

namespace {

// A byte of the form 10xxxxxx continues a UTF-8 sequence and never starts a character; for example
// 0xA9 & 0xC0 is 0x80, while an ASCII byte or a lead byte such as 0xC3 gives something else.
bool is_continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

// The selection is the byte range [selection_start, selection_end), whichever way the anchor and
// caret lie, so this returns an empty string when they are equal.
std::string EditBuffer::selected_text() const {
    return m_text.substr(selection_start(), selection_end() - selection_start());
}

// Clamps to the text length, then walks back over continuation bytes so the result never falls
// inside a multi-byte character, and finally steps back once more if it sits between '\r' and
// '\n'. Zero and the text length are always returned unchanged. For "a\r\nb", position 2 becomes
// 1.
size_t EditBuffer::character_boundary_at_or_before(size_t position) const {
    position = std::min(position, m_text.size());
    while (position > 0 && position < m_text.size() && is_continuation_byte(m_text[position]))
        --position;
    // A position between '\r' and '\n' would split a line break.
    if (position > 0 && position < m_text.size() && m_text[position] == '\n' &&
        m_text[position - 1] == '\r')
        --position;
    return position;
}

// Each end is snapped on its own and the order is kept, so an anchor after the caret still
// describes a selection made backwards.
void EditBuffer::set_selection(size_t anchor, size_t caret) {
    m_anchor = character_boundary_at_or_before(anchor);
    m_caret = character_boundary_at_or_before(caret);
}

// The new text starts with the caret at 0, unmodified and with no undo step, so nothing from the
// old text can be undone into the new one.
void EditBuffer::set_text(std::string_view text) {
    m_text.assign(text);
    m_anchor = m_caret = 0;
    m_modified = false;
    m_undo = {};
}

// Does no snapping or limit checks: replace_selection, erase and undo pass byte offsets they have
// already settled. The caret collapses just after the inserted bytes, and the returned Change
// holds the position, the bytes removed and the bytes inserted.
EditBuffer::Change EditBuffer::replace(size_t start, size_t end, std::string_view text) {
    m_text.replace(start, end - start, text);
    m_anchor = m_caret = start + text.size();
    m_modified = true;
    return Change{start, end - start, text.size()};
}

// Only one undo step is kept. With MergeTyping, a change that continues the current mergeable step
// extends it; any other change replaces the step. Example: typing "a" at 5 and then "b" at 6
// leaves position 5 with 2 bytes inserted; a Backspace removing byte 6 then leaves 1 inserted.
void EditBuffer::record(const Change& change, std::string removed, UndoGrouping grouping) {
    const bool merging = grouping == UndoGrouping::MergeTyping;
    UndoStep& step = m_undo;
    if (merging && step.valid && step.mergeable) {
        // The place where the next typed character must land to belong to this step.
        const size_t typed_end = step.position + step.inserted;
        if (change.removed == 0 && change.position == typed_end) {
            step.inserted += change.inserted;
            return;
        }
        // Backspace over characters typed in this step.
        if (change.inserted == 0 && change.position + change.removed == typed_end &&
            change.position >= step.position) {
            // The condition above keeps the removal inside the bytes this step typed, so this
            // subtraction cannot pass zero.
            step.inserted -= change.removed;
            return;
        }
        // Backspace before them, or Del after them, while nothing typed remains.
        if (change.inserted == 0 && step.inserted == 0) {
            // A Backspace just before the step's start: for a step at 5, removing 4..5 puts the
            // removed byte in front and moves the step to 4.
            if (change.position + change.removed == step.position) {
                step.removed.insert(0, removed);
                step.position = change.position;
                return;
            }
            // A Del at the step's position: the removed bytes follow those already held.
            if (change.position == step.position) {
                step.removed += removed;
                return;
            }
        }
    }
    // A new step is mergeable only when it came from typing or erasing, so later keys never extend
    // a paste or a program replacement.
    step = UndoStep{true, merging, change.position, std::move(removed), change.inserted};
}

EditBuffer::Change EditBuffer::replace_selection(std::string_view text, UndoGrouping grouping,
                                                 bool& truncated) {
    // Room is the limit minus the bytes kept outside the selection. For example, a limit of 10
    // with 8 bytes of text, 2 of them selected, keeps 6 and leaves room for 4.
    const size_t start = selection_start();
    const size_t end = selection_end();
    const size_t kept = m_text.size() - (end - start);
    const size_t room = m_limit > kept ? m_limit - kept : 0;
    truncated = text.size() > room;
    if (truncated) {
        size_t cut = room;
        // text[cut] is the first byte dropped. If it continues a character, the cut moves back so
        // that the partial character is dropped whole.
        while (cut > 0 && is_continuation_byte(text[cut]))
            --cut;
        text = text.substr(0, cut);
    }
    // This returns without recording an undo step, though truncated may still be set when nothing
    // fitted.
    if (text.empty() && start == end)
        return Change{start, 0, 0};
    std::string removed = m_text.substr(start, end - start);
    const Change change = replace(start, end, text);
    record(change, std::move(removed), grouping);
    return change;
}

EditBuffer::Change EditBuffer::erase(size_t start, size_t end) {
    // Both ends are snapped, and the end is raised to the start so a reversed range erases
    // nothing.
    start = character_boundary_at_or_before(start);
    end = std::max(start, character_boundary_at_or_before(end));
    std::string removed = m_text.substr(start, end - start);
    const Change change = replace(start, end, {});
    // Only a real removal is recorded. It always merges, so Backspace and Del join the current
    // typing step.
    if (change.removed)
        record(change, std::move(removed), UndoGrouping::MergeTyping);
    return change;
}

// Swaps the step with the text now in its place. The bytes it inserted become the new step's
// removed text, so a second undo redoes the first. The restored text is left selected.
EditBuffer::Change EditBuffer::undo() {
    if (!m_undo.valid)
        return Change{};
    UndoStep step = std::move(m_undo);
    std::string now = m_text.substr(step.position, step.inserted);
    const Change change = replace(step.position, step.position + step.inserted, step.removed);
    m_undo = UndoStep{true, false, step.position, std::move(now), step.removed.size()};
    m_anchor = step.position;
    m_caret = step.position + step.removed.size();
    return change;
}

// "\r\n" is stepped over as one unit and a UTF-8 sequence as a whole; at or past the end, the
// result is the text length.
size_t EditBuffer::next_position(size_t position) const {
    if (position >= m_text.size())
        return m_text.size();
    if (m_text.compare(position, 2, "\r\n") == 0)
        return position + 2;
    ++position;
    while (position < m_text.size() && is_continuation_byte(m_text[position]))
        ++position;
    return position;
}

// Mirrors next_position: a "\r\n" just before the position is skipped as one unit, and otherwise
// the result backs up to the lead byte of the previous character.
size_t EditBuffer::previous_position(size_t position) const {
    if (position == 0)
        return 0;
    position = std::min(position, m_text.size());
    if (position >= 2 && m_text.compare(position - 2, 2, "\r\n") == 0)
        return position - 2;
    --position;
    while (position > 0 && is_continuation_byte(m_text[position]))
        --position;
    return position;
}

// The position must be inside the text. Every byte from 0x80 up, lead or continuation, counts as a
// word character. (c | 0x20) folds ASCII capitals onto lower case for the letter test.
EditBuffer::CharacterClass EditBuffer::class_at(size_t position) const {
    const auto c = static_cast<unsigned char>(m_text[position]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        return CharacterClass::Blank;
    if (c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'))
        return CharacterClass::Word;
    return CharacterClass::Other;
}

// Skips the run of the class at the position unless it is blank, then any blanks. In "ab, cd" from
// 0, "ab" is skipped and ',' stops the walk at 2, since ',' is Other and not Blank.
size_t EditBuffer::next_word_start(size_t position) const {
    const size_t size = m_text.size();
    if (position >= size)
        return size;
    const CharacterClass first = class_at(position);
    if (first != CharacterClass::Blank)
        while (position < size && class_at(position) == first)
            position = next_position(position);
    while (position < size && class_at(position) == CharacterClass::Blank)
        position = next_position(position);
    return position;
}

// Skips blanks backwards, then the run of whatever class comes before them. In "ab  cd" from 6, no
// blank comes first and the word run goes back to 4.
size_t EditBuffer::previous_word_start(size_t position) const {
    position = std::min(position, m_text.size());
    while (position > 0 && class_at(previous_position(position)) == CharacterClass::Blank)
        position = previous_position(position);
    if (position == 0)
        return 0;
    const CharacterClass word = class_at(previous_position(position));
    while (position > 0 && class_at(previous_position(position)) == word)
        position = previous_position(position);
    return position;
}

// Returns the run of one class that holds the character at the position; at the end, the last
// character is used. Empty text gives {0, 0}. In "ab cd" at 4, 'd' is a word character and the
// result is {3, 5}.
std::pair<size_t, size_t> EditBuffer::word_around(size_t position) const {
    position = character_boundary_at_or_before(position);
    if (m_text.empty())
        return {0, 0};
    if (position >= m_text.size())
        position = previous_position(m_text.size());
    const CharacterClass kind = class_at(position);
    size_t start = position;
    while (start > 0 && class_at(previous_position(start)) == kind)
        start = previous_position(start);
    size_t end = next_position(position);
    while (end < m_text.size() && class_at(end) == kind)
        end = next_position(end);
    return {start, end};
}

} // namespace mullion

// The "Edit" control: the window procedure around the text model and its layout.
#include "controls/edit_control.h"

#include "controls/control_class.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace mullion {

namespace {

// Besides the caret itself, this much width is kept free after the text, so a caret after the last
// character stays inside the format rectangle.
constexpr int caret_width = 1;
// Tab stops default to every 32 dialog units, that is 8 average characters.
constexpr int default_tab_characters = 8;
// What wParam 0 of EM_SETLIMITTEXT means.
constexpr size_t single_line_maximum = 0x7FFFFFFE;
constexpr size_t multiline_maximum = 0xFFFFFFFF;

// GetKeyState sets the high bit of its SHORT result, which makes it negative, while the key is
// held.
bool key_down(int key) {
    return GetKeyState(key) < 0;
}

// Returns the whole text when it has no line break, because substr with npos keeps everything.
std::string up_to_line_break(std::string_view text) {
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}

// Counts every byte that is not a continuation byte, which is the number of characters;
// "h\xC3\xA9" has 3 bytes and 2 characters. A password field draws one mask character per
// character.
size_t character_count(std::string_view text) {
    size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

} // namespace

// The measuring DC is made in create, so it is null if WM_CREATE never arrived.
EditControl::~EditControl() {
    if (m_measure_dc)
        DeleteDC(m_measure_dc);
}

// The style is read on every call, so changes made through SetWindowLongA, such as those from
// EM_SETREADONLY, apply at once.
DWORD EditControl::style() const {
    return DWORD(GetWindowLongA(m_hwnd, GWL_STYLE));
}

bool EditControl::wraps() const {
    // A multi-line control wraps words unless it scrolls horizontally.
    const DWORD s = style();
    return (s & ES_MULTILINE) && !(s & (ES_AUTOHSCROLL | WS_HSCROLL));
}

// Sends WM_COMMAND with the control's ID in the low word and the code in the high word. A control
// without a parent notifies no one.
void EditControl::notify(WORD code) const {
    if (HWND parent = GetParent(m_hwnd))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(m_hwnd), code),
                     reinterpret_cast<LPARAM>(m_hwnd));
}

// ---- Set-up ----

void EditControl::create(const CREATESTRUCTA& create) {
    // The measuring DC lives as long as the control. handle() treats a non-null DC as proof that
    // create has run. The font is set before relayout because layout needs the measure function
    // and the format rectangle. A single-line control keeps only the text before the first line
    // break.
    m_measure_dc = CreateCompatibleDC(nullptr);
    set_font(nullptr);
    std::string text = create.lpszName ? create.lpszName : "";
    if (!multiline())
        text = up_to_line_break(text);
    m_buffer.set_text(text);
    relayout();
}

// The measure function captures the DC, the password flag and the mask by value, so a change of
// password style or mask character takes effect only after set_font runs again. Tabs use the
// explicit stop or 8 average characters; an average width of 7 gives 56 pixels. The format
// rectangle is redone last because single-line centring depends on the new line height.
void EditControl::set_font(HFONT font) {
    m_font = font;
    SelectObject(m_measure_dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(m_measure_dc, &metrics);
    // Kept at least 1 because the line height divides pixel distances in visible_line_count and
    // caret_target_from_point.
    m_line_height = std::max(1, int(metrics.tmHeight));
    m_average_char_width = std::max(1, int(metrics.tmAveCharWidth));
    HDC dc = m_measure_dc;
    const bool password = (style() & ES_PASSWORD) && !multiline();
    const char mask = m_password_char;
    m_layout.set_measure(
        [dc, password, mask](std::string_view character) {
            SIZE size{0, 0};
            // In password mode every character measures as one mask character, whatever its bytes.
            if (password)
                GetTextExtentPoint32A(dc, &mask, 1, &size);
            else
                GetTextExtentPoint32A(dc, character.data(), int(character.size()), &size);
            return int(size.cx);
        },
        m_tab_stop > 0 ? m_tab_stop : default_tab_characters * m_average_char_width);
    update_format_rect();
}

// A rectangle set by EM_SETRECT survives resizes and font changes until EM_SETRECT with null
// clears the flag. Otherwise the client area is inset by the margins, and the right edge is never
// left of the left edge.
void EditControl::update_format_rect() {
    if (m_format_set_by_program)
        return;
    RECT client{};
    GetClientRect(m_hwnd, &client);
    m_format = client;
    m_format.left += m_left_margin;
    m_format.right = std::max(m_format.left, client.right - m_right_margin);
    if (!multiline()) {
        // One line, centred in the height.
        const int spare = int(client.bottom - client.top) - m_line_height;
        m_format.top = client.top + std::max(0, spare / 2);
        m_format.bottom = m_format.top + m_line_height;
    }
}

void EditControl::relayout() {
    // A wrap width of 0 is passed when the control does not wrap.
    m_layout.set_format(multiline(), wraps() ? int(m_format.right - m_format.left) : 0);
    m_layout.rebuild(m_buffer.text());
    // The first visible line is pulled back when the text shrank below it.
    m_first_line = std::min(m_first_line, m_layout.line_count() - 1);
}

// ---- Editing ----

bool EditControl::fits() const {
    // A single line without automatic scrolling fits while its width plus the caret stays within
    // the format width. A multi-line control without vertical scrolling fits while its lines fit
    // in the visible count. Scrolling styles always fit.
    const DWORD s = style();
    if (!(s & ES_MULTILINE))
        return (s & ES_AUTOHSCROLL) ||
               m_layout.line(0).width + caret_width <= m_format.right - m_format.left;
    if (s & (ES_AUTOVSCROLL | WS_VSCROLL))
        return true;
    return int(m_layout.line_count()) <= visible_line_count();
}

// The text is changed for case, cut at a line break for single-line pastes, limited by the buffer,
// and then checked against the visible area. Returns true only when the text changed and the
// change was kept; EN_MAXTEXT reports a cut or a refusal.
bool EditControl::replace_selection(std::string text, Source source) {
    const DWORD s = style();
    // Case styles map ASCII letters; other characters pass unchanged.
    for (char& c : text) {
        if ((s & ES_UPPERCASE) && c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        else if ((s & ES_LOWERCASE) && c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    // A single line takes pasted text up to its first line break.
    if (source == Source::Paste && !(s & ES_MULTILINE))
        text = up_to_line_break(text);
    // Without automatic scrolling the text must stay within the visible area.
    const bool bounded =
        (s & ES_MULTILINE) ? !(s & (ES_AUTOVSCROLL | WS_VSCROLL)) : !(s & ES_AUTOHSCROLL);
    // A full copy is taken only for a bounded control, the one case where a change may be taken
    // back.
    EditBuffer before;
    if (bounded)
        before = m_buffer;
    bool truncated = false;
    const auto change =
        m_buffer.replace_selection(text,
                                   source == Source::Typing ? EditBuffer::UndoGrouping::MergeTyping
                                                            : EditBuffer::UndoGrouping::Separate,
                                   truncated);
    // Nothing was inserted or removed, so nothing is redrawn, and EN_MAXTEXT goes out only if the
    // limit cut the text.
    if (change.removed == 0 && change.inserted == 0) {
        if (truncated)
            notify(EN_MAXTEXT);
        return false;
    }
    // The layout is updated before fits() because fits reads the new line widths and count.
    m_layout.update(m_buffer.text(), change.position, change.removed, change.inserted);
    if (bounded && !fits()) {
        // Restoring the copy brings back the text, selection, modified flag and undo step
        // together; the layout is then rebuilt in full.
        m_buffer = before;
        m_layout.rebuild(m_buffer.text());
        notify(EN_MAXTEXT);
        return false;
    }
    if (truncated)
        notify(EN_MAXTEXT);
    changed();
    return true;
}

// Every edit ends here. The remembered column and the line-end affinity are dropped. The view
// scrolls and the bars follow before EN_UPDATE, the repaint is queued, the caret moves, and
// EN_CHANGE comes last.
void EditControl::changed() {
    m_goal_x = -1;
    m_caret_affinity = Affinity::NextLine;
    scroll_caret_into_view();
    update_scroll_bars();
    notify(EN_UPDATE);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    update_caret();
    notify(EN_CHANGE);
}

// A selection is cleared as one separate step instead. With word set, the erase goes back to the
// previous word start; at position 0 nothing happens.
void EditControl::delete_backward(bool word) {
    if (read_only())
        return;
    if (m_buffer.has_selection()) {
        clear();
        return;
    }
    const size_t caret = m_buffer.caret();
    if (caret == 0)
        return;
    const size_t start =
        word ? m_buffer.previous_word_start(caret) : m_buffer.previous_position(caret);
    const auto change = m_buffer.erase(start, caret);
    m_layout.update(m_buffer.text(), change.position, change.removed, change.inserted);
    changed();
}

// Erasing up to next_position removes a "\r\n" pair or a whole UTF-8 character in one go.
void EditControl::delete_forward() {
    if (read_only())
        return;
    if (m_buffer.has_selection()) {
        clear();
        return;
    }
    const size_t caret = m_buffer.caret();
    if (caret >= m_buffer.length())
        return;
    const auto change = m_buffer.erase(caret, m_buffer.next_position(caret));
    m_layout.update(m_buffer.text(), change.position, change.removed, change.inserted);
    changed();
}

// The Change the buffer returns drives the incremental layout update, just as an edit would.
void EditControl::undo() {
    if (read_only() || !m_buffer.can_undo())
        return;
    const auto change = m_buffer.undo();
    m_layout.update(m_buffer.text(), change.position, change.removed, change.inserted);
    changed();
}

// Scrolling and the column memory start afresh, and the layout is rebuilt in full rather than
// updated. The buffer's set_text also drops the undo step and the modified flag.
void EditControl::set_text(const char* text) {
    m_buffer.set_text(text ? text : "");
    m_first_line = 0;
    m_x_offset = 0;
    m_goal_x = -1;
    m_caret_affinity = Affinity::NextLine;
    relayout();
    update_scroll_bars();
    // A multi-line control does not report text set by its program.
    if (!multiline())
        notify(EN_UPDATE);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    update_caret();
    if (!multiline())
        notify(EN_CHANGE);
}

// Turns one WM_CHAR byte into an edit or a command. Control codes run before the read-only check,
// so Ctrl+C and Ctrl+A still work in a read-only control. ES_NUMBER accepts only a single ASCII
// digit, so any multi-byte character beeps.
void EditControl::type_byte(unsigned char byte) {
    std::string typed;
    // A lead byte (11xxxxxx) starts a new pending character, and a continuation byte is added only
    // when one is pending. For 0xC3 then 0xA9, the first byte waits because 1 is less than the
    // expected length, and the second completes it. A stray continuation byte is dropped.
    if (byte >= 0x80) {
        // Characters beyond ASCII arrive one UTF-8 byte per message.
        if ((byte & 0xC0) == 0xC0)
            m_pending_character.assign(1, char(byte));
        else if (!m_pending_character.empty())
            m_pending_character += char(byte);
        const size_t expected =
            m_pending_character.empty()
                ? 0
                : utf8_sequence_length(static_cast<unsigned char>(m_pending_character[0]));
        if (expected == 0 || m_pending_character.size() < expected)
            return;
        typed = std::move(m_pending_character);
        m_pending_character.clear();
    } else {
        // Any ASCII byte abandons an unfinished multi-byte character.
        m_pending_character.clear();
        switch (byte) {
        case 0x01: // Ctrl+A
            select(0, m_buffer.length());
            return;
        case 0x03: // Ctrl+C
            copy();
            return;
        case 0x16: // Ctrl+V
            paste();
            return;
        case 0x18: // Ctrl+X
            cut();
            return;
        case 0x1A: // Ctrl+Z
            undo();
            return;
        case '\b':
            delete_backward(false);
            return;
        case 0x7F: // Ctrl+Backspace
            delete_backward(true);
            return;
        case '\r':
        case '\n':
            // A single line ignores Enter and Tab; a multi-line control inserts Enter as "\r\n".
            if (!multiline())
                return;
            typed = "\r\n";
            break;
        case '\t':
            if (!multiline())
                return;
            typed = "\t";
            break;
        default:
            if (byte < 0x20)
                return;
            typed.assign(1, char(byte));
            break;
        }
    }
    const bool digit = typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9';
    if (read_only() || ((style() & ES_NUMBER) && !digit)) {
        MessageBeep(MB_OK);
        return;
    }
    replace_selection(std::move(typed), Source::Typing);
}

// A password field never copies. The block holds the text and its terminator. After
// SetClipboardData succeeds, the clipboard owns the memory; on each failure path it is freed here.
void EditControl::copy() const {
    if (!m_buffer.has_selection() || ((style() & ES_PASSWORD) && !multiline()))
        return;
    const std::string text = m_buffer.selected_text();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!memory)
        return;
    if (auto* bytes = static_cast<char*>(GlobalLock(memory))) {
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
    }
    if (!OpenClipboard(m_hwnd)) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_TEXT, memory))
        GlobalFree(memory);
    CloseClipboard();
}

// Copy and then clear, so a cut is one separate undo step; read-only and password fields refuse
// it.
void EditControl::cut() {
    if (read_only() || ((style() & ES_PASSWORD) && !multiline()))
        return;
    copy();
    clear();
}

// The bytes are copied out before CloseClipboard, after which the handle belongs to the clipboard
// again. Source::Paste lets a single line keep only the first line, and an empty clipboard changes
// nothing.
void EditControl::paste() {
    if (read_only() || !OpenClipboard(m_hwnd))
        return;
    std::string text;
    if (HANDLE memory = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(memory))) {
            // The data need not be terminated within its block.
            const size_t size = GlobalSize(memory);
            text.assign(bytes, strnlen(bytes, size));
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    if (!text.empty())
        replace_selection(std::move(text), Source::Paste);
}

// Source::Program keeps the deletion as its own undo step.
void EditControl::clear() {
    if (!read_only() && m_buffer.has_selection())
        replace_selection({}, Source::Program);
}

// ---- Selection and caret ----

void EditControl::select(size_t anchor, size_t caret, Affinity affinity) {
    // A repaint is queued only when the selected range changed. A caret moved within an empty
    // selection is only scrolled into view and repositioned.
    const size_t old_start = m_buffer.selection_start();
    const size_t old_end = m_buffer.selection_end();
    m_buffer.set_selection(anchor, caret);
    m_caret_affinity = affinity;
    if (old_start != m_buffer.selection_start() || old_end != m_buffer.selection_end())
        InvalidateRect(m_hwnd, nullptr, TRUE);
    scroll_caret_into_view();
    update_caret();
}

void EditControl::move_caret(size_t position, Selecting how, Affinity affinity) {
    // Extend keeps the current anchor, so the selection grows or shrinks from it; Move collapses
    // it at the new position.
    select(how == Selecting::Extend ? m_buffer.anchor() : position, position, affinity);
}

void EditControl::move_caret(CaretTarget target, Selecting how) {
    move_caret(target.position, how, target.affinity);
}

// A soft break is a line whose end is where the next line starts with no break bytes between, and
// which is not the last line. At that shared position the caret could stand at either line;
// LineEnd keeps it on this one.
EditControl::Affinity EditControl::affinity_in_line(size_t position, size_t line) const {
    const auto& l = m_layout.line(line);
    const bool soft_break = l.end == l.next && line + 1 < m_layout.line_count();
    return soft_break && position == l.end ? Affinity::LineEnd : Affinity::NextLine;
}

// line_of names a line for the caret position. With LineEnd affinity, a caret at the end of a
// soft-wrapped line is counted on the line before.
size_t EditControl::caret_line() const {
    const size_t caret = m_buffer.caret();
    const size_t line = m_layout.line_of(caret);
    if (m_caret_affinity == Affinity::LineEnd && line > 0) {
        const auto& before = m_layout.line(line - 1);
        if (before.end == caret && before.next == caret)
            return line - 1;
    }
    return line;
}

EditControl::CaretTarget EditControl::vertical_target(int lines) const {
    const size_t line = caret_line();
    const auto target = size_t(std::clamp(long(line) + lines, 0L, long(m_layout.line_count()) - 1));
    // The remembered column includes the caret line's alignment offset, so the target line's own
    // offset is taken off.
    const size_t position = m_layout.position_at(m_buffer.text(), m_layout.line(target),
                                                 m_goal_x - line_offset(target));
    return {position, affinity_in_line(position, target)};
}

// Shift extends the selection. The goal column survives only vertical moves, so repeated Up or
// Down keep one column across short lines. In a single line, Up and Down act like Left and Right.
void EditControl::on_key_down(UINT key) {
    const bool shift = key_down(VK_SHIFT);
    const bool control = key_down(VK_CONTROL);
    const Selecting how = shift ? Selecting::Extend : Selecting::Move;
    const size_t caret = m_buffer.caret();
    const size_t caret_line_index = caret_line();
    const auto& line = m_layout.line(caret_line_index);
    const bool vertical =
        multiline() && (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT);
    if (!vertical)
        m_goal_x = -1;
    switch (key) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (vertical) {
            // The column is measured once, in text coordinates: the caret's client x less the
            // format left, plus the horizontal scroll.
            if (m_goal_x < 0)
                m_goal_x = point_of(caret, caret_line_index).x - m_format.left + m_x_offset;
            move_caret(vertical_target(key == VK_UP ? -1 : 1), how);
            break;
        }
        const bool backward = key == VK_LEFT || key == VK_UP;
        // An arrow without Shift first collapses a selection to its edge on that side.
        if (!shift && !control && m_buffer.has_selection()) {
            move_caret(backward ? m_buffer.selection_start() : m_buffer.selection_end(), how);
            break;
        }
        size_t target;
        if (control)
            target =
                backward ? m_buffer.previous_word_start(caret) : m_buffer.next_word_start(caret);
        else
            target = backward ? m_buffer.previous_position(caret) : m_buffer.next_position(caret);
        move_caret(target, how);
        break;
    }
    case VK_HOME:
        // Home goes to the start of the caret's line, or to 0 with Ctrl or in a single line.
        move_caret(control || !multiline() ? 0 : line.start, how);
        break;
    case VK_END:
        // LineEnd keeps a caret at the end of a soft-wrapped line on that line and not on the
        // next.
        move_caret(control || !multiline() ? m_buffer.length() : line.end, how, Affinity::LineEnd);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        if (vertical) {
            if (m_goal_x < 0)
                m_goal_x = point_of(caret, caret_line_index).x - m_format.left + m_x_offset;
            const int page = visible_line_count();
            // The view scrolls by a page first, then the caret moves by the same count, so it
            // keeps its place on screen where the text allows.
            const long first = long(m_first_line) + (key == VK_PRIOR ? -page : page);
            scroll_to(size_t(std::clamp(first, 0L, long(m_layout.line_count()) - 1)), m_x_offset);
            move_caret(vertical_target(key == VK_PRIOR ? -page : page), how);
        }
        break;
    case VK_DELETE:
        // Shift+Del cuts, Shift+Ins pastes and Ctrl+Ins copies.
        if (shift)
            cut();
        else
            delete_forward();
        break;
    case VK_INSERT:
        if (shift)
            paste();
        else if (control)
            copy();
        break;
    default:
        break;
    }
}

int EditControl::line_offset(size_t line) const {
    // The caret width is kept free on the right. A line as wide as the room or wider starts at 0.
    const int room = int(m_format.right - m_format.left) - caret_width;
    const int width = m_layout.line(line).width;
    if (width >= room)
        return 0;
    // Alignment bits: ES_LEFT is 0, ES_CENTER alone centres and anything else aligns right. With
    // room 100 and width 40, centring gives 30 and right alignment gives 60.
    switch (style() & (ES_CENTER | ES_RIGHT)) {
    case ES_CENTER:
        return (room - width) / 2;
    case ES_LEFT:
        return 0;
    default:
        return room - width;
    }
}

size_t EditControl::position_from_point(POINT point) const {
    return caret_target_from_point(point).position;
}

EditControl::CaretTarget EditControl::caret_target_from_point(POINT point) const {
    size_t line = 0;
    if (multiline()) {
        const int dy = int(point.y - m_format.top);
        // Floor division keeps points above the rectangle on negative rows. With 16-pixel lines,
        // dy -1 and -16 give row -1 and dy -17 gives -2. The clamp then maps points above or below
        // onto the first or last line.
        const long row = dy >= 0 ? dy / m_line_height : -1 - (-dy - 1) / m_line_height;
        line = size_t(std::clamp(long(m_first_line) + row, 0L, long(m_layout.line_count()) - 1));
    }
    // Converts to layout coordinates: take off the format left and the line's alignment, and add
    // the horizontal scroll.
    const int x = int(point.x - m_format.left) + m_x_offset - line_offset(line);
    const size_t position = m_layout.position_at(m_buffer.text(), m_layout.line(line), x);
    return {position, affinity_in_line(position, line)};
}

POINT EditControl::point_of(size_t position) const {
    return point_of(position, m_layout.line_of(position));
}

// Gives the client coordinates of the character's top left. The y lies outside the format
// rectangle when its line is scrolled out of view.
POINT EditControl::point_of(size_t position, size_t line) const {
    const int x = int(m_format.left) - m_x_offset + line_offset(line) +
                  m_layout.x_of(m_buffer.text(), m_layout.line(line), position);
    const int y = int(m_format.top) + (int(line) - int(m_first_line)) * m_line_height;
    return POINT{x, y};
}

void EditControl::update_caret() {
    // Only a focused control owns a caret, so an unfocused one leaves it alone.
    if (!m_focused)
        return;
    const POINT at = point_of(m_buffer.caret(), caret_line());
    SetCaretPos(at.x, at.y);
}

// ---- Scrolling ----

int EditControl::visible_line_count() const {
    // At least 1, so paging and scrolling still move when the rectangle is shorter than a line. A
    // height of 50 with 16-pixel lines gives 3.
    return std::max(1, int(m_format.bottom - m_format.top) / m_line_height);
}

void EditControl::scroll_caret_into_view() {
    const size_t caret = m_buffer.caret();
    const size_t line = caret_line();
    size_t first = m_first_line;
    if (multiline()) {
        const size_t visible = size_t(visible_line_count());
        if (line < first)
            first = line;
        else if (line >= first + visible)
            first = line + 1 - visible;
    }
    int x = 0;
    // A wrapping control never scrolls sideways, so its offset stays 0.
    if (!wraps()) {
        const int room = int(m_format.right - m_format.left);
        const int caret_x =
            line_offset(line) + m_layout.x_of(m_buffer.text(), m_layout.line(line), caret);
        x = m_x_offset;
        // A caret left of the view is placed a quarter of the room from the left edge. With room
        // 200 and offset 150, a caret at 120 gives offset 70. A caret past the right edge brings
        // its right side to that edge.
        if (caret_x < x)
            x = std::max(0, caret_x - room / 4);
        else if (caret_x + caret_width > x + room)
            x = caret_x + caret_width - room;
        const int widest = multiline() ? m_layout.widest_line() : m_layout.line(0).width;
        // The offset never goes past the point where the widest line plus the caret fills the
        // room.
        x = std::clamp(x, 0, std::max(0, widest + caret_width - room));
    }
    scroll_to(first, x);
}

// Clamps the line and the offset. An unchanged position queues no repaint and moves no bars or
// caret.
void EditControl::scroll_to(size_t first_line, int x_offset) {
    first_line = std::min(first_line, m_layout.line_count() - 1);
    x_offset = std::max(0, x_offset);
    if (first_line == m_first_line && x_offset == m_x_offset)
        return;
    m_first_line = first_line;
    m_x_offset = x_offset;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    update_scroll_bars();
    update_caret();
}

// The bars only exist for multi-line controls. The vertical range counts lines, with a page of
// visible lines; the horizontal range counts pixels, with a page of the format width.
void EditControl::update_scroll_bars() {
    const DWORD s = style();
    if (!(s & ES_MULTILINE))
        return;
    // The bars stay visible, disabled while everything fits.
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    if (s & WS_VSCROLL) {
        info.nMax = int(m_layout.line_count()) - 1;
        info.nPage = UINT(visible_line_count());
        info.nPos = int(m_first_line);
        SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
    }
    if (s & WS_HSCROLL) {
        info.nMax = m_layout.widest_line() + caret_width - 1;
        info.nPage = UINT(std::max(0, int(m_format.right - m_format.left)));
        info.nPos = m_x_offset;
        SetScrollInfo(m_hwnd, SB_HORZ, &info, TRUE);
    }
}

// Handles scroll-bar requests and EM_SCROLL; the ternaries pick the axis for each request. A line
// step is one line or one average character. The result packs the lines moved into the low word
// and TRUE into the high word; a move back 3 lines gives 0xFFFD.
LRESULT EditControl::on_scroll_bar(bool vertical, WORD request, int thumb) {
    if (!multiline())
        return 0;
    const long count = long(m_layout.line_count());
    const long page = visible_line_count();
    long first = long(m_first_line);
    int x = m_x_offset;
    const int room = int(m_format.right - m_format.left);
    switch (request) {
    case SB_LINEUP:
        vertical ? --first : x -= m_average_char_width;
        break;
    case SB_LINEDOWN:
        vertical ? ++first : x += m_average_char_width;
        break;
    case SB_PAGEUP:
        vertical ? first -= page : x -= room;
        break;
    case SB_PAGEDOWN:
        vertical ? first += page : x += room;
        break;
    case SB_TOP:
        vertical ? first = 0 : x = 0;
        break;
    case SB_BOTTOM:
        vertical ? first = count - page : x = m_layout.widest_line() - room;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        vertical ? first = thumb : x = thumb;
        break;
    default:
        return 0;
    }
    const long before = long(m_first_line);
    first = std::clamp(first, 0L, std::max(0L, count - 1));
    // A wrapping control ignores horizontal requests.
    if (wraps())
        x = 0;
    scroll_to(size_t(first), x);
    notify(vertical ? EN_VSCROLL : EN_HSCROLL);
    return MAKELRESULT(WORD(long(m_first_line) - before), TRUE);
}

// ---- Painting ----

void EditControl::draw_run(HDC dc, size_t from, size_t to, int left_of_line, int y) const {
    // Draws the stretch between from and to, which lies on from's line, in pieces split at tabs.
    // Each piece starts at the x the layout gives, so tab widths come from the layout and the tab
    // itself draws nothing. Password pieces show one mask character per character.
    const std::string& text = m_buffer.text();
    const auto& line = m_layout.line(m_layout.line_of(from));
    const bool password = (style() & ES_PASSWORD) && !multiline();
    size_t start = from;
    while (start < to) {
        // With no tab left, find returns npos and the piece runs to the end of the stretch.
        size_t end = std::min(to, text.find('\t', start));
        if (end > start) {
            const int x = left_of_line + m_layout.x_of(text, line, start);
            if (password) {
                const std::string masked(
                    character_count(std::string_view(text).substr(start, end - start)),
                    m_password_char);
                TextOutA(dc, x, y, masked.c_str(), int(masked.size()));
            } else {
                TextOutA(dc, x, y, text.c_str() + start, int(end - start));
            }
        }
        start = end + 1; // past the tab, which draws nothing
    }
}

// Draws unselected text in the given colour, then the highlight rectangle and the selected text
// over it in the highlight colour. A hidden selection leaves from and to at the line end, so the
// first run covers the whole line. A selection outside the line clamps to an empty range.
void EditControl::draw_line(HDC dc, size_t index, int y, COLORREF text_colour) const {
    const auto& line = m_layout.line(index);
    const int left = int(m_format.left) - m_x_offset + line_offset(index);
    const bool show_selection = m_buffer.has_selection() && (m_focused || (style() & ES_NOHIDESEL));
    size_t from = line.end;
    size_t to = line.end;
    if (show_selection) {
        from = std::clamp(m_buffer.selection_start(), line.start, line.end);
        to = std::clamp(m_buffer.selection_end(), line.start, line.end);
    }
    SetTextColor(dc, text_colour);
    draw_run(dc, line.start, from, left, y);
    draw_run(dc, to, line.end, left, y);
    if (from < to) {
        const std::string& text = m_buffer.text();
        const RECT highlight{left + m_layout.x_of(text, line, from), y,
                             left + m_layout.x_of(text, line, to), y + m_line_height};
        FillRect(dc, &highlight, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        draw_run(dc, from, to, left, y);
    }
}

// The parent's brush answer may also set the text colour in the DC, which is read only afterwards.
// With no parent or a null brush, DefWindowProcA supplies one. SaveDC and RestoreDC undo the font,
// colours and clipping. A single line is clipped only at the sides, over the full client height.
void EditControl::paint(HDC dc) {
    RECT client{};
    GetClientRect(m_hwnd, &client);
    const int saved = SaveDC(dc);
    SelectObject(dc, m_font ? static_cast<HGDIOBJ>(m_font) : GetStockObject(SYSTEM_FONT));
    const bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
    // Read-only and disabled controls are coloured as static text.
    const UINT colour_message = read_only() || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    HBRUSH brush = nullptr;
    if (HWND parent = GetParent(m_hwnd))
        brush = reinterpret_cast<HBRUSH>(SendMessageA(parent, colour_message,
                                                      reinterpret_cast<WPARAM>(dc),
                                                      reinterpret_cast<LPARAM>(m_hwnd)));
    if (!brush)
        brush = reinterpret_cast<HBRUSH>(DefWindowProcA(m_hwnd, colour_message,
                                                        reinterpret_cast<WPARAM>(dc),
                                                        reinterpret_cast<LPARAM>(m_hwnd)));
    const COLORREF text_colour = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    FillRect(dc, &client, brush);
    SetBkMode(dc, TRANSPARENT);
    if (multiline())
        IntersectClipRect(dc, m_format.left, m_format.top, m_format.right, m_format.bottom);
    else
        IntersectClipRect(dc, m_format.left, client.top, m_format.right, client.bottom);
    const int bottom = multiline() ? int(m_format.bottom) : int(client.bottom);
    int y = int(m_format.top);
    for (size_t line = m_first_line; line < m_layout.line_count() && y < bottom; ++line) {
        draw_line(dc, line, y, text_colour);
        y += m_line_height;
    }
    RestoreDC(dc, saved);
}

// ---- Messages ----

LRESULT EditControl::on_get_dialog_code(WPARAM, LPARAM message_address) {
    const auto* message = reinterpret_cast<const MSG*>(message_address);
    // Characters, arrows and EM_SETSEL are always wanted; the rest applies only to multi-line
    // controls with a message to look at.
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!message || !multiline())
        return code;
    const bool want_return = (style() & ES_WANTRETURN) != 0;
    // In a dialog, Enter presses the default button and Tab moves on, unless the style asks.
    if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN && want_return)
        code |= DLGC_WANTMESSAGE;
    if (message->message == WM_CHAR &&
        ((message->wParam == '\r' && !want_return) || message->wParam == '\t'))
        code &= ~LRESULT(DLGC_WANTCHARS);
    return code;
}

// Full positions go through the optional pointers. The packed result holds 16 bits per end, so it
// is -1 when either end is past 0xFFFF.
LRESULT EditControl::on_get_selection(WPARAM wparam, LPARAM lparam) {
    const DWORD start = DWORD(m_buffer.selection_start());
    const DWORD end = DWORD(m_buffer.selection_end());
    if (auto* out = reinterpret_cast<DWORD*>(wparam))
        *out = start;
    if (auto* out = reinterpret_cast<DWORD*>(lparam))
        *out = end;
    if (start > 0xFFFF || end > 0xFFFF)
        return -1;
    return LRESULT(MAKELONG(WORD(start), WORD(end)));
}

LRESULT EditControl::on_line_length(WPARAM position, LPARAM) {
    // A given position reports the byte length of the line that holds it; positions past the end
    // use the last position.
    if (INT_PTR(position) != -1) {
        const size_t index = m_layout.line_of(std::min(size_t(position), m_buffer.length()));
        const auto& line = m_layout.line(index);
        return LRESULT(line.end - line.start);
    }
    // The characters left unselected on the lines the selection touches.
    const size_t start = m_buffer.selection_start();
    const size_t end = m_buffer.selection_end();
    const auto& first = m_layout.line(m_layout.line_of(start));
    const auto& last = m_layout.line(m_layout.line_of(end));
    const size_t before = start - first.start;
    // In "hello world" with 2..7 selected, 2 bytes come before and 4 after, giving 6.
    const size_t after = last.end > end ? last.end - end : 0;
    return LRESULT(before + after);
}

LRESULT EditControl::on_get_line(WPARAM line, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (!out)
        return 0;
    // The buffer's first WORD holds its capacity, and the copied line overwrites it.
    WORD capacity = 0;
    std::memcpy(&capacity, out, sizeof capacity);
    // A single line ignores the line number. A line that does not exist returns 0 and writes
    // nothing.
    const size_t index = multiline() ? size_t(line) : 0;
    if (index >= m_layout.line_count())
        return 0;
    const auto& l = m_layout.line(index);
    // With capacity 5 and an 8-byte line, 5 bytes are copied and no terminator is written.
    const size_t count = std::min(size_t(capacity), l.end - l.start);
    std::memcpy(out, m_buffer.text().data() + l.start, count);
    // The result is not terminated unless there is room to spare.
    if (count < capacity)
        out[count] = '\0';
    return LRESULT(count);
}

LRESULT EditControl::on_set_margins(WPARAM which, LPARAM margins) {
    // EC_USEFONTINFO sets both margins to half an average character. Otherwise each flagged side
    // takes its word: left from the low word, right from the high word.
    if (which == EC_USEFONTINFO) {
        m_left_margin = m_right_margin = m_average_char_width / 2;
    } else {
        if (which & EC_LEFTMARGIN)
            m_left_margin = LOWORD(margins);
        if (which & EC_RIGHTMARGIN)
            m_right_margin = HIWORD(margins);
    }
    // The rectangle comes first because layout and scrolling read its width.
    update_format_rect();
    relayout();
    scroll_caret_into_view();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    update_caret();
    return 0;
}

void EditControl::set_rect(const RECT* rect, bool redraw) {
    // A null rectangle goes back to the automatic one, which margins and resizes then update.
    m_format_set_by_program = rect != nullptr;
    if (rect)
        m_format = *rect;
    else
        update_format_rect();
    relayout();
    scroll_caret_into_view();
    update_scroll_bars();
    update_caret();
    if (redraw)
        InvalidateRect(m_hwnd, nullptr, TRUE);
}

// ---- Messages, one handler each ----

LRESULT EditControl::on_paint(WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    paint(dc);
    EndPaint(m_hwnd, &ps);
    return 0;
}

LRESULT EditControl::on_print_client(WPARAM dc, LPARAM) {
    paint(reinterpret_cast<HDC>(dc));
    return 0;
}

LRESULT EditControl::on_erase_background(WPARAM, LPARAM) {
    return 1; // painting fills the whole client area
}

// A new size changes the automatic rectangle, the wrap width, the caret's visibility and the bar
// pages, in that order.
LRESULT EditControl::on_size(WPARAM, LPARAM) {
    update_format_rect();
    relayout();
    scroll_caret_into_view();
    update_scroll_bars();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    update_caret();
    return 0;
}

// WM_ENABLE and WM_STYLECHANGED: the look or the lines may change.
LRESULT EditControl::on_state_changed(WPARAM, LPARAM) {
    relayout();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return 0;
}

LRESULT EditControl::on_set_font(WPARAM font, LPARAM redraw) {
    set_font(reinterpret_cast<HFONT>(font));
    relayout();
    if (m_focused) {
        // The caret is made again because its height follows the line height of the new font.
        CreateCaret(m_hwnd, nullptr, caret_width, m_line_height);
        ShowCaret(m_hwnd);
    }
    scroll_caret_into_view();
    update_caret();
    if (LOWORD(redraw))
        InvalidateRect(m_hwnd, nullptr, TRUE);
    return 0;
}

LRESULT EditControl::on_get_font(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(m_font);
}

LRESULT EditControl::on_set_text(WPARAM, LPARAM text) {
    set_text(reinterpret_cast<const char*>(text));
    return TRUE;
}

LRESULT EditControl::on_get_text(WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    // The size counts the terminator. With size 4 and "hello", the buffer gets "hel" and 3 is
    // returned; size 0 writes nothing.
    const size_t count = std::min(size_t(size) - 1, m_buffer.length());
    std::memcpy(out, m_buffer.text().data(), count);
    out[count] = '\0';
    return LRESULT(count);
}

LRESULT EditControl::on_get_text_length(WPARAM, LPARAM) {
    // The length is in bytes, not characters.
    return LRESULT(m_buffer.length());
}

LRESULT EditControl::on_set_focus(WPARAM, LPARAM) {
    m_focused = true;
    // The caret is made before it is placed and shown. A selection hidden while unfocused is
    // repainted to appear.
    CreateCaret(m_hwnd, nullptr, caret_width, m_line_height);
    update_caret();
    ShowCaret(m_hwnd);
    if (m_buffer.has_selection())
        InvalidateRect(m_hwnd, nullptr, TRUE);
    notify(EN_SETFOCUS);
    return 0;
}

LRESULT EditControl::on_destroy(WPARAM, LPARAM) {
    // The caret belongs to the focused control and goes with it.
    if (m_focused)
        DestroyCaret();
    m_focused = false;
    return 0;
}

LRESULT EditControl::on_kill_focus(WPARAM, LPARAM) {
    m_focused = false;
    // A repaint is needed only when the selection hides on losing focus.
    DestroyCaret();
    if (m_buffer.has_selection() && !(style() & ES_NOHIDESEL))
        InvalidateRect(m_hwnd, nullptr, TRUE);
    notify(EN_KILLFOCUS);
    return 0;
}

LRESULT EditControl::on_left_button_down(WPARAM keys, LPARAM point) {
    // Focus comes first so the caret exists before it is moved. Capture keeps drags that leave the
    // window extending the selection.
    if (GetFocus() != m_hwnd)
        SetFocus(m_hwnd);
    const POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    m_goal_x = -1;
    move_caret(caret_target_from_point(at),
               (keys & MK_SHIFT) ? Selecting::Extend : Selecting::Move);
    SetCapture(m_hwnd);
    m_mouse_selecting = true;
    return 0;
}

LRESULT EditControl::on_mouse_move(WPARAM, LPARAM point) {
    if (m_mouse_selecting)
        move_caret(caret_target_from_point({GET_X_LPARAM(point), GET_Y_LPARAM(point)}),
                   Selecting::Extend);
    return 0;
}

LRESULT EditControl::on_left_button_up(WPARAM, LPARAM) {
    if (m_mouse_selecting) {
        m_mouse_selecting = false;
        ReleaseCapture();
    }
    return 0;
}

LRESULT EditControl::on_left_button_double_click(WPARAM, LPARAM point) {
    // Selects the word, run of punctuation or run of blanks under the point, with the caret at its
    // end.
    const auto [start, end] =
        m_buffer.word_around(position_from_point({GET_X_LPARAM(point), GET_Y_LPARAM(point)}));
    select(start, end);
    return 0;
}

LRESULT EditControl::on_capture_changed(WPARAM, LPARAM) {
    // Any loss of capture ends the drag.
    m_mouse_selecting = false;
    return 0;
}

LRESULT EditControl::on_mouse_wheel(WPARAM wparam, LPARAM) {
    // The wheel delta is the signed high word of wParam. Each 120 is one notch scrolling 3 lines,
    // forward toward the top. Deltas under 120 divide to 0 and do nothing.
    const int notches = GET_Y_LPARAM(wparam) / 120;
    if (multiline() && notches)
        scroll_to(size_t(std::clamp(long(m_first_line) - 3L * notches, 0L,
                                    long(m_layout.line_count()) - 1)),
                  m_x_offset);
    return 0;
}

LRESULT EditControl::on_key_down_message(WPARAM key, LPARAM) {
    on_key_down(UINT(key));
    return 0;
}

LRESULT EditControl::on_char(WPARAM byte, LPARAM) {
    type_byte(static_cast<unsigned char>(byte));
    return 0;
}

LRESULT EditControl::on_vertical_scroll(WPARAM request, LPARAM) {
    on_scroll_bar(true, LOWORD(request), HIWORD(request));
    return 0;
}

LRESULT EditControl::on_horizontal_scroll(WPARAM request, LPARAM) {
    on_scroll_bar(false, LOWORD(request), HIWORD(request));
    return 0;
}

LRESULT EditControl::on_cut(WPARAM, LPARAM) {
    cut();
    return 0;
}

LRESULT EditControl::on_copy(WPARAM, LPARAM) {
    copy();
    return 0;
}

LRESULT EditControl::on_paste(WPARAM, LPARAM) {
    paste();
    return 0;
}

LRESULT EditControl::on_clear(WPARAM, LPARAM) {
    clear();
    return 0;
}

// WM_UNDO and EM_UNDO.
LRESULT EditControl::on_undo(WPARAM, LPARAM) {
    undo();
    return TRUE;
}

LRESULT EditControl::on_can_undo(WPARAM, LPARAM) {
    return m_buffer.can_undo();
}

LRESULT EditControl::on_empty_undo_buffer(WPARAM, LPARAM) {
    m_buffer.empty_undo();
    return 0;
}

LRESULT EditControl::on_set_selection(WPARAM first, LPARAM last) {
    const auto start = INT_PTR(first);
    const auto end = INT_PTR(last);
    const size_t length = m_buffer.length();
    // A start of -1 keeps the caret and drops the selection. Any other negative value means the
    // text length, so (0, -1) selects everything.
    if (start == -1) {
        select(m_buffer.caret(), m_buffer.caret());
        return 0;
    }
    select(start < 0 ? length : size_t(start), end < 0 ? length : size_t(end));
    return 0;
}

LRESULT EditControl::on_replace_selection(WPARAM can_undo, LPARAM text) {
    if (text)
        replace_selection(reinterpret_cast<const char*>(text), Source::Program);
    // With wParam 0 the replacement cannot be undone; the undo step is emptied after it.
    if (!can_undo)
        m_buffer.empty_undo();
    return 0;
}

LRESULT EditControl::on_limit_text(WPARAM limit, LPARAM) {
    // A limit of 0 means the largest limit for the control's kind.
    m_buffer.set_limit(limit ? size_t(limit)
                             : (multiline() ? multiline_maximum : single_line_maximum));
    return 0;
}

LRESULT EditControl::on_get_limit_text(WPARAM, LPARAM) {
    return LRESULT(m_buffer.limit());
}

LRESULT EditControl::on_get_modify(WPARAM, LPARAM) {
    return m_buffer.modified();
}

LRESULT EditControl::on_set_modify(WPARAM modified, LPARAM) {
    m_buffer.set_modified(modified != 0);
    return 0;
}

LRESULT EditControl::on_get_line_count(WPARAM, LPARAM) {
    return LRESULT(m_layout.line_count());
}

LRESULT EditControl::on_line_index(WPARAM line_number, LPARAM) {
    const size_t line =
        INT_PTR(line_number) == -1 ? m_layout.line_of(m_buffer.caret()) : size_t(line_number);
    return line < m_layout.line_count() ? LRESULT(m_layout.line(line).start) : -1;
}

LRESULT EditControl::on_line_from_char(WPARAM position, LPARAM) {
    // -1 means the line of the selection start; positions past the end use the last position.
    return LRESULT(m_layout.line_of(INT_PTR(position) == -1
                                        ? m_buffer.selection_start()
                                        : std::min(size_t(position), m_buffer.length())));
}

LRESULT EditControl::on_get_first_visible_line(WPARAM, LPARAM) {
    if (multiline())
        return LRESULT(m_first_line);
    // A single line reports the character at its horizontal scroll, which is the first one
    // visible.
    return LRESULT(m_layout.position_at(m_buffer.text(), m_layout.line(0), m_x_offset));
}

LRESULT EditControl::on_scroll_caret(WPARAM, LPARAM) {
    scroll_caret_into_view();
    return TRUE;
}

LRESULT EditControl::on_line_scroll(WPARAM columns, LPARAM lines) {
    if (!multiline())
        return FALSE;
    scroll_to(
        size_t(std::clamp(long(m_first_line) + long(lines), 0L, long(m_layout.line_count()) - 1)),
        wraps() ? 0 : m_x_offset + int(INT_PTR(columns)) * m_average_char_width);
    return TRUE;
}

LRESULT EditControl::on_scroll(WPARAM request, LPARAM) {
    // EM_SCROLL moves vertically only and has no thumb.
    return on_scroll_bar(true, LOWORD(request), 0);
}

LRESULT EditControl::on_get_rect(WPARAM, LPARAM rect) {
    if (auto* out = reinterpret_cast<RECT*>(rect))
        *out = m_format;
    return 0;
}

LRESULT EditControl::on_set_rect(WPARAM, LPARAM rect) {
    set_rect(reinterpret_cast<const RECT*>(rect), true);
    return 0;
}

LRESULT EditControl::on_set_rect_without_painting(WPARAM, LPARAM rect) {
    set_rect(reinterpret_cast<const RECT*>(rect), false);
    return 0;
}

LRESULT EditControl::on_get_margins(WPARAM, LPARAM) {
    return LRESULT(MAKELONG(WORD(m_left_margin), WORD(m_right_margin)));
}

LRESULT EditControl::on_position_from_char(WPARAM position, LPARAM) {
    // Client coordinates packed as 16-bit words, x low and y high.
    const POINT at = point_of(std::min(size_t(position), m_buffer.length()));
    return LRESULT(MAKELONG(WORD(at.x), WORD(at.y)));
}

LRESULT EditControl::on_char_from_position(WPARAM, LPARAM point) {
    const size_t position = position_from_point({GET_X_LPARAM(point), GET_Y_LPARAM(point)});
    // Position low and line high, each cut to 16 bits.
    return LRESULT(MAKELONG(WORD(position), WORD(m_layout.line_of(position))));
}

LRESULT EditControl::on_set_read_only(WPARAM read_only, LPARAM) {
    const DWORD s = style();
    // The read-only state lives in the style bit. The repaint is needed because read-only controls
    // ask for WM_CTLCOLORSTATIC.
    SetWindowLongA(m_hwnd, GWL_STYLE, LONG(read_only ? s | ES_READONLY : s & ~DWORD(ES_READONLY)));
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT EditControl::on_set_password_char(WPARAM character, LPARAM) {
    const DWORD s = style();
    // Multi-line controls ignore this. Zero removes ES_PASSWORD and keeps the old mask character.
    if (multiline())
        return 0;
    if (character)
        m_password_char = char(character);
    SetWindowLongA(m_hwnd, GWL_STYLE, LONG(character ? s | ES_PASSWORD : s & ~DWORD(ES_PASSWORD)));
    // set_font runs again so the measure function captures the new password state and mask.
    set_font(m_font);
    relayout();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    update_caret();
    return 0;
}

LRESULT EditControl::on_set_tab_stops(WPARAM count, LPARAM stops_address) {
    // One uniform stop, in dialog units (4 to an average character); none: the default.
    const auto* stops = reinterpret_cast<const int*>(stops_address);
    // Only the first stop is used. A stop of 16 units with an average width of 7 gives 28 pixels.
    m_tab_stop = count >= 1 && stops ? stops[0] * m_average_char_width / 4 : 0;
    set_font(m_font);
    relayout();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return TRUE;
}

const std::unordered_map<UINT, EditControl::MessageHandler>& EditControl::message_handlers() {
    // The table is built once, on the first call, and shared by every control. WM_UNDO and EM_UNDO
    // share a handler, as do WM_ENABLE and WM_STYLECHANGED.
    static const std::unordered_map<UINT, MessageHandler> handlers{
        {WM_PAINT, &EditControl::on_paint},
        {WM_PRINTCLIENT, &EditControl::on_print_client},
        {WM_ERASEBKGND, &EditControl::on_erase_background},
        {WM_SIZE, &EditControl::on_size},
        {WM_ENABLE, &EditControl::on_state_changed},
        {WM_STYLECHANGED, &EditControl::on_state_changed},
        {WM_GETDLGCODE, &EditControl::on_get_dialog_code},
        {WM_SETFONT, &EditControl::on_set_font},
        {WM_GETFONT, &EditControl::on_get_font},
        {WM_SETTEXT, &EditControl::on_set_text},
        {WM_GETTEXT, &EditControl::on_get_text},
        {WM_GETTEXTLENGTH, &EditControl::on_get_text_length},
        {WM_SETFOCUS, &EditControl::on_set_focus},
        {WM_DESTROY, &EditControl::on_destroy},
        {WM_KILLFOCUS, &EditControl::on_kill_focus},
        {WM_LBUTTONDOWN, &EditControl::on_left_button_down},
        {WM_MOUSEMOVE, &EditControl::on_mouse_move},
        {WM_LBUTTONUP, &EditControl::on_left_button_up},
        {WM_LBUTTONDBLCLK, &EditControl::on_left_button_double_click},
        {WM_CAPTURECHANGED, &EditControl::on_capture_changed},
        {WM_MOUSEWHEEL, &EditControl::on_mouse_wheel},
        {WM_KEYDOWN, &EditControl::on_key_down_message},
        {WM_CHAR, &EditControl::on_char},
        {WM_VSCROLL, &EditControl::on_vertical_scroll},
        {WM_HSCROLL, &EditControl::on_horizontal_scroll},
        {WM_CUT, &EditControl::on_cut},
        {WM_COPY, &EditControl::on_copy},
        {WM_PASTE, &EditControl::on_paste},
        {WM_CLEAR, &EditControl::on_clear},
        {WM_UNDO, &EditControl::on_undo},
        {EM_UNDO, &EditControl::on_undo},
        {EM_CANUNDO, &EditControl::on_can_undo},
        {EM_EMPTYUNDOBUFFER, &EditControl::on_empty_undo_buffer},
        {EM_GETSEL, &EditControl::on_get_selection},
        {EM_SETSEL, &EditControl::on_set_selection},
        {EM_REPLACESEL, &EditControl::on_replace_selection},
        {EM_LIMITTEXT, &EditControl::on_limit_text},
        {EM_GETLIMITTEXT, &EditControl::on_get_limit_text},
        {EM_GETMODIFY, &EditControl::on_get_modify},
        {EM_SETMODIFY, &EditControl::on_set_modify},
        {EM_GETLINECOUNT, &EditControl::on_get_line_count},
        {EM_LINEINDEX, &EditControl::on_line_index},
        {EM_LINEFROMCHAR, &EditControl::on_line_from_char},
        {EM_LINELENGTH, &EditControl::on_line_length},
        {EM_GETLINE, &EditControl::on_get_line},
        {EM_GETFIRSTVISIBLELINE, &EditControl::on_get_first_visible_line},
        {EM_SCROLLCARET, &EditControl::on_scroll_caret},
        {EM_LINESCROLL, &EditControl::on_line_scroll},
        {EM_SCROLL, &EditControl::on_scroll},
        {EM_GETRECT, &EditControl::on_get_rect},
        {EM_SETRECT, &EditControl::on_set_rect},
        {EM_SETRECTNP, &EditControl::on_set_rect_without_painting},
        {EM_SETMARGINS, &EditControl::on_set_margins},
        {EM_GETMARGINS, &EditControl::on_get_margins},
        {EM_POSFROMCHAR, &EditControl::on_position_from_char},
        {EM_CHARFROMPOS, &EditControl::on_char_from_position},
        {EM_SETREADONLY, &EditControl::on_set_read_only},
        {EM_SETPASSWORDCHAR, &EditControl::on_set_password_char},
        {EM_SETTABSTOPS, &EditControl::on_set_tab_stops},
    };
    return handlers;
}

LRESULT EditControl::handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // The handle is refreshed on every message, so methods can use m_hwnd from WM_CREATE on.
    m_hwnd = hwnd;
    if (message == WM_CREATE) {
        create(*reinterpret_cast<const CREATESTRUCTA*>(lparam));
        return 0;
    }
    // Until WM_CREATE has made the measuring DC, every message goes to the default handling.
    if (!m_measure_dc)
        return DefWindowProcA(hwnd, message, wparam, lparam);
    const auto& handlers = message_handlers();
    const auto found = handlers.find(message);
    if (found == handlers.end())
        return DefWindowProcA(hwnd, message, wparam, lparam);
    return (this->*found->second)(wparam, lparam);
}

namespace {

// Adapts the member handle to the free function control_window_proc calls with the state.
LRESULT handle_message(HWND hwnd, EditControl& control, UINT message, WPARAM wparam,
                       LPARAM lparam) {
    return control.handle(hwnd, message, wparam, lparam);
}

} // namespace

LRESULT CALLBACK edit_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // On WM_NCCREATE, WS_BORDER is swapped for WS_EX_CLIENTEDGE; control_window_proc then creates
    // the EditControl.
    if (message == WM_NCCREATE) {
        // A bordered edit shows the sunken 3-D edge instead of a flat line.
        const DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
        if (style & WS_BORDER) {
            SetWindowLongA(hwnd, GWL_STYLE, LONG(style & ~DWORD(WS_BORDER)));
            SetWindowLongA(hwnd, GWL_EXSTYLE, GetWindowLongA(hwnd, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
        }
    }
    return control_window_proc<EditControl, handle_message>(hwnd, message, wparam, lparam);
}

} // namespace mullion

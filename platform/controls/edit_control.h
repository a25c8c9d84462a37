#pragma once

#include "controls/edit_buffer.h"
#include "controls/edit_layout.h"

#include "windows.h"

#include <string>
#include <unordered_map>

namespace mullion {

// The "Edit" class: single-line and multi-line text entry. The text and its undo live in an
// EditBuffer, its lines in an EditLayout; this class is the window around them: messages,
// keyboard and mouse, scrolling, the caret, the clipboard, painting and notifications.
class EditControl {
public:
    EditControl() = default;
    EditControl(const EditControl&) = delete;
    EditControl& operator=(const EditControl&) = delete;
    ~EditControl();

    LRESULT handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

private:
    // Where a change comes from decides its filters, undo grouping and the limits that apply.
    enum class Source { Typing, Paste, Program };
    enum class Selecting { Move, Extend };
    // Where a caret at a soft line break shows: at the start of the line that follows (as any
    // position there does), or at the end of the line it ends, after End or a click or
    // vertical move past that line's text.
    enum class Affinity { NextLine, LineEnd };

    DWORD style() const;
    bool multiline() const { return (style() & ES_MULTILINE) != 0; }
    bool read_only() const { return (style() & ES_READONLY) != 0; }
    bool wraps() const;

    void create(const CREATESTRUCTA& create);
    void set_font(HFONT font);
    void update_format_rect();
    void relayout();
    void notify(WORD code) const;

    // Editing.
    bool replace_selection(std::string text, Source source);
    bool fits() const;
    void changed();
    void delete_backward(bool word);
    void delete_forward();
    void undo();
    void set_text(const char* text);
    void type_byte(unsigned char byte);
    void cut();
    void copy() const;
    void paste();
    void clear();

    // Selection and caret.
    struct CaretTarget {
        size_t position = 0;
        Affinity affinity = Affinity::NextLine;
    };
    void select(size_t anchor, size_t caret, Affinity affinity = Affinity::NextLine);
    void move_caret(size_t position, Selecting how, Affinity affinity = Affinity::NextLine);
    void move_caret(CaretTarget target, Selecting how);
    void on_key_down(UINT key);
    CaretTarget vertical_target(int lines) const;
    // The affinity that keeps a position at the end of `line` shown on that line.
    Affinity affinity_in_line(size_t position, size_t line) const;
    CaretTarget caret_target_from_point(POINT point) const;
    size_t position_from_point(POINT point) const;
    // The line the caret shows on, which its affinity decides at a soft break.
    size_t caret_line() const;
    POINT point_of(size_t position) const;
    POINT point_of(size_t position, size_t line) const;
    int line_offset(size_t line) const;
    void update_caret();

    // Scrolling.
    int visible_line_count() const;
    void scroll_caret_into_view();
    void scroll_to(size_t first_line, int x_offset);
    void update_scroll_bars();
    // A scroll bar request (SB_*); `thumb` is the thumb's position for SB_THUMB*.
    LRESULT on_scroll_bar(bool vertical, WORD request, int thumb);

    // Painting.
    void paint(HDC dc);
    void draw_line(HDC dc, size_t line, int y, COLORREF text_colour) const;
    void draw_run(HDC dc, size_t from, size_t to, int left_of_line, int y) const;

    void set_rect(const RECT* rect, bool redraw);

    // Message handlers, one for each message the control answers (WM_CREATE aside, which
    // comes before the control can answer anything else).
    using MessageHandler = LRESULT (EditControl::*)(WPARAM wparam, LPARAM lparam);
    static const std::unordered_map<UINT, MessageHandler>& message_handlers();
    LRESULT on_paint(WPARAM, LPARAM);
    LRESULT on_print_client(WPARAM dc, LPARAM);
    LRESULT on_erase_background(WPARAM, LPARAM);
    LRESULT on_size(WPARAM, LPARAM);
    LRESULT on_state_changed(WPARAM, LPARAM);
    LRESULT on_get_dialog_code(WPARAM, LPARAM message_address);
    LRESULT on_set_font(WPARAM font, LPARAM redraw);
    LRESULT on_get_font(WPARAM, LPARAM);
    LRESULT on_set_text(WPARAM, LPARAM text);
    LRESULT on_get_text(WPARAM size, LPARAM buffer);
    LRESULT on_get_text_length(WPARAM, LPARAM);
    LRESULT on_set_focus(WPARAM, LPARAM);
    LRESULT on_destroy(WPARAM, LPARAM);
    LRESULT on_kill_focus(WPARAM, LPARAM);
    LRESULT on_left_button_down(WPARAM keys, LPARAM point);
    LRESULT on_mouse_move(WPARAM, LPARAM point);
    LRESULT on_left_button_up(WPARAM, LPARAM);
    LRESULT on_left_button_double_click(WPARAM, LPARAM point);
    LRESULT on_capture_changed(WPARAM, LPARAM);
    LRESULT on_mouse_wheel(WPARAM wparam, LPARAM);
    LRESULT on_key_down_message(WPARAM key, LPARAM);
    LRESULT on_char(WPARAM byte, LPARAM);
    LRESULT on_vertical_scroll(WPARAM request, LPARAM);
    LRESULT on_horizontal_scroll(WPARAM request, LPARAM);
    LRESULT on_cut(WPARAM, LPARAM);
    LRESULT on_copy(WPARAM, LPARAM);
    LRESULT on_paste(WPARAM, LPARAM);
    LRESULT on_clear(WPARAM, LPARAM);
    LRESULT on_undo(WPARAM, LPARAM);
    LRESULT on_can_undo(WPARAM, LPARAM);
    LRESULT on_empty_undo_buffer(WPARAM, LPARAM);
    LRESULT on_get_selection(WPARAM start_address, LPARAM end_address);
    LRESULT on_set_selection(WPARAM first, LPARAM last);
    LRESULT on_replace_selection(WPARAM can_undo, LPARAM text);
    LRESULT on_limit_text(WPARAM limit, LPARAM);
    LRESULT on_get_limit_text(WPARAM, LPARAM);
    LRESULT on_get_modify(WPARAM, LPARAM);
    LRESULT on_set_modify(WPARAM modified, LPARAM);
    LRESULT on_get_line_count(WPARAM, LPARAM);
    LRESULT on_line_index(WPARAM line_number, LPARAM);
    LRESULT on_line_from_char(WPARAM position, LPARAM);
    LRESULT on_line_length(WPARAM position, LPARAM);
    LRESULT on_get_line(WPARAM line, LPARAM buffer);
    LRESULT on_get_first_visible_line(WPARAM, LPARAM);
    LRESULT on_scroll_caret(WPARAM, LPARAM);
    LRESULT on_line_scroll(WPARAM columns, LPARAM lines);
    LRESULT on_scroll(WPARAM request, LPARAM);
    LRESULT on_get_rect(WPARAM, LPARAM rect);
    LRESULT on_set_rect(WPARAM, LPARAM rect);
    LRESULT on_set_rect_without_painting(WPARAM, LPARAM rect);
    LRESULT on_set_margins(WPARAM which, LPARAM margins);
    LRESULT on_get_margins(WPARAM, LPARAM);
    LRESULT on_position_from_char(WPARAM position, LPARAM);
    LRESULT on_char_from_position(WPARAM, LPARAM point);
    LRESULT on_set_read_only(WPARAM read_only, LPARAM);
    LRESULT on_set_password_char(WPARAM character, LPARAM);
    LRESULT on_set_tab_stops(WPARAM count, LPARAM stops_address);

    HWND m_hwnd = nullptr;
    EditBuffer m_buffer;
    EditLayout m_layout;
    HFONT m_font = nullptr;
    HDC m_measure_dc = nullptr;
    int m_line_height = 16;
    int m_average_char_width = 8;
    int m_left_margin = 1;
    int m_right_margin = 1;
    RECT m_format{0, 0, 0, 0};
    bool m_format_set_by_program = false;
    size_t m_first_line = 0;
    int m_x_offset = 0;
    int m_tab_stop = 0; // pixels; 0 = every 8 average characters
    char m_password_char = '*';
    bool m_focused = false;
    bool m_mouse_selecting = false;
    int m_goal_x = -1; // the column Up and Down keep to, -1 when it must be taken anew
    Affinity m_caret_affinity = Affinity::NextLine;
    std::string m_pending_character; // bytes of a UTF-8 character still arriving by WM_CHAR
};

LRESULT CALLBACK edit_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace mullion

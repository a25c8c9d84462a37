// The "Button" control: its states, clicks (mouse, Space, BM_CLICK), automatic check boxes and
// radio groups, notifications to the parent, and its classic 3-D drawing.
#include "controls/button_control.h"

#include "controls/control_class.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace mullion {

namespace {

// Reads the pointer held in the window's pointer-sized extra slot at offset 0; the slot reads as
// null until a pointer is stored there, which paint_button checks for.
ButtonState* state_of(HWND hwnd) {
    return reinterpret_cast<ButtonState*>(GetWindowLongPtrA(hwnd, 0));
}

DWORD style_of(HWND hwnd) {
    return DWORD(GetWindowLongA(hwnd, GWL_STYLE));
}

// The type is only the bits under BS_TYPEMASK; BS_PUSHLIKE, BS_NOTIFY, BS_LEFTTEXT and the
// alignment bits lie outside it.
DWORD type_of(HWND hwnd) {
    return style_of(hwnd) & BS_TYPEMASK;
}

bool is_radio_type(DWORD type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool is_check_type(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE;
}

std::string window_text(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    // One extra character leaves room for the terminator GetWindowTextA writes; resize then drops
    // it, leaving an empty string when the length is 0.
    std::string text(size_t(length) + 1, '\0');
    GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(size_t(std::max(0, length)));
    return text;
}

// WM_COMMAND carries the control ID in the low word of wparam, the notification code in the high
// word and the button's handle as lparam. SendMessage waits, so the parent's handler has run
// before this returns. Without a parent nothing is sent.
void notify_parent(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    if (parent)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code),
                     reinterpret_cast<LPARAM>(hwnd));
}

void repaint(HWND hwnd) {
    // Invalidates the whole client area with erase set to FALSE, so the next WM_PAINT redraws it
    // without a background erase first.
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Push buttons, group boxes and owner-drawn buttons keep their stored check unchanged. A two-state
// button given BST_INDETERMINATE stores BST_CHECKED instead, and any nonzero value counts as
// checked for the tab stop.
void set_check(HWND hwnd, ButtonState& state, UINT check) {
    const DWORD type = type_of(hwnd);
    if (!is_check_type(type) && !is_radio_type(type))
        return;
    if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE)
        check = BST_CHECKED;
    // The checked radio button of a group is the group's tab stop.
    if (is_radio_type(type)) {
        const DWORD style = style_of(hwnd);
        const DWORD wanted = check ? style | WS_TABSTOP : style & ~WS_TABSTOP;
        if (wanted != style)
            SetWindowLongA(hwnd, GWL_STYLE, LONG(wanted));
    }
    // Repaints only on a real change, so BM_SETCHECK with the current value draws nothing.
    if (state.check != check) {
        state.check = check;
        repaint(hwnd);
    }
}

// Unchecks the other automatic radio buttons of the button's group: the siblings from the
// nearest WS_GROUP one at or before it up to the next WS_GROUP one.
void uncheck_group(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    // A button without a parent has no siblings to walk, so nothing is unchecked.
    if (!parent)
        return;
    HWND first = hwnd;
    // Walks back to the nearest WS_GROUP sibling, or to the first sibling if none has it; a button
    // with WS_GROUP itself starts the walk at itself.
    while (!(style_of(first) & WS_GROUP)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous)
            break;
        first = previous;
    }
    // Walks forward from the group's start until the next WS_GROUP sibling or the last sibling.
    for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling != first && (style_of(sibling) & WS_GROUP))
            break;
        if (sibling == hwnd)
            continue;
        char class_name[16];
        GetClassNameA(sibling, class_name, sizeof class_name);
        // Only automatic radio buttons of this class are touched. BM_SETCHECK goes through each
        // sibling's own handler, so its tab stop and repaint are updated as well.
        if (lstrcmpiA(class_name, "Button") == 0 && type_of(sibling) == BS_AUTORADIOBUTTON)
            SendMessageA(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// A completed click: automatic buttons change their check, then the parent hears BN_CLICKED.
void click(HWND hwnd, ButtonState& state) {
    // The check changes before BN_CLICKED is sent, so a parent that reads BM_GETCHECK while
    // handling the notification sees the new value. Other types, including plain check boxes and
    // radio buttons, only notify.
    switch (type_of(hwnd)) {
    case BS_AUTOCHECKBOX:
        set_check(hwnd, state, state.check ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked, checked, indeterminate: from BST_INDETERMINATE (2) the next value is
        // (2 + 1) % 3 = 0, unchecked.
        set_check(hwnd, state, (state.check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        // This button is checked first; uncheck_group then clears the rest of the group and skips
        // this one.
        set_check(hwnd, state, BST_CHECKED);
        uncheck_group(hwnd);
        break;
    default:
        break;
    }
    notify_parent(hwnd, BN_CLICKED);
}

DRAWITEMSTRUCT owner_draw_item(HWND hwnd, const ButtonState& state, HDC dc, UINT action) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = UINT(GetDlgCtrlID(hwnd));
    item.itemAction = action;
    // Pushed maps to ODS_SELECTED, focus to ODS_FOCUS and a disabled window to ODS_DISABLED;
    // rcItem is the whole client area.
    item.itemState = (state.pushed ? ODS_SELECTED : 0) | (state.focused ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    item.hwndItem = hwnd;
    item.hDC = dc;
    GetClientRect(hwnd, &item.rcItem);
    return item;
}

void send_draw_item(HWND hwnd, DRAWITEMSTRUCT& item) {
    // The struct lives on the caller's stack, and SendMessage returns only after the parent has
    // handled WM_DRAWITEM.
    if (HWND parent = GetParent(hwnd))
        SendMessageA(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// An owner-drawn button's parent redraws it at once for a change of selection or focus, told
// which of the two changed; a hidden button waits for its next paint.
void owner_draw_now(HWND hwnd, const ButtonState& state, UINT action) {
    if (!IsWindowVisible(hwnd))
        return;
    // No WM_PAINT is underway, so the button takes its own window DC. The font is selected first
    // so the parent draws with the button's font, and RestoreDC undoes whatever the parent changed
    // before the DC is released.
    HDC dc = GetDC(hwnd);
    if (!dc)
        return;
    const int saved = SaveDC(dc);
    SelectObject(dc, state.font ? static_cast<HGDIOBJ>(state.font) : GetStockObject(SYSTEM_FONT));
    DRAWITEMSTRUCT item = owner_draw_item(hwnd, state, dc, action);
    send_draw_item(hwnd, item);
    RestoreDC(dc, saved);
    ReleaseDC(hwnd, dc);
}

// Redraws the button after a change of its pushed or focused look.
void show_state_change(HWND hwnd, const ButtonState& state, UINT owner_draw_action) {
    // Owner-drawn buttons are drawn synchronously by their parent with ODA_SELECT or ODA_FOCUS;
    // every other kind is invalidated and waits for WM_PAINT.
    if (button_kind(style_of(hwnd)) == ButtonKind::OwnerDraw)
        owner_draw_now(hwnd, state, owner_draw_action);
    else
        repaint(hwnd);
}

void set_pushed(HWND hwnd, ButtonState& state, bool pushed) {
    // An unchanged state returns early, so auto-repeated Space presses or mouse moves that stay
    // inside cause no redraw and no repeated BN_HILITE.
    if (state.pushed == pushed)
        return;
    state.pushed = pushed;
    show_state_change(hwnd, state, ODA_SELECT);
    if (style_of(hwnd) & BS_NOTIFY)
        notify_parent(hwnd, pushed ? BN_HILITE : BN_UNHILITE);
}

LRESULT dialog_code(DWORD style) {
    // Push-like check boxes and radio buttons reach the Push case but have neither push type, so
    // they get plain DLGC_BUTTON. Check boxes and owner-drawn buttons fall to the default.
    switch (button_kind(style)) {
    case ButtonKind::Push:
        if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if ((style & BS_TYPEMASK) == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    case ButtonKind::Radio:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case ButtonKind::GroupBox:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

// ---- Drawing ----

struct PaintContext {
    HWND hwnd;
    HDC dc;
    RECT client;
    DWORD style;
    // Refers to the button's live state, so the context is only valid during the paint call that
    // builds it.
    ButtonState& state;
    // Sampled once per paint, so every part of one drawing uses the same enabled look.
    bool enabled;
};

// The parent answers the WM_CTLCOLOR message with a brush and may set text colour and background
// mode on the DC it receives. A null answer falls back to the parent's default handling, then to
// the button-face brush.
HBRUSH control_brush(HWND hwnd, HDC dc, UINT message) {
    HWND parent = GetParent(hwnd);
    HBRUSH brush = nullptr;
    if (parent) {
        brush = reinterpret_cast<HBRUSH>(SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc),
                                                      reinterpret_cast<LPARAM>(hwnd)));
        if (!brush)
            brush = reinterpret_cast<HBRUSH>(DefWindowProcA(
                parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    }
    return brush ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

UINT text_format(DWORD style, UINT horizontal_default) {
    UINT format = 0;
    // BS_CENTER is both alignment bits together: BS_LEFT or BS_RIGHT alone picks that side, both
    // pick the centre, and neither takes horizontal_default, which is DT_CENTER for push buttons
    // and DT_LEFT for check boxes and radio buttons.
    switch (style & BS_CENTER) {
    case BS_LEFT:
        format |= DT_LEFT;
        break;
    case BS_RIGHT:
        format |= DT_RIGHT;
        break;
    case BS_CENTER:
        format |= DT_CENTER;
        break;
    default:
        format |= horizontal_default;
        break;
    }
    // Multiline labels wrap within the area and start at its top; a single line is centred
    // vertically, as DT_VCENTER only acts with DT_SINGLELINE.
    if (style & BS_MULTILINE)
        format |= DT_WORDBREAK;
    else
        format |= DT_SINGLELINE | DT_VCENTER;
    return format;
}

// Push buttons write their label on their own face; the other kinds write it with the
// background mode and colours their parent chose in its control-colour answer.
enum class LabelBackground { Transparent, AsParentChose };

// Text, enabled or embossed the classic way when disabled; returns the rectangle it covers.
RECT draw_label(const PaintContext& paint, RECT area, UINT format, LabelBackground background) {
    const std::string text = window_text(paint.hwnd);
    RECT bounds = area;
    // DT_CALCRECT measures without drawing; with DT_WORDBREAK the area's width decides where the
    // lines wrap.
    DrawTextA(paint.dc, text.c_str(), -1, &bounds, format | DT_CALCRECT);
    // DT_CALCRECT keeps the top-left corner: place the measured box as the format would.
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    // Example: an area from 10 to 110 and a measured width of 40 give a centred left of 10 + (100
    // - 40) / 2 = 40 and a right of 80.
    if (format & DT_CENTER)
        bounds.left = area.left + (area.right - area.left - width) / 2;
    else if (format & DT_RIGHT)
        bounds.left = area.right - width;
    if (format & DT_VCENTER)
        bounds.top = area.top + (area.bottom - area.top - height) / 2;
    bounds.right = bounds.left + width;
    bounds.bottom = bounds.top + height;
    // An enabled label with AsParentChose keeps whatever background mode the parent's
    // control-colour answer left on the DC. Disabled text is always transparent so the second
    // embossed pass does not paint a box over the first.
    if (background == LabelBackground::Transparent || !paint.enabled)
        SetBkMode(paint.dc, TRANSPARENT);
    if (paint.enabled) {
        // The text is drawn into area with the same format, which places it where bounds says;
        // bounds is only returned, for the caller's focus rectangle.
        DrawTextA(paint.dc, text.c_str(), -1, &area, format);
    } else {
        // The highlight copy goes one pixel down and right, the gray copy on top, and the caller's
        // text colour is then restored.
        const COLORREF previous = SetTextColor(paint.dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        RECT shifted = area;
        OffsetRect(&shifted, 1, 1);
        DrawTextA(paint.dc, text.c_str(), -1, &shifted, format);
        SetTextColor(paint.dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextA(paint.dc, text.c_str(), -1, &area, format);
        SetTextColor(paint.dc, previous);
    }
    return bounds;
}

SIZE icon_size(HICON icon) {
    // Falls back to 32 x 32 when GetIconInfo fails. GetIconInfo hands back bitmaps the caller must
    // delete, hence the DeleteObject calls. A monochrome icon has no colour bitmap and its mask
    // stacks the AND and XOR halves, so a 32 x 64 mask gives 32 x 32.
    SIZE size{32, 32};
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return size;
    BITMAP bitmap{};
    if (GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap))
        size = {bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return size;
}

// The button's picture drawn at (x, y): its bitmap copied, or its icon through its masks.
void draw_picture(HDC dc, const ButtonState& state, bool icon, int x, int y, SIZE size) {
    if (icon) {
        // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
        DrawIconEx(dc, x, y, state.icon, 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, state.bitmap);
    BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    // The memory DC's original bitmap is put back before DeleteDC so the button's bitmap is
    // deselected; the bitmap itself is not deleted here.
    SelectObject(memory, previous);
    DeleteDC(memory);
}

// A disabled picture is shown etched: the shape of its dark pixels (darker than middle gray,
// over a white background) in the 3-D highlight colour one pixel down and to the right, with
// the same shape in the 3-D shadow colour on top.
void draw_etched_picture(HDC dc, const ButtonState& state, bool icon, int x, int y, SIZE size) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP canvas = CreateCompatibleBitmap(dc, size.cx, size.cy);
    HGDIOBJ previous = SelectObject(memory, canvas);
    RECT all{0, 0, size.cx, size.cy};
    // The picture goes onto a white scratch bitmap of its own size, is read back pixel by pixel,
    // and the scratch objects are freed before anything is drawn on the target.
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    draw_picture(memory, state, icon, 0, 0, size);
    std::vector<bool> shape(size_t(size.cx) * size_t(size.cy));
    for (int row = 0; row < size.cy; ++row)
        for (int column = 0; column < size.cx; ++column) {
            const COLORREF c = GetPixel(memory, column, row);
            // The channel sum runs from 0 to 765: middle gray (128, 128, 128) sums to 384 and is
            // not dark, (127, 127, 127) sums to 381 and is, and the white background never is.
            shape[size_t(row) * size_t(size.cx) + size_t(column)] =
                GetRValue(c) + GetGValue(c) + GetBValue(c) < 384;
        }
    SelectObject(memory, previous);
    DeleteObject(canvas);
    DeleteDC(memory);
    const COLORREF highlight = GetSysColor(COLOR_3DHILIGHT);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    // The highlight pass at offset 1 runs first, so the shadow pass at offset 0 overwrites it
    // wherever the two overlap.
    for (const int offset : {1, 0})
        for (int row = 0; row < size.cy; ++row)
            for (int column = 0; column < size.cx; ++column)
                if (shape[size_t(row) * size_t(size.cx) + size_t(column)])
                    SetPixel(dc, x + column + offset, y + row + offset,
                             offset ? highlight : shadow);
}

// The picture of a BS_BITMAP or BS_ICON button, centred in the area.
void draw_image(const PaintContext& paint, RECT area) {
    // BS_ICON picks the icon, anything else the bitmap; a missing handle or an unreadable bitmap
    // draws nothing.
    const bool icon = (paint.style & BS_ICON) != 0;
    SIZE size{};
    if (icon) {
        if (!paint.state.icon)
            return;
        size = icon_size(paint.state.icon);
    } else {
        BITMAP bitmap{};
        if (!paint.state.bitmap || !GetObjectA(paint.state.bitmap, sizeof bitmap, &bitmap))
            return;
        size = {bitmap.bmWidth, bitmap.bmHeight};
    }
    // A picture larger than the area starts before its edge: a 100-wide bitmap in an 80-wide area
    // gets x = left + (80 - 100) / 2 = left - 10.
    const int x = area.left + (area.right - area.left - size.cx) / 2;
    const int y = area.top + (area.bottom - area.top - size.cy) / 2;
    if (paint.enabled)
        draw_picture(paint.dc, paint.state, icon, x, y, size);
    else
        draw_etched_picture(paint.dc, paint.state, icon, x, y, size);
}

void paint_push_button(const PaintContext& paint, bool pushed) {
    control_brush(paint.hwnd, paint.dc, WM_CTLCOLORBTN);
    RECT face = paint.client;
    const bool is_default = (paint.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    // The default push button gets a one-pixel window-frame outline, and everything else is drawn
    // one pixel inside it.
    if (is_default) {
        FrameRect(paint.dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&face, -1, -1);
    }
    // The pressed face is flat, a shadow-coloured line around a face fill; the released face is a
    // raised edge whose middle BF_MIDDLE fills.
    if (pushed) {
        FrameRect(paint.dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
        RECT inner = face;
        InflateRect(&inner, -1, -1);
        FillRect(paint.dc, &inner, GetSysColorBrush(COLOR_BTNFACE));
    } else {
        RECT edge = face;
        DrawEdge(paint.dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    RECT content = face;
    // Content sits 3 pixels inside the face and moves one pixel down and right while pressed.
    InflateRect(&content, -3, -3);
    if (pushed)
        OffsetRect(&content, 1, 1);
    if (paint.style & (BS_BITMAP | BS_ICON)) {
        draw_image(paint, content);
    } else {
        SetTextColor(paint.dc, GetSysColor(COLOR_BTNTEXT));
        draw_label(paint, content, text_format(paint.style, DT_CENTER),
                   LabelBackground::Transparent);
    }
    if (paint.state.focused) {
        RECT focus = face;
        // Inset 4 from the face, one pixel inside the content's edge.
        InflateRect(&focus, -4, -4);
        DrawFocusRect(paint.dc, &focus);
    }
}

void draw_check_box(HDC dc, RECT box, UINT check, bool pushed, bool enabled) {
    RECT edge = box;
    // BF_ADJUST shrinks edge to the area inside the sunken border, which is filled with the face
    // colour when pressed, disabled or indeterminate and the window colour otherwise.
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    const bool face_inside = pushed || !enabled || check == BST_INDETERMINATE;
    FillRect(dc, &edge, GetSysColorBrush(face_inside ? COLOR_BTNFACE : COLOR_WINDOW));
    if (check == BST_UNCHECKED)
        return;
    // The check mark: a short stroke down to the right, then a long one up, three pixels thick.
    const COLORREF color = check == BST_INDETERMINATE || !enabled ? GetSysColor(COLOR_BTNSHADOW)
                                                                  : GetSysColor(COLOR_WINDOWTEXT);
    // Column i (0 to 6) from x0 gets three pixels starting at row y0+1, y0+2, y0+3, y0+4, y0+3,
    // y0+2, y0+1; indeterminate or disabled marks are shadow gray.
    const int x0 = edge.left + 1;
    const int y0 = edge.top + 3;
    for (int i = 0; i < 7; ++i) {
        const int y = i < 3 ? y0 + 1 + i : y0 + 5 - (i - 2);
        for (int t = 0; t < 3; ++t)
            SetPixel(dc, x0 + i, y + t, color);
    }
}

void draw_radio(HDC dc, RECT box, bool checked, bool pushed, bool enabled) {
    // A 12 x 12 circle: shadow on the upper left, highlight on the lower right, white inside.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF light = GetSysColor(COLOR_3DLIGHT);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF inside = GetSysColor(pushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW);
    // Each pixel is tested at its centre against radius 6 around (6, 6): a squared distance above
    // 36 is outside, above 25 the outer ring, above 16 the inner ring in dark shadow or 3-D light,
    // else the inside. Example: pixel (0, 5) has dx -5.5, dy -0.5, d2 30.5, so it is outer ring
    // and upper left, shadow.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const double dx = x + 0.5 - 6;
            const double dy = y + 0.5 - 6;
            const double d2 = dx * dx + dy * dy;
            if (d2 > 36)
                continue;
            const bool upper_left = dx + dy < 0;
            COLORREF color = inside;
            if (d2 > 25)
                color = upper_left ? shadow : highlight;
            else if (d2 > 16)
                color = upper_left ? dark : light;
            SetPixel(dc, box.left + x, box.top + y, color);
        }
    if (checked) {
        const COLORREF dot = enabled ? GetSysColor(COLOR_WINDOWTEXT) : shadow;
        // The dot is the 4 x 4 block of rows and columns 4 to 7 without its four corners, 12
        // pixels.
        for (int y = 4; y < 8; ++y)
            for (int x = 4; x < 8; ++x)
                if (!((x == 4 || x == 7) && (y == 4 || y == 7)))
                    SetPixel(dc, box.left + x, box.top + y, dot);
    }
}

void paint_check_or_radio(const PaintContext& paint, bool radio) {
    HBRUSH brush = control_brush(paint.hwnd, paint.dc, WM_CTLCOLORSTATIC);
    // The whole client area is filled with the parent's WM_CTLCOLORSTATIC brush before the box and
    // label.
    FillRect(paint.dc, &paint.client, brush);
    const int box_size = radio ? 12 : 13;
    const bool left_text = (paint.style & BS_LEFTTEXT) != 0;
    const int height = paint.client.bottom - paint.client.top;
    RECT box;
    box.left = left_text ? paint.client.right - box_size : paint.client.left;
    // The box is centred vertically: a client 20 high and a 13-pixel box give top + (20 - 13) / 2
    // = top + 3. BS_LEFTTEXT moves it to the right edge.
    box.top = paint.client.top + (height - box_size) / 2;
    box.right = box.left + box_size;
    box.bottom = box.top + box_size;
    if (radio)
        draw_radio(paint.dc, box, paint.state.check != BST_UNCHECKED, paint.state.pushed,
                   paint.enabled);
    else
        draw_check_box(paint.dc, box, paint.state.check, paint.state.pushed, paint.enabled);
    RECT text_area = paint.client;
    // A 4-pixel gap separates the box from the label on either side.
    if (left_text)
        text_area.right = box.left - 4;
    else
        text_area.left = box.right + 4;
    RECT covered;
    if (paint.style & (BS_BITMAP | BS_ICON)) {
        draw_image(paint, text_area);
        covered = text_area;
    } else {
        covered = draw_label(paint, text_area, text_format(paint.style, DT_LEFT),
                             LabelBackground::AsParentChose);
    }
    // The focus rectangle hugs the measured label, grown by one pixel and clipped to the client; a
    // picture label frames the whole text area.
    if (paint.state.focused) {
        InflateRect(&covered, 1, 1);
        IntersectRect(&covered, &covered, &paint.client);
        DrawFocusRect(paint.dc, &covered);
    }
}

void paint_group_box(const PaintContext& paint) {
    HBRUSH brush = control_brush(paint.hwnd, paint.dc, WM_CTLCOLORSTATIC);
    const std::string text = window_text(paint.hwnd);
    TEXTMETRICA metrics{};
    GetTextMetricsA(paint.dc, &metrics);
    // The frame runs through the middle of the caption's line.
    RECT frame = paint.client;
    // The font selected in paint_button sets the line: a tmHeight of 16 puts the frame's top edge
    // 8 pixels down.
    frame.top += metrics.tmHeight / 2;
    DrawEdge(paint.dc, &frame, EDGE_ETCHED, BF_RECT);
    if (text.empty())
        return;
    // The caption starts 8 pixels in from each side and is one text line tall.
    RECT caption{paint.client.left + 8, paint.client.top, paint.client.right - 8,
                 paint.client.top + metrics.tmHeight};
    RECT measured = caption;
    DrawTextA(paint.dc, text.c_str(), -1, &measured, DT_SINGLELINE | DT_LEFT | DT_CALCRECT);
    // The measured caption is widened by 2 pixels each side, capped at the caption's right, and
    // filled with the parent's brush, which blanks the frame line behind the text.
    measured.left -= 2;
    measured.right = std::min(measured.right + 2, caption.right);
    FillRect(paint.dc, &measured, brush);
    draw_label(paint, caption, DT_SINGLELINE | DT_LEFT | DT_TOP, LabelBackground::AsParentChose);
}

void paint_owner_drawn(const PaintContext& paint) {
    // Painting an owner-drawn button asks the parent for ODA_DRAWENTIRE on the paint DC.
    DRAWITEMSTRUCT item = owner_draw_item(paint.hwnd, paint.state, paint.dc, ODA_DRAWENTIRE);
    send_draw_item(paint.hwnd, item);
}

void paint_button(HWND hwnd, HDC dc) {
    ButtonState* state = state_of(hwnd);
    // With no state pointer in the window yet, nothing is drawn.
    if (!state)
        return;
    PaintContext paint{hwnd, dc, {}, style_of(hwnd), *state, IsWindowEnabled(hwnd) != FALSE};
    GetClientRect(hwnd, &paint.client);
    // SaveDC and RestoreDC return font, colours and background mode as they were, which matters
    // for WM_PRINTCLIENT, whose DC belongs to the sender.
    const int saved = SaveDC(dc);
    // SYSTEM_FONT stands in when no WM_SETFONT font is set; text measurement in every painter uses
    // this selection.
    SelectObject(dc, state->font ? static_cast<HGDIOBJ>(state->font) : GetStockObject(SYSTEM_FONT));
    switch (button_kind(paint.style)) {
    case ButtonKind::Push:
        // A push-like check box or radio button is drawn pressed while checked as well as while
        // held.
        paint_push_button(paint, state->pushed || ((paint.style & BS_PUSHLIKE) && state->check));
        break;
    case ButtonKind::CheckBox:
        paint_check_or_radio(paint, false);
        break;
    case ButtonKind::Radio:
        paint_check_or_radio(paint, true);
        break;
    case ButtonKind::GroupBox:
        paint_group_box(paint);
        break;
    case ButtonKind::OwnerDraw:
        paint_owner_drawn(paint);
        break;
    }
    RestoreDC(dc, saved);
}

// ---- Messages ----

bool point_inside(HWND hwnd, LPARAM lparam) {
    RECT client;
    GetClientRect(hwnd, &client);
    // Coordinates are extracted signed, so while the mouse is captured a pointer left of or above
    // the button gives negative values and tests outside.
    return PtInRect(&client, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}) != FALSE;
}

// One message to a button, with what most handlers consult.
struct ButtonMessage {
    HWND hwnd;
    ButtonState& state;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    // Style and kind are read once in handle_message; a handler that changes the style still sees
    // the old value here.
    DWORD style;
    ButtonKind kind;
};

LRESULT default_handling(const ButtonMessage& m) {
    return DefWindowProcA(m.hwnd, m.message, m.wparam, m.lparam);
}

LRESULT on_paint(const ButtonMessage& m) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m.hwnd, &ps);
    paint_button(m.hwnd, dc);
    EndPaint(m.hwnd, &ps);
    return 0;
}

LRESULT on_print_client(const ButtonMessage& m) {
    // WM_PRINTCLIENT supplies the target DC in wparam, so the button draws without BeginPaint.
    paint_button(m.hwnd, reinterpret_cast<HDC>(m.wparam));
    return 0;
}

LRESULT on_erase_background(const ButtonMessage&) {
    // Nonzero reports the background as erased without erasing it, so nothing is painted before
    // WM_PAINT.
    return 1;
}

// A group box lets the mouse through to what lies inside its frame.
LRESULT on_hit_test(const ButtonMessage& m) {
    return m.kind == ButtonKind::GroupBox ? HTTRANSPARENT : default_handling(m);
}

LRESULT on_get_dialog_code(const ButtonMessage& m) {
    return dialog_code(m.style);
}

LRESULT on_set_font(const ButtonMessage& m) {
    // The handle is stored, not copied or deleted; a nonzero LOWORD of lparam asks for a redraw
    // now.
    m.state.font = reinterpret_cast<HFONT>(m.wparam);
    if (LOWORD(m.lparam))
        repaint(m.hwnd);
    return 0;
}

LRESULT on_get_font(const ButtonMessage& m) {
    return reinterpret_cast<LRESULT>(m.state.font);
}

// WM_SETTEXT and WM_ENABLE: the default work, then the button shows the change.
LRESULT on_look_changed(const ButtonMessage& m) {
    // The default handling runs first so the new text or enabled state is in place before the
    // repaint is queued.
    const LRESULT result = default_handling(m);
    repaint(m.hwnd);
    return result;
}

LRESULT on_set_focus(const ButtonMessage& m) {
    m.state.focused = true;
    show_state_change(m.hwnd, m.state, ODA_FOCUS);
    if (m.style & BS_NOTIFY)
        notify_parent(m.hwnd, BN_SETFOCUS);
    return 0;
}

LRESULT on_kill_focus(const ButtonMessage& m) {
    m.state.focused = false;
    // Clearing space_held keeps a later Space release from clicking; the pressed look is dropped
    // unless a mouse press is still tracking, where the mouse release decides.
    m.state.space_held = false;
    if (m.state.pushed && !m.state.mouse_tracking)
        set_pushed(m.hwnd, m.state, false);
    show_state_change(m.hwnd, m.state, ODA_FOCUS);
    if (m.style & BS_NOTIFY)
        notify_parent(m.hwnd, BN_KILLFOCUS);
    return 0;
}

// WM_LBUTTONDOWN, and WM_LBUTTONDBLCLK, which is a second press unless the parent asked to
// hear of double clicks.
LRESULT on_left_button_down(const ButtonMessage& m) {
    // Group boxes ignore presses and are never captured.
    if (m.kind == ButtonKind::GroupBox)
        return 0;
    // Double clicks arrive because the class is registered with CS_DBLCLKS; with BS_NOTIFY the
    // parent hears only BN_DOUBLECLICKED, with no press or click.
    if (m.message == WM_LBUTTONDBLCLK && (m.style & BS_NOTIFY)) {
        notify_parent(m.hwnd, BN_DOUBLECLICKED);
        return 0;
    }
    // Focus and capture come first so moves and a release outside the button still reach it;
    // mouse_tracking marks a mouse press in progress.
    SetFocus(m.hwnd);
    SetCapture(m.hwnd);
    m.state.mouse_tracking = true;
    set_pushed(m.hwnd, m.state, true);
    return 0;
}

LRESULT on_mouse_move(const ButtonMessage& m) {
    if (m.state.mouse_tracking)
        set_pushed(m.hwnd, m.state, point_inside(m.hwnd, m.lparam));
    return 0;
}

LRESULT on_left_button_up(const ButtonMessage& m) {
    if (m.state.mouse_tracking) {
        // Inside is measured before capture goes, and mouse_tracking is cleared before
        // ReleaseCapture so the WM_CAPTURECHANGED it sends finds nothing to cancel. Only a release
        // inside clicks.
        const bool inside = point_inside(m.hwnd, m.lparam);
        m.state.mouse_tracking = false;
        ReleaseCapture();
        set_pushed(m.hwnd, m.state, false);
        if (inside)
            click(m.hwnd, m.state);
    }
    return 0;
}

LRESULT on_capture_changed(const ButtonMessage& m) {
    // Capture taken away mid-press cancels the press without a click.
    if (m.state.mouse_tracking) {
        m.state.mouse_tracking = false;
        set_pushed(m.hwnd, m.state, false);
    }
    return 0;
}

LRESULT on_key_down(const ButtonMessage& m) {
    // Only Space is handled here; other keys, and Space on a group box, get the default handling.
    if (m.wparam != VK_SPACE || m.kind == ButtonKind::GroupBox)
        return default_handling(m);
    m.state.space_held = true;
    set_pushed(m.hwnd, m.state, true);
    return 0;
}

LRESULT on_key_up(const ButtonMessage& m) {
    // Only a release that follows a Space press handled here clicks; a stray WM_KEYUP goes to the
    // default handling.
    if (m.wparam != VK_SPACE || !m.state.space_held)
        return default_handling(m);
    m.state.space_held = false;
    set_pushed(m.hwnd, m.state, false);
    click(m.hwnd, m.state);
    return 0;
}

LRESULT on_click(const ButtonMessage& m) {
    // BM_CLICK clicks without the pressed look; disabled buttons and group boxes ignore it.
    if (m.kind != ButtonKind::GroupBox && IsWindowEnabled(m.hwnd))
        click(m.hwnd, m.state);
    return 0;
}

LRESULT on_get_check(const ButtonMessage& m) {
    // Returns the stored value: 0, 1, or 2 for an indeterminate three-state button.
    return m.state.check;
}

LRESULT on_set_check(const ButtonMessage& m) {
    set_check(m.hwnd, m.state, UINT(m.wparam));
    return 0;
}

LRESULT on_get_state(const ButtonMessage& m) {
    // The check stays in the low bits next to the BST_PUSHED and BST_FOCUS flags: checked, pressed
    // and focused give 1 | 4 | 8 = 13.
    return m.state.check | (m.state.pushed ? BST_PUSHED : 0) | (m.state.focused ? BST_FOCUS : 0);
}

LRESULT on_set_state(const ButtonMessage& m) {
    // Goes through set_pushed like the mouse, so owner-drawn buttons redraw with ODA_SELECT and
    // BS_NOTIFY buttons send BN_HILITE or BN_UNHILITE.
    set_pushed(m.hwnd, m.state, m.wparam != 0);
    return 0;
}

LRESULT on_set_style(const ButtonMessage& m) {
    // Only the low 16 bits are replaced: style 0x50010000 with wparam BS_DEFPUSHBUTTON (1) becomes
    // 0x50010001. A nonzero lparam queues a repaint.
    SetWindowLongA(m.hwnd, GWL_STYLE, LONG((m.style & ~0xFFFFu) | (DWORD(m.wparam) & 0xFFFF)));
    if (m.lparam)
        repaint(m.hwnd);
    return 0;
}

LRESULT on_get_image(const ButtonMessage& m) {
    // Any type other than IMAGE_ICON returns the bitmap.
    return m.wparam == IMAGE_ICON ? reinterpret_cast<LRESULT>(m.state.icon)
                                  : reinterpret_cast<LRESULT>(m.state.bitmap);
}

LRESULT on_set_image(const ButtonMessage& m) {
    // Returns the previous handle of the given type; unknown types return 0 and change nothing.
    // Neither old nor new handle is destroyed here.
    LRESULT previous;
    if (m.wparam == IMAGE_ICON) {
        previous = reinterpret_cast<LRESULT>(m.state.icon);
        m.state.icon = reinterpret_cast<HICON>(m.lparam);
    } else if (m.wparam == IMAGE_BITMAP) {
        previous = reinterpret_cast<LRESULT>(m.state.bitmap);
        m.state.bitmap = reinterpret_cast<HBITMAP>(m.lparam);
    } else {
        return 0;
    }
    repaint(m.hwnd);
    return previous;
}

using ButtonMessageHandler = LRESULT (*)(const ButtonMessage&);

const std::unordered_map<UINT, ButtonMessageHandler>& message_handlers() {
    // Built once on first call; each message found maps to one handler taking the prepared
    // ButtonMessage.
    static const std::unordered_map<UINT, ButtonMessageHandler> handlers{
        {WM_PAINT, on_paint},
        {WM_PRINTCLIENT, on_print_client},
        {WM_ERASEBKGND, on_erase_background},
        {WM_NCHITTEST, on_hit_test},
        {WM_GETDLGCODE, on_get_dialog_code},
        {WM_SETFONT, on_set_font},
        {WM_GETFONT, on_get_font},
        {WM_SETTEXT, on_look_changed},
        {WM_ENABLE, on_look_changed},
        {WM_SETFOCUS, on_set_focus},
        {WM_KILLFOCUS, on_kill_focus},
        {WM_LBUTTONDOWN, on_left_button_down},
        {WM_LBUTTONDBLCLK, on_left_button_down},
        {WM_MOUSEMOVE, on_mouse_move},
        {WM_LBUTTONUP, on_left_button_up},
        {WM_CAPTURECHANGED, on_capture_changed},
        {WM_KEYDOWN, on_key_down},
        {WM_KEYUP, on_key_up},
        {BM_CLICK, on_click},
        {BM_GETCHECK, on_get_check},
        {BM_SETCHECK, on_set_check},
        {BM_GETSTATE, on_get_state},
        {BM_SETSTATE, on_set_state},
        {BM_SETSTYLE, on_set_style},
        {BM_GETIMAGE, on_get_image},
        {BM_SETIMAGE, on_set_image},
    };
    return handlers;
}

LRESULT handle_message(HWND hwnd, ButtonState& state, UINT message, WPARAM wparam, LPARAM lparam) {
    // The style is read afresh for every message, so a change made by BM_SETSTYLE or SetWindowLong
    // applies from the next message.
    const DWORD style = style_of(hwnd);
    const ButtonMessage m{hwnd, state, message, wparam, lparam, style, button_kind(style)};
    const auto& handlers = message_handlers();
    const auto found = handlers.find(message);
    // Messages without a handler go to DefWindowProcA.
    return found == handlers.end() ? default_handling(m) : found->second(m);
}

} // namespace

ButtonKind button_kind(DWORD style) {
    // BS_PUSHLIKE turns check box and radio types into Push but not group boxes or owner-drawn
    // buttons; any type not matched, including both push types, is Push.
    const DWORD type = style & BS_TYPEMASK;
    if (type == BS_GROUPBOX)
        return ButtonKind::GroupBox;
    if (type == BS_OWNERDRAW)
        return ButtonKind::OwnerDraw;
    if (is_check_type(type))
        return style & BS_PUSHLIKE ? ButtonKind::Push : ButtonKind::CheckBox;
    if (is_radio_type(type))
        return style & BS_PUSHLIKE ? ButtonKind::Push : ButtonKind::Radio;
    return ButtonKind::Push;
}

LRESULT CALLBACK button_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return control_window_proc<ButtonState, handle_message>(hwnd, message, wparam, lparam);
}

} // namespace mullion

// Measuring and drawing menu bars and popup menus in the classic look.
#include "user/menu_drawing.h"

#include "user/nonclient_paint.h"
#include "user/system_metrics.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

namespace mullion {

namespace {

constexpr int interface_font_height = -11; // -MulDiv(8, 96, 72)
constexpr int bar_item_padding = 6;        // on each side of a bar item's text
constexpr int popup_frame = 3;             // raised edge plus one pixel of menu colour
constexpr int popup_item_height = metrics::menu_bar - 2;
constexpr int separator_height = 9;
constexpr int check_column = metrics::menu_check + 5;
constexpr int arrow_column = 16;
constexpr int accelerator_gap = 16;

HFONT make_interface_font(int weight) {
    return CreateFontA(interface_font_height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                       "MS Sans Serif");
}

// Each '&' makes the following character literal and is dropped, so "&File" becomes "File" and
// "A&&B" becomes "A&B"; a trailing '&' has nothing after it and is kept.
std::string without_mnemonic_markers(std::string_view label) {
    std::string plain;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size())
            ++i;
        plain += label[i];
    }
    return plain;
}

// A device context for measuring text with the menu font.
class MeasuringContext {
public:
    // The font is selected into a memory DC compatible with the screen, so text extents match
    // those of screen drawing; the previous object is kept so the destructor can put it back
    // before deleting the DC.
    explicit MeasuringContext(HFONT font) : m_dc(CreateCompatibleDC(nullptr)) {
        m_previous = SelectObject(m_dc, font);
    }
    // The original object is selected back before DeleteDC, so the shared menu font handle is
    // never left selected into a DC that is being destroyed.
    ~MeasuringContext() {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
    }
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;
    HDC dc() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// The brush comes from GetSysColorBrush, which the system owns, so nothing is deleted here.
void fill(HDC dc, int x, int y, int width, int height, int color_index) {
    RECT rect{x, y, x + width, y + height};
    FillRect(dc, &rect, GetSysColorBrush(color_index));
}

// DT_VCENTER only takes effect together with DT_SINGLELINE. Labels still carry their '&' markers
// here, because DrawTextA draws the mnemonic underline itself when DT_NOPREFIX is not given.
void draw_item_text(HDC dc, const std::string& text, RECT rect, UINT format, int color_index) {
    SetTextColor(dc, GetSysColor(color_index));
    DrawTextA(dc, text.c_str(), int(text.size()), &rect, format | DT_SINGLELINE | DT_VCENTER);
}

// Grayed text is embossed (a highlight copy one pixel down and right) unless it sits on the
// selection highlight, where the plain gray reads better.
void draw_menu_text(HDC dc, const std::string& text, const RECT& rect, UINT format, bool grayed,
                    bool selected, int normal_color) {
    if (grayed && !selected) {
        RECT shadow = rect;
        OffsetRect(&shadow, 1, 1);
        draw_item_text(dc, text, shadow, format, COLOR_3DHIGHLIGHT);
        draw_item_text(dc, text, rect, format, COLOR_GRAYTEXT);
    } else {
        draw_item_text(dc, text, rect, format, grayed ? COLOR_GRAYTEXT : normal_color);
    }
}

// For ODT_MENU the menu handle travels in hwndItem. Every call asks for a full redraw:
// ODA_DRAWENTIRE, with the selected, grayed and checked states combined into itemState.
void send_draw_item(HWND owner, HDC dc, HMENU menu, const MenuItem& item, const RECT& rect,
                    bool selected) {
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemID = item.id;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = (selected ? ODS_SELECTED : 0) | (item.is_grayed() ? ODS_GRAYED : 0) |
                     (item.is_checked() ? ODS_CHECKED : 0);
    draw.hwndItem = reinterpret_cast<HWND>(menu);
    draw.hDC = dc;
    draw.rcItem = rect;
    draw.itemData = item.data;
    SendMessageA(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
}

// With no owner window the structure stays zeroed, so the item measures 0 by 0. The popup layout
// clamps that height to 1.
SIZE measure_owner_drawn(HWND owner, const MenuItem& item) {
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = item.id;
    measure.itemData = item.data;
    if (owner)
        SendMessageA(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    return SIZE{LONG(measure.itemWidth), LONG(measure.itemHeight)};
}

// The predefined HBMMENU_ bitmaps (small handle values) that a frame's menu bar shows for a
// maximized MDI child: its icon and its minimize, restore and close buttons.
bool is_predefined_bitmap(const MenuItem& item) {
    const auto value = reinterpret_cast<ULONG_PTR>(item.bitmap);
    return (item.type & MFT_BITMAP) && value >= 1 && value <= 11;
}

int predefined_bitmap_width(const MenuItem& item) {
    return item.bitmap == HBMMENU_SYSTEM ? metrics::small_icon + 4 : metrics::caption_button;
}

// The system item shows the icon of the window in its item data; the buttons look like the
// caption's, pushed in while selected.
void draw_predefined_bitmap(HDC dc, const MenuItem& item, const RECT& rect, bool selected) {
    // The button box has a fixed size and is centred in the item rectangle. An item cell wider
    // than caption_button leaves even margins on both sides.
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (item.bitmap == HBMMENU_SYSTEM) {
        if (HICON icon = caption_icon(reinterpret_cast<HWND>(item.data)))
            DrawIconEx(dc, rect.left + (width - metrics::small_icon) / 2,
                       rect.top + (height - metrics::small_icon) / 2, icon, metrics::small_icon,
                       metrics::small_icon, 0, nullptr, DI_NORMAL);
        return;
    }
    const int button_width = metrics::caption_button - 2;
    const int button_height = metrics::caption_button - 4;
    const RECT box{rect.left + (width - button_width) / 2, rect.top + (height - button_height) / 2,
                   rect.left + (width - button_width) / 2 + button_width,
                   rect.top + (height - button_height) / 2 + button_height};
    // Any of the two _D bitmaps, or a grayed item, is drawn as a disabled button. Any bitmap value
    // that is not restore or one of the minimize variants gets the close glyph.
    const bool disabled = item.bitmap == HBMMENU_MBAR_CLOSE_D ||
                          item.bitmap == HBMMENU_MBAR_MINIMIZE_D || item.is_grayed();
    const Glyph glyph =
        item.bitmap == HBMMENU_MBAR_RESTORE ? Glyph::Restore
        : (item.bitmap == HBMMENU_MBAR_MINIMIZE || item.bitmap == HBMMENU_MBAR_MINIMIZE_D)
            ? Glyph::Minimize
            : Glyph::Close;
    draw_caption_button(dc, box, glyph, selected, !disabled);
}

// Stores freshly computed rectangles back into the menu (it may have changed meanwhile:
// only matching item counts are updated).
void store_rects(HMENU handle, const std::vector<RECT>& rects) {
    // Layout measures from a snapshot taken without this lock, so the menu is looked up again
    // here. If the handle is gone or the item count differs, nothing is written and the earlier
    // rectangles stay.
    std::lock_guard lock(menu_lock());
    auto menu = find_menu(handle);
    if (!menu || menu->items.size() != rects.size())
        return;
    for (size_t i = 0; i < rects.size(); ++i)
        menu->items[i].rect = rects[i];
}

} // namespace

// The font is created once on first use and is never deleted; every caller shares the same handle.
HFONT menu_font() {
    static const HFONT font = make_interface_font(FW_NORMAL);
    return font;
}

HFONT caption_font() {
    static const HFONT font = make_interface_font(FW_BOLD);
    return font;
}

// Labels are measured on every hit test and layout; their extents never change for a font.
SIZE measure_label(HFONT font, std::string_view label) {
    // The cache is keyed by font handle and stripped text, so "&Open" and "Open" share an entry.
    // Entries are never evicted.
    static std::mutex cache_lock;
    static std::map<std::pair<HFONT, std::string>, SIZE> cache;
    std::string plain = without_mnemonic_markers(label);
    std::pair<HFONT, std::string> key{font, plain};
    {
        std::lock_guard lock(cache_lock);
        auto found = cache.find(key);
        if (found != cache.end())
            return found->second;
    }
    MeasuringContext context(font);
    SIZE size{0, 0};
    GetTextExtentPoint32A(context.dc(), plain.c_str(), int(plain.size()), &size);
    // An empty string measures 0 high, so the font's full height is used instead. This keeps empty
    // labels as tall as the others.
    if (size.cy == 0) {
        TEXTMETRICA text_metrics{};
        GetTextMetricsA(context.dc(), &text_metrics);
        size.cy = text_metrics.tmHeight;
    }
    // emplace leaves an existing entry alone, so a concurrent duplicate insert is harmless.
    std::lock_guard lock(cache_lock);
    cache.emplace(std::move(key), size);
    return size;
}

int layout_menu_bar(HMENU menu, int width, HWND owner) {
    std::vector<MenuItem> items = menu_items_snapshot(menu);
    std::vector<RECT> rects(items.size());
    int x = 0;
    int row = 0;
    const int row_height = metrics::menu_bar;
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        // An owner-drawn item takes the width its owner reports, unpadded. A predefined bitmap
        // takes a fixed width. A text item is its label width plus bar_item_padding on each side.
        int item_width =
            item.is_owner_draw() ? int(measure_owner_drawn(owner, item).cx)
            : is_predefined_bitmap(item)
                ? predefined_bitmap_width(item)
                : int(measure_label(menu_font(), item.label()).cx) + 2 * bar_item_padding;
        bool forced_break = (item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK)) != 0;
        // The x > 0 test stops an item that is wider than the bar from creating an empty row: it
        // stays alone at the start of its row. For example, with width 100 and three items of 40,
        // the items land at x 0 and 40, and the third (80 + 40 > 100) starts row 1 at x 0.
        if (x > 0 && (forced_break || x + item_width > width)) {
            ++row;
            x = 0;
        }
        rects[i] = RECT{x, row * row_height, x + item_width, (row + 1) * row_height};
        x += item_width;
    }
    // A right-justified item moves itself and the rest of its row to the bar's right edge.
    for (size_t i = 0; i < items.size(); ++i) {
        if (!(items[i].type & MFT_RIGHTJUSTIFY))
            continue;
        size_t row_end = i;
        while (row_end + 1 < items.size() && rects[row_end + 1].top == rects[i].top)
            ++row_end;
        int shift = std::max(0, width - int(rects[row_end].right));
        for (size_t j = i; j <= row_end; ++j)
            OffsetRect(&rects[j], shift, 0);
        // Skips the shifted items, so a second right-justified item on the same row does not shift
        // them again.
        i = row_end;
    }
    store_rects(menu, rects);
    // An empty menu still reports one row's height.
    return items.empty() ? row_height : (row + 1) * row_height;
}

void draw_menu_bar(HDC dc, HMENU menu, const RECT& bar, int selected_index, BarSelection how,
                   HWND owner) {
    FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
    std::vector<MenuItem> items = menu_items_snapshot(menu);
    HGDIOBJ previous_font = SelectObject(dc, menu_font());
    int previous_mode = SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        RECT rect = item.rect;
        // Stored rectangles are relative to the bar, so they are moved by the bar's origin before
        // drawing.
        OffsetRect(&rect, bar.left, bar.top);
        // Rows come in increasing top order, so once an item starts below the bar every later item
        // does too.
        if (rect.top >= bar.bottom)
            break;
        bool selected = int(i) == selected_index && how != BarSelection::None;
        if (item.is_owner_draw()) {
            send_draw_item(owner, dc, menu, item, rect, selected);
            continue;
        }
        if (is_predefined_bitmap(item)) {
            draw_predefined_bitmap(dc, item, rect, selected);
            continue;
        }
        RECT text_rect = rect;
        if (selected) {
            RECT edge = rect;
            // An open popup shows a sunken edge and moves the text one pixel down and right to
            // look pushed. Keyboard selection shows a raised edge with the text unmoved.
            DrawEdge(dc, &edge, how == BarSelection::Open ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
                     BF_RECT);
            if (how == BarSelection::Open)
                OffsetRect(&text_rect, 1, 1);
        }
        // Bar text is always drawn as not selected, so grayed bar items stay embossed even when
        // selected.
        draw_menu_text(dc, item.label(), text_rect, DT_CENTER, item.is_grayed(), false,
                       COLOR_MENUTEXT);
    }
    SetBkMode(dc, previous_mode);
    SelectObject(dc, previous_font);
}

SIZE layout_popup_menu(HMENU menu, HWND owner) {
    std::vector<MenuItem> items = menu_items_snapshot(menu);
    std::vector<RECT> rects(items.size());
    int label_width = 0;
    int accelerator_width = 0;
    // y starts below the top frame and advances by each item's height. A separator takes
    // separator_height and an owner-drawn item takes its measured height (at least 1); every other
    // item takes popup_item_height.
    int y = popup_frame;
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        int height = popup_item_height;
        if (item.is_separator()) {
            height = separator_height;
        } else if (item.is_owner_draw()) {
            SIZE measured = measure_owner_drawn(owner, item);
            label_width = std::max(label_width, int(measured.cx));
            height = std::max(1, int(measured.cy));
        } else {
            label_width = std::max(label_width, int(measure_label(menu_font(), item.label()).cx));
            std::string accelerator = item.accelerator_text();
            if (!accelerator.empty())
                accelerator_width =
                    std::max(accelerator_width, int(measure_label(menu_font(), accelerator).cx));
        }
        rects[i] = RECT{popup_frame, y, 0, y + height};
        y += height;
    }
    // Widths are known only after every item has been measured, so the right edges are filled in
    // afterwards. For example, a label width of 60 and an accelerator width of 30 give
    // check_column + 60 + 16 + 30 + arrow_column. Without any accelerator, the gap is left out
    // too.
    int inner_width = check_column + label_width +
                      (accelerator_width ? accelerator_gap + accelerator_width : 0) + arrow_column;
    for (RECT& rect : rects)
        rect.right = popup_frame + inner_width;
    store_rects(menu, rects);
    // An empty menu gives y = popup_frame, so the popup is just its frame: 2 * popup_frame in each
    // direction.
    return SIZE{inner_width + 2 * popup_frame, std::max(y, popup_frame) + popup_frame};
}

void draw_popup_menu(HDC dc, HMENU menu, SIZE size, int selected_index, HWND owner) {
    RECT frame{0, 0, size.cx, size.cy};
    FillRect(dc, &frame, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    std::vector<MenuItem> items = menu_items_snapshot(menu);
    HGDIOBJ previous_font = SelectObject(dc, menu_font());
    int previous_mode = SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        // Popup rectangles are already in the popup window's coordinates, frame included, so no
        // offset is applied.
        RECT rect = item.rect;
        bool selected = int(i) == selected_index;
        if (item.is_separator()) {
            // The etched edge is drawn along the top of a box starting one pixel above the item's
            // middle. For a 9-pixel separator at y, the middle is y + 4 and the line lies at y +
            // 3.
            RECT line{rect.left, (rect.top + rect.bottom) / 2 - 1, rect.right, rect.bottom};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        if (item.is_owner_draw()) {
            send_draw_item(owner, dc, menu, item, rect, selected);
            continue;
        }
        if (selected)
            FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        int text_color = selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
        // Glyphs of grayed items stay gray even on the selection highlight; they are not embossed.
        int glyph_color = item.is_grayed() ? COLOR_GRAYTEXT : text_color;
        if (item.is_checked()) {
            RECT check{rect.left, rect.top, rect.left + check_column, rect.bottom};
            draw_glyph(dc, (item.type & MFT_RADIOCHECK) ? Glyph::RadioCheck : Glyph::Check, check,
                       glyph_color);
        }
        RECT text_rect{rect.left + check_column, rect.top, rect.right - arrow_column, rect.bottom};
        draw_menu_text(dc, item.label(), text_rect, DT_LEFT | DT_EXPANDTABS, item.is_grayed(),
                       selected, text_color);
        std::string accelerator = item.accelerator_text();
        // The accelerator uses the same rectangle as the label but right-aligned, so it ends where
        // the submenu arrow column begins.
        if (!accelerator.empty())
            draw_menu_text(dc, accelerator, text_rect, DT_RIGHT, item.is_grayed(), selected,
                           text_color);
        if (item.submenu) {
            RECT arrow{rect.right - arrow_column, rect.top, rect.right, rect.bottom};
            draw_glyph(dc, Glyph::SubmenuArrow, arrow, glyph_color);
        }
    }
    SetBkMode(dc, previous_mode);
    SelectObject(dc, previous_font);
}

// The lookup is linear and the first rectangle holding the point wins; points on the right or
// bottom edge fall outside, as PtInRect defines. It reads the rectangles stored by the last
// layout.
int menu_item_from_point(HMENU handle, POINT point) {
    std::lock_guard lock(menu_lock());
    auto menu = find_menu(handle);
    if (!menu)
        return -1;
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (PtInRect(&menu->items[i].rect, point))
            return int(i);
    return -1;
}

namespace {

// Glyph bitmaps, '#' for a drawn pixel.
struct GlyphShape {
    // Only the first height entries of rows are read, each width characters long. The array holds
    // at most 9 rows, so a taller glyph does not fit.
    int width;
    int height;
    std::array<const char*, 9> rows;
};

const GlyphShape& shape_of(Glyph glyph) {
    static const GlyphShape check{
        7, 7, {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."}};
    static const GlyphShape radio{
        6, 6, {"..##..", ".####.", "######", "######", ".####.", "..##.."}};
    static const GlyphShape arrow{4, 7, {"#...", "##..", "###.", "####", "###.", "##..", "#..."}};
    static const GlyphShape minimize{
        6,
        9,
        {"......", "......", "......", "......", "......", "......", "......", "######", "######"}};
    static const GlyphShape maximize{9,
                                     9,
                                     {"#########", "#########", "#.......#", "#.......#",
                                      "#.......#", "#.......#", "#.......#", "#.......#",
                                      "#########"}};
    static const GlyphShape restore{8,
                                    9,
                                    {"..######", "..######", "..#....#", "######.#", "######.#",
                                     "#....###", "#....#..", "#....#..", "######.."}};
    static const GlyphShape close{
        8, 7, {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"}};
    // Close shares the fallback path, so any enumerator not listed here also yields the close
    // shape.
    switch (glyph) {
    case Glyph::Check:
        return check;
    case Glyph::RadioCheck:
        return radio;
    case Glyph::SubmenuArrow:
        return arrow;
    case Glyph::Minimize:
        return minimize;
    case Glyph::Maximize:
        return maximize;
    case Glyph::Restore:
        return restore;
    case Glyph::Close:
        break;
    }
    return close;
}

} // namespace

void draw_glyph(HDC dc, Glyph glyph, const RECT& box, int color_index) {
    const GlyphShape& shape = shape_of(glyph);
    // The shape is centred by integer halving. For example, a box from 0 to 16 and a 4-wide arrow
    // give left = 6.
    int left = (box.left + box.right - shape.width) / 2;
    int top = (box.top + box.bottom - shape.height) / 2;
    for (int y = 0; y < shape.height; ++y) {
        const char* row = shape.rows[size_t(y)];
        for (int x = 0; x < shape.width;) {
            if (row[x] != '#') {
                ++x;
                continue;
            }
            // Adjacent drawn pixels in a row are merged into one run, so each run costs a single
            // FillRect one pixel high.
            int run = 1;
            while (x + run < shape.width && row[x + run] == '#')
                ++run;
            fill(dc, left + x, top + y, run, 1, color_index);
            x += run;
        }
    }
}

HBITMAP create_check_mark_bitmap() {
    constexpr int size = metrics::menu_check;
    // Rows are padded to whole 16-bit words. For a size of 13 that gives (13 + 15) / 16 * 2 = 2
    // bytes per row.
    constexpr int row_bytes = (size + 15) / 16 * 2; // monochrome rows are WORD-aligned
    std::array<BYTE, size_t(row_bytes * size)> bits;
    // Every bit starts set (white); only the glyph's pixels are cleared to 0 (black).
    bits.fill(0xFF);
    const GlyphShape& shape = shape_of(Glyph::Check);
    const int left = (size - shape.width) / 2;
    const int top = (size - shape.height) / 2;
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x)
            if (shape.rows[size_t(y)][x] == '#') {
                const int column = left + x;
                // Bits run from the most significant bit of each byte. For example, column 10
                // falls in byte 1 of its row, with mask 0x80 >> 2 = 0x20.
                bits[size_t((top + y) * row_bytes + column / 8)] &= BYTE(~(0x80 >> (column % 8)));
            }
    return CreateBitmap(size, size, 1, 1, bits.data());
}

} // namespace mullion

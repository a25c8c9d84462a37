// The system icons and cursors, drawn procedurally in the classic look, and LoadCursorA.
#include "user/system_icons.h"

#include "user/icon_loader.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string_view>

namespace mullion {

namespace {

// Colours are plain 0xRRGGBB values that the canvas stores unchanged, the same form the art's '#'
// colour takes.
constexpr uint32_t black = 0x000000;
constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t red = 0xFF0000;
constexpr uint32_t blue = 0x0000FF;
constexpr uint32_t navy = 0x000080;
constexpr uint32_t yellow = 0xFFFF00;
constexpr uint32_t gray = 0x808080;
constexpr uint32_t silver = 0xC0C0C0;

// A square pixel buffer in which every pixel starts transparent and becomes opaque once set.
// Writes that fall outside the square are dropped, so the drawing code below may run past an edge
// without checks.
class Canvas {
public:
    explicit Canvas(int size) {
        m_pixels.width = m_pixels.height = size;
        m_pixels.colors.assign(size_t(size * size), 0);
        // Colour 0 together with the transparent flag marks a pixel as not drawn.
        m_pixels.transparent.assign(size_t(size * size), true);
    }
    void set(int x, int y, uint32_t color) {
        if (x < 0 || y < 0 || x >= m_pixels.width || y >= m_pixels.height)
            return;
        // Row-major layout: pixel (x, y) sits at y * width + x.
        const size_t i = size_t(y * m_pixels.width + x);
        m_pixels.colors[i] = color;
        m_pixels.transparent[i] = false;
    }
    // Half-open like a RECT: right and bottom are excluded, so fill_rect(15, 10, 17, 22) covers
    // columns 15–16 and rows 10–21.
    void fill_rect(int left, int top, int right, int bottom, uint32_t color) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                set(x, y, color);
    }
    // A disc with a one-pixel outline, centred in the 32 x 32 design.
    void disc(double cx, double cy, double radius, uint32_t fill, uint32_t outline) {
        // The loop covers only the 32 x 32 design, whatever the canvas size.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Distance is measured from each pixel's centre, so a centre of (16, 16) lies on a
                // pixel corner.
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                // Pixels farther out than radius - 1.2 take the outline colour: with radius 15,
                // distances in (13.8, 15] form a ring about one pixel wide.
                if (d <= radius)
                    set(x, y, d > radius - 1.2 ? outline : fill);
            }
    }
    // Pixel art: one string per row; '.' or ' ' transparent, 'X' black, 'o' white, others by
    // the given colour for '#'.
    void art(int left, int top, std::initializer_list<std::string_view> rows, uint32_t hash,
             int scale = 1) {
        // Each character becomes a scale x scale block, so the question mark's 8 x 8 art at scale
        // 2 fills x 10–25, y 6–21.
        int y = top;
        for (std::string_view row : rows) {
            for (size_t i = 0; i < row.size(); ++i) {
                const char c = row[i];
                if (c == '.' || c == ' ')
                    continue;
                const uint32_t color = c == 'X' ? black : c == 'o' ? white : hash;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        set(left + int(i) * scale + dx, y + dy, color);
            }
            y += scale;
        }
    }
    const IconPixels& pixels() const { return m_pixels; }

private:
    IconPixels m_pixels;
};

// Every icon is drawn in the 32 x 32 design; ids without a case of their own get the small-window
// drawing.
Canvas draw_icon(WORD id) {
    Canvas canvas(32);
    switch (id) {
    case 32513: // IDI_HAND: red disc with a white cross
        canvas.disc(16, 16, 15, red, black);
        // Two diagonals, each three pixels wide through t, from (9, 9) to (22, 22) and from (22,
        // 9) to (9, 22).
        for (int i = 0; i < 14; ++i) {
            for (int t = -1; t <= 1; ++t) {
                canvas.set(9 + i + t, 9 + i, white);
                canvas.set(22 - i + t, 9 + i, white);
            }
        }
        break;
    case 32514: // IDI_QUESTION: white disc with a blue question mark
        canvas.disc(16, 16, 15, white, black);
        canvas.art(10, 6,
                   {"..####..", ".##..##.", ".....##.", "....##..", "...##...", "...##...",
                    "........", "...##..."},
                   blue, 2);
        break;
    case 32515: // IDI_EXCLAMATION: yellow triangle with a black exclamation mark
        for (int y = 2; y < 30; ++y) {
            // Half of the triangle's width grows by one every two rows: row 2 fills only x 15,
            // while row 29 fills x 2–29 and is drawn entirely black as the base.
            const int half = (y - 2) / 2 + 1;
            for (int x = 16 - half; x < 16 + half; ++x)
                canvas.set(x, y, x == 16 - half || x == 15 + half || y == 29 ? black : yellow);
        }
        canvas.fill_rect(15, 10, 17, 22, black);
        canvas.fill_rect(15, 24, 17, 26, black);
        break;
    case 32516: // IDI_ASTERISK: white disc with a blue "i"
        canvas.disc(16, 16, 15, white, black);
        canvas.fill_rect(14, 7, 18, 11, blue);
        canvas.fill_rect(14, 13, 18, 25, blue);
        canvas.fill_rect(12, 13, 14, 15, blue);
        canvas.fill_rect(12, 23, 20, 25, blue);
        break;
    default: // IDI_APPLICATION and IDI_WINLOGO: a small window
        canvas.fill_rect(2, 4, 30, 28, black);
        canvas.fill_rect(3, 5, 29, 27, white);
        canvas.fill_rect(3, 5, 29, 10, navy);
        canvas.fill_rect(25, 6, 28, 9, silver);
        canvas.fill_rect(4, 28, 31, 29, gray);
        canvas.fill_rect(30, 5, 31, 29, gray);
        break;
    }
    return canvas;
}

// A cursor's drawing together with the pixel it points with.
struct CursorDesign {
    POINT hot_spot;
    Canvas canvas;
};

CursorDesign draw_cursor(WORD id) {
    Canvas canvas(32);
    POINT hot{0, 0};
    switch (id) {
    case 32513: // IDC_IBEAM
        canvas.art(12, 6,
                   {"XXX.XXX", "...X...", "...X...", "...X...", "...X...", "...X...", "...X...",
                    "...X...", "...X...", "...X...", "...X...", "...X...", "...X...", "...X...",
                    "...X...", "XXX.XXX"},
                   black);
        // The stem is the 'X' in column 3 of art placed at x 12, so x 15; the beam runs over rows
        // 6–21 and the hot spot is near its middle.
        hot = {15, 14};
        break;
    case 32514: // IDC_WAIT: hourglass
        canvas.art(10, 5,
                   {"XXXXXXXXXXXX", "XooooooooooX", ".XooooooooX.", "..XooooooX..", "...XooooX...",
                    "....XooX....", ".....XX.....", "....XooX....", "...XooooX...", "..XooooooX..",
                    ".XooooooooX.", "XooooooooooX", "XXXXXXXXXXXX"},
                   black);
        // The neck row, index 6 of art placed at y 5, lies on row 11 over columns 15–16.
        hot = {16, 11};
        break;
    case 32515: // IDC_CROSS
        canvas.fill_rect(15, 5, 16, 26, black);
        canvas.fill_rect(5, 15, 26, 16, black);
        // The two bars are 21 pixels long and cross at (15, 15).
        hot = {15, 15};
        break;
    case 32516: // IDC_UPARROW
        canvas.art(10, 2,
                   {".....XX.....", "....XooX....", "...XooooX...", "..XooooooX..", ".XooooooooX.",
                    "XXXXooooXXXX", "...XooooX...", "...XooooX...", "...XooooX...", "...XooooX...",
                    "...XooooX...", "...XXXXXX..."},
                   black);
        // The tip's first 'X' is column 5 of art placed at x 10, so the hot spot is (15, 2).
        hot = {15, 2};
        break;
    case 32642: // IDC_SIZENWSE
    case 32643: // IDC_SIZENESW
        // A white diagonal with black on each side, from (8, 8) to (22, 22) for NWSE; NESW mirrors
        // x, running from 22 down to 8.
        for (int i = 0; i < 15; ++i) {
            const int x = id == 32642 ? 8 + i : 22 - i;
            canvas.set(x, 8 + i, white);
            canvas.set(x - 1, 8 + i, black);
            canvas.set(x + 1, 8 + i, black);
        }
        // Each arrowhead is a black right triangle of 15 pixels (a + b < 5), placed in the corners
        // at the two ends of the shaft.
        for (int a = 0; a < 5; ++a)
            for (int b = 0; b < 5 - a; ++b) {
                const int near_x = id == 32642 ? 8 + a : 22 - a;
                const int far_x = id == 32642 ? 22 - a : 8 + a;
                canvas.set(near_x, 8 + b, black);
                canvas.set(far_x, 22 - b, black);
            }
        hot = {15, 15};
        break;
    case 32644: // IDC_SIZEWE
    case 32646: // IDC_SIZEALL
    case 32645: // IDC_SIZENS
        // The horizontal double arrow is 17 x 7 pixels at (8, 12); SIZEALL draws it together with
        // the upright one.
        if (id != 32645)
            canvas.art(8, 12,
                       {"...X.........X...", "..XX.........XX..", ".XoXXXXXXXXXXXoX.",
                        "XoooooooooooooooX", ".XoXXXXXXXXXXXoX.", "..XX.........XX..",
                        "...X.........X..."},
                       black);
        if (id != 32644)
            for (int i = 0; i < 17; ++i)
                for (int j = 0; j < 7; ++j) {
                    // The same arrow turned upright.
                    static const char* rows[] = {"...X.........X...", "..XX.........XX..",
                                                 ".XoXXXXXXXXXXXoX.", "XoooooooooooooooX",
                                                 ".XoXXXXXXXXXXXoX.", "..XX.........XX..",
                                                 "...X.........X..."};
                    // Row j, column i of the horizontal design goes to (12 + j, 7 + i): a
                    // transpose covering x 12–18 and y 7–23, so both arrows cross near (15, 15).
                    const char c = rows[j][i];
                    if (c != '.')
                        canvas.set(12 + j, 7 + i, c == 'X' ? black : white);
                }
        hot = {15, 15};
        break;
    case 32648: // IDC_NO: red ring with a slash
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
                // The ring covers distances 8 to 11 from the centre. The slash is the three-pixel
                // band |x - y| <= 1 inside distance 9, so it meets the ring's inner edge.
                if ((d <= 11 && d >= 8) || (d < 9 && std::abs(x - y) <= 1))
                    canvas.set(x, y, red);
            }
        hot = {15, 15};
        break;
    default: // IDC_ARROW, IDC_HAND, IDC_APPSTARTING
        canvas.art(0, 0,
                   {"X...........", "XX..........", "XoX.........", "XooX........", "XoooX.......",
                    "XooooX......", "XoooooX.....", "XooooooX....", "XoooooooX...", "XooooooooX..",
                    "XoooooXXXXX.", "XooXooX.....", "XoX.XooX....", "XX..XooX....", "X....XooX...",
                    ".....XooX...", "......XooX..", "......XooX..", ".......XX..."},
                   black);
        // The hot spot stays at (0, 0), the arrow's tip.
        break;
    }
    return {hot, canvas};
}

// Ids in this range without a case in draw_icon get the default drawing.
bool is_system_icon_id(WORD id) {
    return id >= 32512 && id <= 32517;
}

// Accepted ids without a case in draw_cursor, such as 32512, 32649 and 32650, get the default
// arrow.
bool is_system_cursor_id(WORD id) {
    return (id >= 32512 && id <= 32516) || (id >= 32642 && id <= 32646) ||
           (id >= 32648 && id <= 32650);
}

// A single mutex guards the icon cache, the cursor cache and the handle-to-id map, so lookups from
// several threads build each image at most once.
std::mutex& cache_mutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<HCURSOR, int>& cursor_ids() {
    static std::map<HCURSOR, int> ids;
    return ids;
}

} // namespace

HICON system_icon(WORD id, int size) {
    if (!is_system_icon_id(id) || size <= 0)
        return nullptr;
    static std::map<std::pair<WORD, int>, HICON> icons;
    std::lock_guard lock(cache_mutex());
    // operator[] first inserts a null handle. If creation fails, the entry stays null and the next
    // call tries again.
    HICON& icon = icons[{id, size}];
    if (!icon) {
        const Canvas canvas = draw_icon(id);
        // Sizes other than 32 are scaled from the 32 x 32 design; an icon's hot spot is its
        // centre.
        const IconPixels pixels = size == 32 ? canvas.pixels() : canvas.pixels().scaled(size, size);
        icon = create_icon_from_pixels(pixels, true, POINT{size / 2, size / 2});
    }
    return icon;
}

HCURSOR system_cursor(WORD id) {
    if (!is_system_cursor_id(id))
        return nullptr;
    static std::map<WORD, HCURSOR> cursors;
    std::lock_guard lock(cache_mutex());
    HCURSOR& cursor = cursors[id];
    if (!cursor) {
        const CursorDesign design = draw_cursor(id);
        cursor = create_icon_from_pixels(design.canvas.pixels(), false, design.hot_spot);
        // The reverse map lets system_cursor_id recover the id from a handle this function made.
        if (cursor)
            cursor_ids()[cursor] = id;
    }
    return cursor;
}

int system_cursor_id(HCURSOR cursor) {
    std::lock_guard lock(cache_mutex());
    auto found = cursor_ids().find(cursor);
    // Any handle not made by system_cursor, null included, gives 0.
    return found == cursor_ids().end() ? 0 : found->second;
}

} // namespace mullion

// System cursors for a null instance; programs here keep no cursor resources of their own.
HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
    // Only integer ids with a null instance are served; named resources and module cursors fail
    // here.
    if (hInstance || !IS_INTRESOURCE(lpCursorName)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // The id is the low word of the pointer value, as MAKEINTRESOURCE packs it; an id that is not
    // a system cursor id yields null.
    return mullion::system_cursor(WORD(reinterpret_cast<uintptr_t>(lpCursorName)));
}

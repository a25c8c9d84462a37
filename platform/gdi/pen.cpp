// Pens: CreatePen, CreatePenIndirect, ExtCreatePen.
#include "gdi/pen.h"
#include "kernel/ignored_argument.h"

using namespace mullion;

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
    UINT style = UINT(iStyle);
    // Line styles above PS_ALTERNATE are refused. End-cap, join and type bits pass through
    // untouched.
    if ((style & PS_STYLE_MASK) > PS_ALTERNATE)
        return nullptr;
    // Dashed and dotted styles exist only for one-pixel pens; wider ones draw solid.
    const UINT line_style = style & PS_STYLE_MASK;
    // For example, PS_DASH at width 2 is stored as PS_SOLID with its other bits kept. Widths 0 and
    // 1 keep the dashes.
    if (cWidth > 1 && line_style >= PS_DASH && line_style <= PS_DASHDOTDOT)
        style = (style & ~UINT(PS_STYLE_MASK)) | PS_SOLID;
    return static_cast<HPEN>(
        HandleTable::instance().insert(std::make_shared<Pen>(style, cWidth, color)));
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* plpen) {
    if (!plpen)
        return nullptr;
    // Only lopnWidth.x is used as the width.
    return CreatePen(int(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor);
}

HPEN WINAPI ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD cStyle,
                         const DWORD* pstyle) {
    // FIXME: PS_USERSTYLE's dash lengths are not used.
    note_ignored_argument("ExtCreatePen", "cStyle", cStyle);
    note_ignored_argument("ExtCreatePen", "pstyle", pstyle);
    if (!plbrush)
        return nullptr;
    // A BS_NULL brush makes a null pen with colour 0; its other brush fields are ignored.
    const COLORREF color = plbrush->lbStyle == BS_NULL ? 0 : plbrush->lbColor;
    const DWORD style = plbrush->lbStyle == BS_NULL ? PS_NULL : iPenStyle;
    // Only style, end-cap and join bits reach CreatePen. A width too large for int turns negative,
    // which Pen clamps to 0.
    return CreatePen(int(style & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK)), int(cWidth),
                     color);
}

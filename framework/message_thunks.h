// The typed thunks of the message-map macros: each unpacks wParam and lParam for one handler
// signature. A handler whose type differs from the signature its macro expects fails the
// static_assert at compile time.
#pragma once

#include "cmd_ui.h"
#include "dc.h"
#include "menu.h"
#include "window.h"

#include <type_traits>

namespace framework {

// Only the pointer-to-member specialization below is defined, so a Handler that is not a member
// function fails to compile.
template <class Member> struct HandlerTraits;
// Splits a member-function pointer type into its class and function type. For example, void
// (CMyView::*)(UINT, CPoint) gives Owner CMyView and Signature void(UINT, CPoint).
template <class Class, class Function> struct HandlerTraits<Function Class::*> {
    typedef Class Owner;
    typedef Function Signature;
};

// The object of the handler's class, after checking the handler's signature.
template <auto Handler, class Expected> auto* HandlerObject(CCmdTarget* target) {
    typedef HandlerTraits<decltype(Handler)> Traits;
    // The types must be the same exactly, with no conversions. A handler taking int where the
    // entry expects UINT is rejected.
    static_assert(std::is_same_v<typename Traits::Signature, Expected>,
                  "the message handler does not have the signature its message-map entry needs");
    // The downcast is not checked at run time. It relies on the entry having been found in the map
    // chain of the target's own class, which is built from Owner's map.
    return static_cast<typename Traits::Owner*>(target);
}

// Serves commands, control notifications and no-argument messages alike; wParam and lParam are
// ignored and the message answers 0.
template <auto Handler> LRESULT CallVoid(CCmdTarget* target, UINT, WPARAM, LPARAM) {
    (HandlerObject<Handler, void()>(target)->*Handler)();
    return 0;
}

template <auto Handler> LRESULT CallCreate(CCmdTarget* target, UINT, WPARAM, LPARAM lParam) {
    // The handler's int becomes the result of WM_CREATE, where -1 makes Windows abandon the
    // window's creation.
    return (HandlerObject<Handler, int(LPCREATESTRUCT)>(target)->*Handler)(
        reinterpret_cast<LPCREATESTRUCT>(lParam));
}

template <auto Handler> LRESULT CallBool(CCmdTarget* target, UINT, WPARAM, LPARAM) {
    return (HandlerObject<Handler, BOOL()>(target)->*Handler)();
}

// wParam carries the HDC. A nonzero answer tells Windows that the background has been erased.
template <auto Handler> LRESULT CallEraseBkgnd(CCmdTarget* target, UINT, WPARAM wParam, LPARAM) {
    return (HandlerObject<Handler, BOOL(CDC*)>(target)->*Handler)(
        CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
}

template <auto Handler> LRESULT CallSize(CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) {
    (HandlerObject<Handler, void(UINT, int, int)>(target)->*Handler)(
        static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

template <auto Handler> LRESULT CallMouse(CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) {
    (HandlerObject<Handler, void(UINT, CPoint)>(target)->*Handler)(static_cast<UINT>(wParam),
                                                                   CPoint(lParam));
    return 0;
}

template <auto Handler> LRESULT CallKey(CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) {
    (HandlerObject<Handler, void(UINT, UINT, UINT)>(target)->*Handler)(
        static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

template <auto Handler> LRESULT CallTimer(CCmdTarget* target, UINT, WPARAM wParam, LPARAM) {
    (HandlerObject<Handler, void(UINT_PTR)>(target)->*Handler)(static_cast<UINT_PTR>(wParam));
    return 0;
}

// Used for WM_SETFOCUS, WM_KILLFOCUS and WM_PALETTECHANGED, whose wParam names the other window
// concerned.
template <auto Handler> LRESULT CallFocus(CCmdTarget* target, UINT, WPARAM wParam, LPARAM) {
    (HandlerObject<Handler, void(CWnd*)>(target)->*Handler)(
        CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return 0;
}

template <auto Handler>
LRESULT CallActivate(CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) {
    (HandlerObject<Handler, void(UINT, CWnd*, BOOL)>(target)->*Handler)(
        LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
    return 0;
}

// WM_MOUSEACTIVATE: the top-level window clicked, the hit-test code and the mouse message; the
// answer is an MA_ code.
template <auto Handler>
LRESULT CallMouseActivate(CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) {
    return (HandlerObject<Handler, int(CWnd*, UINT, UINT)>(target)->*Handler)(
        CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
}

// WM_SETCURSOR: the window under the mouse, the hit-test code and the mouse message; TRUE when
// the handler set the cursor.
template <auto Handler>
LRESULT CallSetCursor(CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) {
    return (HandlerObject<Handler, BOOL(CWnd*, UINT, UINT)>(target)->*Handler)(
        CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
}

template <auto Handler>
LRESULT CallCtlColor(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam) {
    // The WM_CTLCOLOR messages are consecutive, so subtracting WM_CTLCOLORMSGBOX yields the
    // CTLCOLOR_ kind. For example, WM_CTLCOLOREDIT, one past it, gives 1, CTLCOLOR_EDIT.
    const HBRUSH brush = (HandlerObject<Handler, HBRUSH(CDC*, CWnd*, UINT)>(target)->*Handler)(
        CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
        CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), message - WM_CTLCOLORMSGBOX);
    return reinterpret_cast<LRESULT>(brush);
}

template <auto Handler>
LRESULT CallDrawItem(CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) {
    (HandlerObject<Handler, void(int, LPDRAWITEMSTRUCT)>(target)->*Handler)(
        static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}

template <auto Handler>
LRESULT CallMeasureItem(CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) {
    (HandlerObject<Handler, void(int, LPMEASUREITEMSTRUCT)>(target)->*Handler)(
        static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    return TRUE;
}

// WM_CONTEXTMENU: the window clicked and the screen position (-1, -1 from the keyboard).
template <auto Handler>
LRESULT CallContextMenu(CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) {
    (HandlerObject<Handler, void(CWnd*, CPoint)>(target)->*Handler)(
        CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(lParam));
    return 0;
}

template <auto Handler> LRESULT CallDropFiles(CCmdTarget* target, UINT, WPARAM wParam, LPARAM) {
    (HandlerObject<Handler, void(HDROP)>(target)->*Handler)(reinterpret_cast<HDROP>(wParam));
    return 0;
}

template <auto Handler>
LRESULT CallInitMenuPopup(CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) {
    (HandlerObject<Handler, void(CMenu*, UINT, BOOL)>(target)->*Handler)(
        CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

template <auto Handler> LRESULT CallScroll(CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) {
    (HandlerObject<Handler, void(UINT, UINT, CScrollBar*)>(target)->*Handler)(
        LOWORD(wParam), HIWORD(wParam), CScrollBar::FromHandle(reinterpret_cast<HWND>(lParam)));
    return 0;
}

// WM_MDIACTIVATE names the child deactivated (wParam) and the one activated (lParam).
template <auto Handler>
LRESULT CallMDIActivate(CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) {
    // The object is needed for m_hWnd, so Owner must be a window class or this fails to compile.
    auto* object = HandlerObject<Handler, void(BOOL, CWnd*, CWnd*)>(target);
    const auto activated = reinterpret_cast<HWND>(lParam);
    (object->*Handler)(activated == object->m_hWnd, CWnd::FromHandle(activated),
                       CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return 0;
}

template <auto Handler>
LRESULT CallMessage(CCmdTarget* target, UINT, WPARAM wParam, LPARAM lParam) {
    return (HandlerObject<Handler, LRESULT(WPARAM, LPARAM)>(target)->*Handler)(wParam, lParam);
}

// Command entries receive the command identifier as wParam and OnCmdMsg's extra argument as
// lParam.
template <auto Handler> LRESULT CallCommandRange(CCmdTarget* target, UINT, WPARAM wParam, LPARAM) {
    (HandlerObject<Handler, void(UINT)>(target)->*Handler)(static_cast<UINT>(wParam));
    return 0;
}

template <auto Handler>
LRESULT CallUpdateCommandUI(CCmdTarget* target, UINT, WPARAM, LPARAM lParam) {
    (HandlerObject<Handler, void(CCmdUI*)>(target)->*Handler)(reinterpret_cast<CCmdUI*>(lParam));
    return 0;
}

} // namespace framework

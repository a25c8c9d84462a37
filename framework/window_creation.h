// Creating a window for a CWnd object by other means than CreateWindowExA itself (an MDI child
// comes from the MDI client's WM_MDICREATE): the object takes the first window created on this
// thread while create runs, before that window's first message.
#pragma once

#include <windows.h>

#include <functional>

class CWnd;

namespace framework {

HWND CreateAttached(CWnd* pWnd, const std::function<HWND()>& create);

} // namespace framework

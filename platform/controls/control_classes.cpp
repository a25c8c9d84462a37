// The window classes of the standard and common controls, handed to user/ as the library loads;
// user/ registers them with its own system classes the first time any class is looked up.
#include "controls/button_control.h"
#include "controls/edit_control.h"
#include "controls/list_box_control.h"
#include "controls/mdi_client.h"
#include "controls/scroll_bar_control.h"
#include "controls/static_control.h"
#include "controls/tab_control.h"
#include "controls/tree_view_control.h"
#include "user/system_classes.h"

#include "commctrl.h"

namespace mullion {

namespace {

// Double clicks, and a full repaint on every size change.
constexpr UINT redrawn_control = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;

const SystemClassDescriptor control_classes[] = {
    {"Static", static_window_proc, redrawn_control, IDC_ARROW, 0},
    {"Button", button_window_proc, redrawn_control, IDC_ARROW, 0},
    {"Edit", edit_window_proc, CS_DBLCLKS, IDC_IBEAM, 0},
    {"ScrollBar", scroll_bar_window_proc, redrawn_control, IDC_ARROW, 0},
    {WC_TABCONTROLA, tab_window_proc, redrawn_control, IDC_ARROW, 0},
    {"ListBox", list_box_window_proc, redrawn_control, IDC_ARROW, 0},
    {WC_TREEVIEWA, tree_view_window_proc, redrawn_control, IDC_ARROW, 0},
    {mdi_client_class_name, mdi_client_window_proc, CS_DBLCLKS, IDC_ARROW, COLOR_APPWORKSPACE + 1},
};

[[maybe_unused]] const bool added = (add_system_classes(control_classes), true);

} // namespace

} // namespace mullion

#pragma once

#include "windows.h"

#include <span>

namespace mullion {

// A window class of the system's own that an area above user/ provides, such as a standard
// control. Every one is global, and keeps a pointer in its one extra window slot.
struct SystemClassDescriptor {
    const char* name;
    WNDPROC procedure;
    UINT style;
    LPCSTR cursor;        // a system cursor (IDC_*)
    int background_color; // a COLOR_* index + 1 for the class's brush, or 0 for none
};

// Hands user/ a table of such classes, which must live as long as the program. The areas above
// call it while the library loads, so that user/ never calls up into them.
void add_system_classes(std::span<const SystemClassDescriptor> table);

// Registers the window classes every program can use without registering them: dialogs
// ("#32770"), menus ("#32768"), then every added table's. Called once, the first time a class
// is looked up.
void register_system_classes();

void register_dialog_class(); // user/dialog_create.cpp
void register_menu_classes(); // user/menu_tracker.cpp

} // namespace mullion

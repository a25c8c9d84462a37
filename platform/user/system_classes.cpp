#include "user/system_classes.h"

#include <vector>

namespace mullion {

namespace {

// Filled while the library loads, before any thread can look a class up; constructed on first
// use so that the order of the library's static initialisers does not matter.
std::vector<std::span<const SystemClassDescriptor>>& added_tables() {
    static std::vector<std::span<const SystemClassDescriptor>> tables;
    return tables;
}

void register_descriptor(const SystemClassDescriptor& descriptor) {
    WNDCLASSEXA description{};
    description.cbSize = sizeof(description);
    description.style = descriptor.style | CS_GLOBALCLASS;
    description.lpfnWndProc = descriptor.procedure;
    description.cbWndExtra = sizeof(void*);
    description.hCursor = LoadCursorA(nullptr, descriptor.cursor);
    description.hbrBackground = reinterpret_cast<HBRUSH>(INT_PTR(descriptor.background_color));
    description.lpszClassName = descriptor.name;
    RegisterClassExA(&description);
}

} // namespace

void add_system_classes(std::span<const SystemClassDescriptor> table) {
    added_tables().push_back(table);
}

void register_system_classes() {
    register_dialog_class();
    register_menu_classes();
    for (const auto& table : added_tables())
        for (const SystemClassDescriptor& descriptor : table)
            register_descriptor(descriptor);
}

} // namespace mullion

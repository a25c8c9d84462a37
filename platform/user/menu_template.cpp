// LoadMenuA and LoadMenuIndirectA: menus from standard and extended menu templates, whose
// strings are null-terminated UTF-16 and become UTF-8 items.
#include "user/menu_template.h"

#include "kernel/little_endian_reader.h"
#include "kernel/resource_image.h"
#include "user/menu.h"

#include <cstdint>
#include <string>

namespace mullion {
namespace {

// Extended template item flags.
constexpr WORD ex_item_has_submenu = 0x01;
constexpr WORD ex_item_is_last = 0x80;

constexpr int max_nesting = 32;

// Standard items: WORD flags, then a WORD id unless MF_POPUP, then the text. MF_END marks the
// last item of each level; an item without text, id or flags is a separator.
bool read_standard_items(LittleEndianReader& reader, HMENU menu, int depth) {
    if (depth > max_nesting)
        return false;
    for (;;) {
        const WORD flags = reader.word();
        const WORD id = flags & MF_POPUP ? 0 : reader.word();
        const std::string text = read_resource_string(reader);
        if (!reader.ok())
            return false;
        UINT item_flags = flags & ~UINT(MF_END | MF_POPUP);
        if (flags & MF_POPUP) {
            HMENU submenu = CreatePopupMenu();
            AppendMenuA(menu, item_flags | MF_POPUP, UINT_PTR(submenu), text.c_str());
            if (!read_standard_items(reader, submenu, depth + 1))
                return false;
        } else if (text.empty() && id == 0 && item_flags == 0) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuA(menu, item_flags, id, text.c_str());
        }
        if (flags & MF_END)
            return true;
    }
}

// Extended items: DWORD type, DWORD state, DWORD id, WORD flags, text, padding to a DWORD,
// and for a submenu a DWORD help id followed by the submenu's items.
bool read_extended_items(LittleEndianReader& reader, HMENU menu, int depth) {
    if (depth > max_nesting)
        return false;
    for (;;) {
        const DWORD type = reader.dword();
        const DWORD state = reader.dword();
        const DWORD id = reader.dword();
        const WORD flags = reader.word();
        std::string text = read_resource_string(reader);
        if (!reader.ok())
            return false;
        // Past the end the alignment fails the reader, which only matters if more follows.
        reader.align(4);
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
        info.fType = type;
        info.fState = state;
        info.wID = id;
        if (!(type & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW))) {
            info.fMask |= MIIM_STRING;
            info.dwTypeData = text.data();
        }
        HMENU submenu = nullptr;
        if (flags & ex_item_has_submenu) {
            reader.skip(4); // help id
            if (!reader.ok())
                return false;
            submenu = CreatePopupMenu();
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = submenu;
        }
        InsertMenuItemA(menu, UINT(-1), TRUE, &info);
        if (submenu && !read_extended_items(reader, submenu, depth + 1))
            return false;
        if (flags & ex_item_is_last)
            return true;
    }
}

} // namespace

HMENU load_menu_template(const void* data, size_t size) {
    if (!data)
        return nullptr;
    LittleEndianReader reader(std::span(static_cast<const uint8_t*>(data), size));
    const WORD version = reader.word();
    const WORD header_size = reader.word();
    if (!reader.ok())
        return nullptr;
    // In an extended template the header size is the offset from the end of that field to the
    // first item.
    reader.skip(header_size);
    HMENU menu = CreateMenu();
    bool complete = false;
    if (version == 0)
        complete = reader.ok() && read_standard_items(reader, menu, 0);
    else if (version == 1)
        complete = reader.ok() && read_extended_items(reader, menu, 0);
    if (!complete) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

} // namespace mullion

using namespace mullion;

HMENU WINAPI LoadMenuIndirectA(const void* lpMenuTemplate) {
    // Without a size the template is trusted to be well formed, as Win32 trusts it.
    return load_menu_template(lpMenuTemplate,
                              SIZE_MAX - reinterpret_cast<uintptr_t>(lpMenuTemplate));
}

HMENU WINAPI LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName) {
    HRSRC info = FindResourceA(hInstance, lpMenuName, RT_MENU);
    if (!info)
        return nullptr;
    HGLOBAL loaded = LoadResource(hInstance, info);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    return data ? load_menu_template(data, SizeofResource(hInstance, info)) : nullptr;
}

/*
 * Turns the bytes of a classic or extended dialog template into a DialogTemplate holding its
 * DialogItemTemplate controls. One little-endian reader walks the header first and then each item,
 * and every item starts on a four-byte boundary. When the reader has run past the bytes, parse
 * gives up with nullopt. class_name maps a control's class ordinal to the name a window is created
 * with.
 */
#include "user/dialog_template.h"

#include "kernel/little_endian_reader.h"

namespace mullion {

std::string DialogItemTemplate::class_name() const {
    if (!window_class.by_ordinal)
        return window_class.name;
    // An ordinal outside the predefined controls comes back as '#' and its decimal value: for
    // example, 0x0086 gives "#134".
    switch (window_class.ordinal) {
    case 0x0080:
        return "Button";
    case 0x0081:
        return "Edit";
    case 0x0082:
        return "Static";
    case 0x0083:
        return "ListBox";
    case 0x0084:
        return "ScrollBar";
    case 0x0085:
        return "ComboBox";
    default:
        return "#" + std::to_string(window_class.ordinal);
    }
}

std::optional<DialogTemplate> DialogTemplate::parse(std::span<const uint8_t> bytes) {
    LittleEndianReader reader(bytes);
    DialogTemplate dialog;
    // An extended template starts with version 1 and the signature 0xFFFF.
    const uint16_t version = reader.word();
    const uint16_t signature = reader.word();
    // A classic template has no version word. Instead, the two words read above are the low and
    // high halves of its style.
    dialog.extended = version == 1 && signature == 0xFFFF;
    size_t item_count = 0;
    if (dialog.extended) {
        dialog.help_id = reader.dword();
        dialog.ex_style = reader.dword();
        dialog.style = reader.dword();
    } else {
        // For example, the words 0x00C4 and 0x80C8 give the style 0x80C800C4.
        dialog.style = version | (DWORD(signature) << 16);
        dialog.ex_style = reader.dword();
    }
    item_count = reader.word();
    dialog.x = static_cast<short>(reader.word());
    dialog.y = static_cast<short>(reader.word());
    dialog.cx = static_cast<short>(reader.word());
    dialog.cy = static_cast<short>(reader.word());
    dialog.menu = ResourceId::read_optional(reader);
    dialog.window_class = ResourceId::read_optional(reader);
    dialog.title = read_resource_string(reader);
    // The font block is present only with DS_SETFONT. The weight, italic and charset fields exist
    // only in the extended layout.
    if (dialog.style & DS_SETFONT) {
        dialog.has_font = true;
        dialog.point_size = reader.word();
        if (dialog.extended) {
            dialog.weight = reader.word();
            dialog.italic = reader.byte() != 0;
            dialog.charset = reader.byte();
        }
        dialog.face = read_resource_string(reader);
    }
    // One test of the reader's state covers every header read above.
    if (!reader.ok())
        return std::nullopt;

    for (size_t i = 0; i < item_count; ++i) {
        // The alignment is counted from the start of the bytes, which is why those bytes must
        // themselves be DWORD-aligned.
        reader.align(4);
        DialogItemTemplate item;
        if (dialog.extended) {
            item.help_id = reader.dword();
            item.ex_style = reader.dword();
            item.style = reader.dword();
        } else {
            item.style = reader.dword();
            item.ex_style = reader.dword();
        }
        item.x = static_cast<short>(reader.word());
        item.y = static_cast<short>(reader.word());
        item.cx = static_cast<short>(reader.word());
        item.cy = static_cast<short>(reader.word());
        // The control id is a DWORD in extended templates and a WORD in classic ones.
        item.id = dialog.extended ? reader.dword() : reader.word();
        item.window_class = ResourceId::read(reader);
        item.title = ResourceId::read(reader);
        // Classic templates count the size word in the creation data's size; extended ones
        // count only the bytes after it.
        const uint8_t* creation = bytes.data() + reader.offset();
        const uint16_t creation_size = reader.word();
        // A size of zero leaves creation_data null.
        if (creation_size != 0) {
            item.creation_data = creation;
            // For example, a classic size of 6 skips 4 more bytes, because the word already read
            // counts itself. A classic size of 1 skips nothing. An extended size of 6 skips 6.
            reader.skip(dialog.extended ? creation_size
                                        : (creation_size >= 2 ? creation_size - 2 : 0));
        }
        // One truncated item rejects the whole template, not just that item.
        if (!reader.ok())
            return std::nullopt;
        dialog.items.push_back(std::move(item));
    }
    return dialog;
}

} // namespace mullion

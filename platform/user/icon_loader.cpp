// Icons and bitmaps from a module's resources: LoadIconA, LoadImageA and LoadBitmapA, and the
// decoding of the icon and icon directory formats behind them; bitmaps, from resources or
// ".bmp" files, are read by the platform's one bitmap reader (gdi/bmp_reader.h).
#include "user/icon_loader.h"

#include "gdi/bmp_reader.h"
#include "kernel/host_path.h"
#include "kernel/module.h"
#include "user/menu_drawing.h"
#include "user/system_icons.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

namespace mullion {

namespace {

// Reads a little-endian 16-bit value. Callers check the length first: decode_icon_image requires
// 40 bytes before reading header fields, and choose_icon_image checks the directory size against
// its entry count.
uint16_t read16(std::span<const uint8_t> data, size_t offset) {
    return uint16_t(data[offset] | (data[offset + 1] << 8));
}

uint32_t read32(std::span<const uint8_t> data, size_t offset) {
    return uint32_t(read16(data, offset)) | (uint32_t(read16(data, offset + 2)) << 16);
}

// Bytes in one DIB row, which is padded to a multiple of 32 bits. For example, 5 pixels at 4 bpp
// is 20 bits, giving (20 + 31) / 32 * 4 = 4 bytes. 33 pixels at 1 bpp is 33 bits, giving 8 bytes.
size_t dib_stride(int width, int bits_per_pixel) {
    return ((size_t(width) * size_t(bits_per_pixel) + 31) / 32) * 4;
}

// The key joins the module handle, the image type, the size and the name. Integer ids become
// "#id". String names are upper-cased in ASCII, so "AppIcon" and "APPICON" share one cache entry.
std::string cache_key(HINSTANCE instance, LPCSTR name, UINT type, int width, int height) {
    std::string key = std::to_string(reinterpret_cast<uintptr_t>(instance)) + "/" +
                      std::to_string(type) + "/" + std::to_string(width) + "x" +
                      std::to_string(height) + "/";
    if (IS_INTRESOURCE(name))
        return key + "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    for (const char* p = name; *p; ++p)
        key.push_back(*p >= 'a' && *p <= 'z' ? char(*p - 'a' + 'A') : *p);
    return key;
}

// Finds the group directory, picks the entry closest to the size, then decodes that entry's
// RT_ICON data. It returns null when no entry is picked or the image does not decode.
HICON load_icon_resource(HINSTANCE instance, LPCSTR name, int width, int height) {
    const auto directory = find_resource_data(instance, name, RT_GROUP_ICON);
    const WORD image_id = choose_icon_image(directory, width, height);
    if (!image_id)
        return nullptr;
    const auto image =
        decode_icon_image(find_resource_data(instance, MAKEINTRESOURCEA(image_id), RT_ICON));
    if (!image)
        return nullptr;
    const IconPixels pixels =
        image->width == width && image->height == height ? *image : image->scaled(width, height);
    return create_icon_from_pixels(pixels, true, POINT{width / 2, height / 2});
}

// Shared images are created once per module, name and size and never destroyed.
HANDLE shared_image(const std::string& key, HANDLE (*create)(const void*), const void* argument) {
    // Both statics live for the whole process, and the handles they hold are never released.
    static std::mutex mutex;
    static std::map<std::string, HANDLE> images;
    {
        // The lock covers only the lookup and the insert. Creation runs unlocked, so loading one
        // image does not block lookups of others.
        std::lock_guard lock(mutex);
        if (auto found = images.find(key); found != images.end())
            return found->second;
    }
    HANDLE image = create(argument);
    // Failures are not stored, so a later call with the same key tries again. emplace leaves in
    // place an entry that another thread stored in the meantime.
    if (image) {
        std::lock_guard lock(mutex);
        images.emplace(key, image);
    }
    return image;
}

// Carries LoadIconA's or LoadImageA's arguments through shared_image's untyped argument. It only
// lives for the call, because the cache stores its own key string.
struct IconRequest {
    HINSTANCE instance;
    LPCSTR name;
    int width;
    int height;
};

HANDLE create_requested_icon(const void* argument) {
    const auto* request = static_cast<const IconRequest*>(argument);
    return load_icon_resource(request->instance, request->name, request->width, request->height);
}

// A ".bmp" file named by a Windows path, read whole; the last error says why when it cannot be
// read or is no bitmap this platform shows.
HBITMAP load_bitmap_file(LPCSTR name, bool dib_section) {
    const HostPath path = HostPath::resolve(name);
    if (!path.exists()) {
        SetLastError(path.error());
        return nullptr;
    }
    std::error_code error;
    // A directory exists but is no file to read, so this reports access denied.
    if (std::filesystem::is_directory(path.host, error)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // Pixels and their headers never take more than this; a larger file is no picture to load.
    constexpr uintmax_t largest_file = 2 * BmpReader::max_pixel_bytes;
    // With an error code, file_size returns the largest uintmax_t on failure. The !error test lets
    // that case fall through to the open, which then reports its own error.
    if (std::filesystem::file_size(path.host, error) > largest_file && !error) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::ifstream file(path.host, std::ios::binary);
    if (!file) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                     std::istreambuf_iterator<char>()};
    // Only a hard read error counts. Reaching the end of the file is the normal way the iterator
    // copy stops.
    if (file.bad()) {
        SetLastError(ERROR_READ_FAULT);
        return nullptr;
    }
    // The reader's own error code is passed on unchanged as the last error.
    const auto read = BmpReader::read_file(bytes);
    if (!read.image) {
        SetLastError(read.error);
        return nullptr;
    }
    return create_bitmap(*read.image, dib_section);
}

} // namespace

// Each target pixel takes the source pixel at the proportionally scaled coordinate, using integer
// division. For example, scaling 16 to 32 maps x = 5 to 5 * 16 / 32 = 2, and scaling 48 to 32 maps
// y = 31 to 46.
IconPixels IconPixels::scaled(int new_width, int new_height) const {
    IconPixels out;
    out.width = new_width;
    out.height = new_height;
    out.colors.resize(size_t(new_width) * size_t(new_height));
    out.transparent.resize(out.colors.size());
    for (int y = 0; y < new_height; ++y) {
        const int source_y = y * height / new_height;
        for (int x = 0; x < new_width; ++x) {
            const size_t from = size_t(source_y) * size_t(width) + size_t(x * width / new_width);
            const size_t to = size_t(y) * size_t(new_width) + size_t(x);
            out.colors[to] = colors[from];
            out.transparent[to] = transparent[from];
        }
    }
    return out;
}

HICON create_icon_from_pixels(const IconPixels& pixels, bool is_icon, POINT hot_spot) {
    const int w = pixels.width;
    const int h = pixels.height;
    // A copy is needed because transparent pixels are blackened below.
    std::vector<uint32_t> colors(pixels.colors);
    // Monochrome bitmap rows are padded to 16 bits; a set bit keeps the screen.
    const size_t mask_stride = size_t((w + 15) / 16) * 2;
    std::vector<uint8_t> mask(mask_stride * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            if (pixels.transparent[i]) {
                // Mask bits run from the most significant bit. For example, x = 10 sets bit 0x80
                // >> 2 = 0x20 of byte 1 in its row.
                mask[size_t(y) * mask_stride + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
                // A black colour under a set mask bit leaves the screen unchanged where the
                // picture is transparent.
                colors[i] = 0;
            }
        }
    }
    ICONINFO info{};
    info.fIcon = is_icon;
    info.xHotspot = DWORD(hot_spot.x);
    info.yHotspot = DWORD(hot_spot.y);
    info.hbmColor = CreateBitmap(w, h, 1, 32, colors.data());
    info.hbmMask = CreateBitmap(w, h, 1, 1, mask.data());
    HICON icon = info.hbmColor && info.hbmMask ? CreateIconIndirect(&info) : nullptr;
    // CreateIconIndirect copies the bitmaps, so both are deleted whether or not the icon was
    // created.
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return icon;
}

std::optional<IconPixels> decode_icon_image(std::span<const uint8_t> data) {
    // The first field is the header size. It must be at least the 40 bytes of BITMAPINFOHEADER and
    // must fit within the data.
    if (data.size() < 40 || read32(data, 0) < 40 || read32(data, 0) > data.size())
        return std::nullopt;
    const uint32_t header_size = read32(data, 0);
    const int width = int32_t(read32(data, 4));
    // The stored height covers both the colour bits and the AND mask, so the picture is half of
    // it.
    const int height = int32_t(read32(data, 8)) / 2;
    const int bpp = read16(data, 14);
    const uint32_t compression = read32(data, 16);
    uint32_t colors = read32(data, 32);
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024 || compression != 0)
        return std::nullopt;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return std::nullopt;
    // A zero colour count means a full table for paletted depths, for example 16 entries at 4 bpp.
    if (colors == 0 && bpp <= 8)
        colors = 1u << bpp;
    // For 24 and 32 bpp the table is taken as empty, so pixels follow the header directly. A
    // paletted count stands as read.
    if (colors > 256 || bpp > 8)
        colors = bpp > 8 ? 0 : colors;
    const size_t table = header_size;
    // For example, a 32x32 image at 4 bpp with a 40-byte header has xor_bits at 40 + 16 * 4 = 104
    // and a row stride of 16, so and_bits is 104 + 512 = 616. The mask rows take 4 bytes each, so
    // the data needs 744 bytes.
    const size_t xor_bits = table + size_t(colors) * 4;
    const size_t xor_stride = dib_stride(width, bpp);
    const size_t and_bits = xor_bits + xor_stride * size_t(height);
    const size_t and_stride = dib_stride(width, 1);
    // The mask test subtracts instead of adding, so it cannot overflow. If and_bits exceeds the
    // size, the subtraction wraps to a large value and the last test rejects the data.
    if (xor_bits > data.size() || data.size() - and_bits < and_stride * size_t(height) ||
        and_bits > data.size())
        return std::nullopt;

    IconPixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.colors.resize(size_t(width) * size_t(height));
    pixels.transparent.resize(pixels.colors.size());
    // Indexes past the table give black. Table entries are stored blue, green, red and are
    // assembled as 0x00RRGGBB.
    auto palette = [&](uint32_t index) -> uint32_t {
        if (index >= colors)
            return 0;
        const size_t at = table + size_t(index) * 4;
        return (uint32_t(data[at + 2]) << 16) | (uint32_t(data[at + 1]) << 8) | data[at];
    };
    // A 32-bpp image whose alpha bytes are all zero is treated as having no alpha, so only the AND
    // mask decides transparency.
    bool uses_alpha = false;
    if (bpp == 32)
        for (int y = 0; y < height && !uses_alpha; ++y)
            for (int x = 0; x < width && !uses_alpha; ++x)
                uses_alpha = data[xor_bits + size_t(y) * xor_stride + size_t(x) * 4 + 3] != 0;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const size_t row = xor_bits + size_t(height - 1 - y) * xor_stride;
        const size_t mask_row = and_bits + size_t(height - 1 - y) * and_stride;
        for (int x = 0; x < width; ++x) {
            uint32_t color = 0;
            bool clear = (data[mask_row + size_t(x / 8)] >> (7 - x % 8)) & 1;
            switch (bpp) {
            case 1:
                color = palette((data[row + size_t(x / 8)] >> (7 - x % 8)) & 1);
                break;
            case 4:
                // The high nibble holds the even pixel. For example, x = 3 reads the low nibble of
                // byte 1.
                color = palette((data[row + size_t(x / 2)] >> (x % 2 ? 0 : 4)) & 15);
                break;
            case 8:
                color = palette(data[row + size_t(x)]);
                break;
            case 24: {
                const size_t at = row + size_t(x) * 3;
                color = (uint32_t(data[at + 2]) << 16) | (uint32_t(data[at + 1]) << 8) | data[at];
                break;
            }
            case 32: {
                const size_t at = row + size_t(x) * 4;
                color = (uint32_t(data[at + 2]) << 16) | (uint32_t(data[at + 1]) << 8) | data[at];
                // A pixel is transparent when its mask bit is set or, with alpha in use, when
                // alpha is below half.
                clear = clear || (uses_alpha && data[at + 3] < 128);
                break;
            }
            }
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            pixels.colors[i] = color;
            pixels.transparent[i] = clear;
        }
    }
    return pixels;
}

WORD choose_icon_image(std::span<const uint8_t> directory, int width, int height) {
    // GRPICONDIR: reserved 0, type 1, count; then 14-byte entries: width, height (0 = 256),
    // colour count, reserved, planes, bit count, bytes in resource, RT_ICON id.
    if (directory.size() < 6 || read16(directory, 0) != 0 || read16(directory, 2) != 1)
        return 0;
    const size_t count = read16(directory, 4);
    // The size is already known to be at least 6, so this subtraction cannot wrap.
    if (directory.size() - 6 < count * 14)
        return 0;
    WORD best = 0;
    int best_distance = 0;
    int best_depth = 0;
    int best_size = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = 6 + i * 14;
        const int entry_width = directory[at] ? directory[at] : 256;
        const int entry_height = directory[at + 1] ? directory[at + 1] : 256;
        const int color_count = directory[at + 2];
        int depth = read16(directory, at + 6);
        // A zero bit count is inferred from the colour count. Any count other than 2 or 16 is
        // taken as 8 bpp.
        if (depth == 0)
            depth = color_count == 2 ? 1 : color_count == 16 ? 4 : 8;
        // Closeness is the sum of the width and height differences. Asking for 32x32, entries of
        // 16x16 and 48x48 are both 32 away. The deeper one wins, and at equal depth the wider
        // 48x48 wins.
        const int distance = std::abs(entry_width - width) + std::abs(entry_height - height);
        // best == 0 makes the first entry win. After that an entry replaces the choice only when
        // it is strictly better.
        const bool better =
            best == 0 || distance < best_distance ||
            (distance == best_distance &&
             (depth > best_depth || (depth == best_depth && entry_width > best_size)));
        if (better) {
            best = read16(directory, at + 12);
            best_distance = distance;
            best_depth = depth;
            best_size = entry_width;
        }
    }
    return best;
}

HBITMAP create_bitmap(const DibImage& image, bool dib_section) {
    const BITMAPINFO* info = image.bitmap_info();
    if (dib_section) {
        void* section_bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &section_bits, nullptr, 0);
        // Bits are copied only when the section came with memory for them.
        if (bitmap && section_bits)
            std::memcpy(section_bits, image.bits.data(), image.bits.size());
        return bitmap;
    }
    const LONG height = info->bmiHeader.biHeight;
    // A negative DIB height marks top-down rows, so the row count is its absolute value.
    const UINT rows = UINT(height < 0 ? -height : height);
    // The screen DC is only borrowed to make a bitmap of the screen's format and to convert the
    // bits into it. It is released before returning.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, info->bmiHeader.biWidth, int(rows));
    if (bitmap)
        SetDIBits(screen, bitmap, 0, rows, image.bits.data(), info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

HBITMAP bitmap_from_packed_dib(std::span<const uint8_t> dib, bool dib_section) {
    const auto read = BmpReader::read_packed(dib);
    return read.image ? create_bitmap(*read.image, dib_section) : nullptr;
}

} // namespace mullion

using mullion::find_resource_data;

// The icon of a module at the standard size (32 x 32), or a system icon for a null instance.
// The handle is shared: loading the same icon again returns it.
HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
    // A null name fails without setting an error.
    if (!lpIconName)
        return nullptr;
    // Without a module, integer ids name system icons and string names find nothing.
    if (!hInstance)
        return IS_INTRESOURCE(lpIconName)
                   ? mullion::system_icon(WORD(reinterpret_cast<uintptr_t>(lpIconName)))
                   : nullptr;
    // The request points to the caller's arguments only for the duration of the shared_image call.
    const mullion::IconRequest request{hInstance, lpIconName, 32, 32};
    auto icon = static_cast<HICON>(
        mullion::shared_image(mullion::cache_key(hInstance, lpIconName, IMAGE_ICON, 32, 32),
                              mullion::create_requested_icon, &request));
    if (!icon)
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return icon;
}

HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
    // The check-mark bitmap is made on demand and is matched by comparing the pointer value.
    if (!hInstance && lpBitmapName == MAKEINTRESOURCEA(OBM_CHECK))
        return mullion::create_check_mark_bitmap();
    if (!hInstance || !lpBitmapName)
        return nullptr;
    // Resource bitmaps from LoadBitmapA are always screen-compatible, never DIB sections.
    HBITMAP bitmap = mullion::bitmap_from_packed_dib(
        find_resource_data(hInstance, lpBitmapName, RT_BITMAP), false);
    if (!bitmap)
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return bitmap;
}

HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
    if (!name)
        return nullptr;
    switch (type) {
    case IMAGE_BITMAP:
        if (fuLoad & LR_LOADFROMFILE) {
            // A file must be named by a string, since an integer resource id is no path.
            if (IS_INTRESOURCE(name)) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return nullptr;
            }
            return mullion::load_bitmap_file(name, fuLoad & LR_CREATEDIBSECTION);
        }
        if (!hInst)
            return nullptr;
        return mullion::bitmap_from_packed_dib(find_resource_data(hInst, name, RT_BITMAP),
                                               fuLoad & LR_CREATEDIBSECTION);
    case IMAGE_ICON: {
        // A zero width or height means the system icon metric.
        const int width = cx ? cx : GetSystemMetrics(SM_CXICON);
        const int height = cy ? cy : GetSystemMetrics(SM_CYICON);
        if (!hInst)
            return IS_INTRESOURCE(name)
                       ? mullion::system_icon(WORD(reinterpret_cast<uintptr_t>(name)), width)
                       : nullptr;
        // Without LR_SHARED, each call creates a fresh icon that bypasses the cache.
        if (!(fuLoad & LR_SHARED))
            return mullion::load_icon_resource(hInst, name, width, height);
        // The key uses the resolved size, so a zero size and an explicit size equal to the system
        // metric share one cached handle.
        const mullion::IconRequest request{hInst, name, width, height};
        return mullion::shared_image(mullion::cache_key(hInst, name, IMAGE_ICON, width, height),
                                     mullion::create_requested_icon, &request);
    }
    case IMAGE_CURSOR:
        // Only system cursors load here. A module cursor gives null.
        return hInst ? nullptr : LoadCursorA(nullptr, name);
    default:
        return nullptr;
    }
}

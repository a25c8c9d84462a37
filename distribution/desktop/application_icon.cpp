// Writes the system's application icon, which the windows of a program without an icon of its
// own show, to a PNG file, so that such a program's desktop entry shows the same picture.
#include <windows.h>

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The top-down 32-bit pixels of a bitmap, blue in the low byte.
std::vector<uint32_t> read_pixels(HDC dc, HBITMAP bitmap, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    if (GetDIBits(dc, bitmap, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS) != height)
        pixels.clear();
    return pixels;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    ICONINFO icon{};
    if (!GetIconInfo(LoadIconA(nullptr, IDI_APPLICATION), &icon)) {
        std::fprintf(stderr, "the application icon cannot be read\n");
        return 1;
    }
    BITMAP size{};
    GetObjectA(icon.hbmColor, sizeof(size), &size);
    HDC dc = GetDC(nullptr);
    const std::vector<uint32_t> colors =
        read_pixels(dc, icon.hbmColor, size.bmWidth, size.bmHeight);
    const std::vector<uint32_t> mask = read_pixels(dc, icon.hbmMask, size.bmWidth, size.bmHeight);
    ReleaseDC(nullptr, dc);
    DeleteObject(icon.hbmColor);
    DeleteObject(icon.hbmMask);
    if (colors.empty() || mask.empty()) {
        std::fprintf(stderr, "the application icon's bitmaps cannot be read\n");
        return 1;
    }

    // A set mask bit is a transparent pixel.
    std::vector<uint8_t> rgba;
    rgba.reserve(colors.size() * 4);
    for (size_t i = 0; i < colors.size(); ++i) {
        const bool transparent = (mask[i] & 0xFFFFFF) != 0;
        rgba.push_back(transparent ? 0 : uint8_t(colors[i] >> 16));
        rgba.push_back(transparent ? 0 : uint8_t(colors[i] >> 8));
        rgba.push_back(transparent ? 0 : uint8_t(colors[i]));
        rgba.push_back(transparent ? 0 : 255);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(size.bmWidth);
    image.height = png_uint_32(size.bmHeight);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, argv[1], 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
        return 1;
    }
    return 0;
}

// Graymill's conversion loop over a 1024 x 768 picture: each pixel read with GetPixel from a
// memory bitmap compatible with the screen and its gray written with SetPixel into a second
// one, as the worker does, against the same loop over two arrays of colours. The
// "ratio_to_plain_loop" counter is the time per picture through the device contexts divided by
// the time per picture through the arrays, both measured in this run.
#include "gray_scale.h"
#include "memory_frame.h"
#include "side_by_side.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int picture_width = 1024;
constexpr int picture_height = 768;

// The palette-relative gray the worker writes.
COLORREF PaletteGray(BYTE gray) {
    return PALETTERGB(gray, gray, gray);
}

// One picture of seeded random colours, both in a screen-compatible memory bitmap (copied
// there from a DIB section, as the worker copies the document's image) and as an array.
class Picture {
public:
    Picture()
        : m_source(picture_width, picture_height), m_result(picture_width, picture_height),
          m_colors(size_t(picture_width) * picture_height),
          m_grays(size_t(picture_width) * picture_height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = picture_width;
        info.bmiHeader.biHeight = -picture_height; // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        const HBITMAP hDib = ::CreateDIBSection(m_source.dc()->GetSafeHdc(), &info, DIB_RGB_COLORS,
                                                &pBits, nullptr, 0);
        auto* pPixels = static_cast<uint32_t*>(pBits);
        std::mt19937 random(12);
        for (size_t i = 0; i < m_colors.size(); ++i) {
            const uint32_t pixel = random() & 0xFFFFFF; // 0x00RRGGBB, as a 32-bit DIB keeps it
            pPixels[i] = pixel;
            m_colors[i] = RGB(pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF);
        }
        CDC dcDib;
        dcDib.CreateCompatibleDC(m_source.dc());
        const HGDIOBJ hOld = ::SelectObject(dcDib.GetSafeHdc(), hDib);
        m_source.dc()->BitBlt(0, 0, picture_width, picture_height, &dcDib, 0, 0, SRCCOPY);
        ::SelectObject(dcDib.GetSafeHdc(), hOld);
        ::DeleteObject(hDib);
    }

    void ConvertThroughContexts() {
        CDC* pSource = m_source.dc();
        CDC* pResult = m_result.dc();
        for (int y = 0; y < picture_height; ++y)
            for (int x = 0; x < picture_width; ++x)
                pResult->SetPixel(x, y, PaletteGray(GrayLevel(pSource->GetPixel(x, y))));
    }

    void ConvertInMemory() {
        for (int y = 0; y < picture_height; ++y)
            for (int x = 0; x < picture_width; ++x) {
                const size_t i = size_t(y) * picture_width + size_t(x);
                m_grays[i] = PaletteGray(GrayLevel(m_colors[i]));
            }
        benchmark::DoNotOptimize(m_grays.data());
        benchmark::ClobberMemory();
    }

private:
    MemoryFrame m_source;
    MemoryFrame m_result;
    std::vector<COLORREF> m_colors;
    std::vector<COLORREF> m_grays;
};

void BM_PlainLoop(benchmark::State& state) {
    Picture picture;
    for (auto _ : state)
        picture.ConvertInMemory();
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

void BM_GetPixelSetPixel(benchmark::State& state) {
    Picture picture;
    for (auto _ : state)
        picture.ConvertThroughContexts();
    state.counters["ratio_to_plain_loop"] =
        fastest_ratio([&] { picture.ConvertThroughContexts(); }, [&] { picture.ConvertInMemory(); },
                      5, Timing::ThreadProcessor);
}
BENCHMARK(BM_GetPixelSetPixel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Blitmark's tiles over a full 1024 x 768 screen: every tile drawn with DrawTransparent (six
// off-screen transfers and one to the destination) against the same tiles drawn opaquely (one
// transfer each). The "ratio_to_opaque" counter is the time per transparent frame divided by
// the time per opaque frame, both measured in this run. The same two frames drawn by plain
// loops over arrays give "ratio_to_plain_opaque": the least the seven transfers can cost
// against the one, with no call, context or bitmap around them.
#include "masked_bitmap.h"
#include "memory_frame.h"
#include "side_by_side.h"
#include "resource.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int frame_width = 1024;
constexpr int frame_height = 768;

// The tile grid of a client area the frame's size, as the program lays it out.
template <typename DrawTile> void tile_grid(int cx, int cy, DrawTile draw) {
    const int nColumns = frame_width / (cx + 8) + 1, nRows = frame_height / (cy + 8) + 1;
    for (int i = 0; i < nColumns; i++)
        for (int j = 0; j < nRows; j++)
            draw((cx + 8) * i + 8, (cy + 8) * j + 8);
}

// A screen-sized surface with bitmap 201 ready to tile.
class Frame : public MemoryFrame {
public:
    Frame() : MemoryFrame(frame_width, frame_height) {
        m_tile.LoadBitmap(IDB_BITMAP);
        BITMAP bm;
        m_tile.GetBitmap(&bm);
        m_cx = bm.bmWidth;
        m_cy = bm.bmHeight;
    }

    template <typename DrawTile> void tile(DrawTile draw) { tile_grid(m_cx, m_cy, draw); }
    CMaskedBitmap& bitmap() { return m_tile; }
    int tile_width() const { return m_cx; }
    int tile_height() const { return m_cy; }

private:
    CMaskedBitmap m_tile;
    int m_cx = 0, m_cy = 0;
};

// Each frame is one paint; between paints the program's message loop goes idle, which frees
// the framework's temporary wrappers of the handles the paint met.
CWinApp& application() {
    static CWinApp app;
    return app;
}

void draw_opaque(Frame& frame) {
    frame.tile([&](int x, int y) { frame.bitmap().Draw(frame.dc(), x, y); });
    application().OnIdle(1);
}

void draw_transparent(Frame& frame) {
    frame.tile(
        [&](int x, int y) { frame.bitmap().DrawTransparent(frame.dc(), x, y, RGB(255, 0, 0)); });
    application().OnIdle(1);
}

void BM_OpaqueTiles(benchmark::State& state) {
    Frame frame;
    for (auto _ : state)
        draw_opaque(frame);
}
BENCHMARK(BM_OpaqueTiles)->Unit(benchmark::kMillisecond);

void BM_TransparentTiles(benchmark::State& state) {
    Frame frame;
    for (auto _ : state)
        draw_transparent(frame);
    state.counters["ratio_to_opaque"] = fastest_ratio(
        [&] { draw_transparent(frame); }, [&] { draw_opaque(frame); }, 20, Timing::ThreadProcessor);
}
BENCHMARK(BM_TransparentTiles)->Unit(benchmark::kMillisecond);

// The two frames as plain loops over 0x00RRGGBB words, the form every surface keeps, the mask
// included: the frame's part under a tile copied out and back row by row, every other pass
// over whole tiles. Compiled, like the library's transfers, also for the wider vector units.
#if defined(__x86_64__)
#define WIDER_VECTOR_CLONES [[gnu::target_clones("avx512f", "avx2", "default")]]
#else
#define WIDER_VECTOR_CLONES
#endif

class PlainLoopFrame {
public:
    explicit PlainLoopFrame(Frame& frame)
        : m_cx(frame.tile_width()), m_cy(frame.tile_height()),
          m_frame(size_t(frame_width) * frame_height), m_tile(size_t(m_cx) * m_cy),
          m_mask(m_tile.size()), m_sprite(m_tile.size()), m_work(m_tile.size()) {
        // The tile's own pixels, read back through the context it is selected into.
        CDC dcTile;
        dcTile.CreateCompatibleDC(frame.dc());
        CBitmap* pOld = dcTile.SelectObject(&frame.bitmap());
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x) {
                const COLORREF color = dcTile.GetPixel(x, y);
                m_tile[size_t(y) * m_cx + x] =
                    uint32_t(GetRValue(color)) << 16 | GetGValue(color) << 8 | GetBValue(color);
            }
        dcTile.SelectObject(pOld);
    }

    void draw_opaque() {
        tile_grid(m_cx, m_cy, [&](int x, int y) { copy_to_frame(m_tile.data(), x, y); });
        benchmark::ClobberMemory();
    }

    void draw_transparent() {
        tile_grid(m_cx, m_cy, [&](int x, int y) { draw_transparent_tile(x, y); });
        benchmark::ClobberMemory();
    }

private:
    static constexpr uint32_t transparent_pixel = 0xFF0000;

    WIDER_VECTOR_CLONES void draw_transparent_tile(int x, int y) {
        const size_t n = m_tile.size();
        uint32_t* __restrict mask = m_mask.data();
        uint32_t* __restrict sprite = m_sprite.data();
        uint32_t* __restrict work = m_work.data();
        const uint32_t* __restrict tile = m_tile.data();
        for (size_t i = 0; i < n; ++i)
            mask[i] = tile[i] == transparent_pixel ? 0xFFFFFFu : 0u;
        std::memcpy(sprite, tile, n * sizeof(uint32_t));
        for (size_t i = 0; i < n; ++i)
            sprite[i] &= ~mask[i] & 0xFFFFFFu;
        copy_from_frame(work, x, y);
        for (size_t i = 0; i < n; ++i)
            work[i] &= mask[i];
        for (size_t i = 0; i < n; ++i)
            work[i] ^= sprite[i];
        copy_to_frame(work, x, y);
    }

    // The rows of the tile at (x, y) that lie in the frame.
    template <typename CopyRow> void frame_rows(int x, int y, CopyRow copy) {
        const int width = std::clamp(frame_width - x, 0, m_cx);
        const int height = std::clamp(frame_height - y, 0, m_cy);
        for (int row = 0; row < height; ++row)
            copy(&m_frame[size_t(y + row) * frame_width + x], size_t(row) * m_cx,
                 size_t(width) * sizeof(uint32_t));
    }
    void copy_to_frame(const uint32_t* from, int x, int y) {
        frame_rows(x, y, [&](uint32_t* in_frame, size_t at, size_t bytes) {
            std::memcpy(in_frame, from + at, bytes);
        });
    }
    void copy_from_frame(uint32_t* to, int x, int y) {
        frame_rows(x, y, [&](uint32_t* in_frame, size_t at, size_t bytes) {
            std::memcpy(to + at, in_frame, bytes);
        });
    }

    int m_cx, m_cy;
    std::vector<uint32_t> m_frame, m_tile, m_mask, m_sprite, m_work;
};

void BM_PlainLoopTiles(benchmark::State& state) {
    Frame frame;
    PlainLoopFrame plain(frame);
    for (auto _ : state)
        plain.draw_transparent();
    state.counters["ratio_to_plain_opaque"] =
        fastest_ratio([&] { plain.draw_transparent(); }, [&] { plain.draw_opaque(); }, 20,
                      Timing::ThreadProcessor);
}
BENCHMARK(BM_PlainLoopTiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

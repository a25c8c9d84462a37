// The banner's erase and paint at 1920 x 1080 (64 brushes, one fill per row, then the 72-point
// text), against filling the same surface with one solid colour. The "ratio_to_solid_fill"
// counter is the time per banner frame divided by the time per solid fill, and
// "ratio_to_memset" the time per solid fill divided by a memset of as many bytes, all measured
// in this run.
#include "banner_painting.h"
#include "memory_frame.h"
#include "side_by_side.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// A 1920 x 1080 surface to paint on, and as many bytes of plain memory.
class Frame : public MemoryFrame {
public:
    Frame() : MemoryFrame(1920, 1080), m_bytes(size_t(1920) * 1080 * 4) {}
    std::vector<unsigned char>& bytes() { return m_bytes; }

private:
    std::vector<unsigned char> m_bytes;
};

void paint_solid(Frame& frame) {
    PaintSolidFill(frame.dc(), frame.rect(), BANNER_BLUE);
}

void paint_banner(Frame& frame) {
    PaintGradientFill(frame.dc(), frame.rect(), BANNER_BLUE);
    PaintBannerText(frame.dc(), frame.rect(), "Hello, Mullion", 72, TRUE, TRUE);
}

// Writing the same bytes as a solid fill, with nothing in between.
void write_bytes(Frame& frame) {
    std::memset(frame.bytes().data(), 0x80, frame.bytes().size());
    benchmark::ClobberMemory();
}

void BM_SolidFill(benchmark::State& state) {
    Frame frame;
    for (auto _ : state)
        paint_solid(frame);
    state.counters["ratio_to_memset"] = fastest_ratio(
        [&] { paint_solid(frame); }, [&] { write_bytes(frame); }, 20, Timing::ThreadProcessor);
}
BENCHMARK(BM_SolidFill)->Unit(benchmark::kMillisecond);

void BM_BannerEraseAndPaint(benchmark::State& state) {
    Frame frame;
    for (auto _ : state)
        paint_banner(frame);
    state.counters["ratio_to_solid_fill"] = fastest_ratio(
        [&] { paint_banner(frame); }, [&] { paint_solid(frame); }, 20, Timing::ThreadProcessor);
}
BENCHMARK(BM_BannerEraseAndPaint)->Unit(benchmark::kMillisecond);

// The banner's two parts on their own, against the same solid fill: the erase's calls with
// nearly nothing to write (a surface one pixel wide), and the text.
void BM_BannerEraseCalls(benchmark::State& state) {
    Frame frame;
    MemoryFrame column(1, frame.rect().Height());
    const auto erase = [&] { PaintGradientFill(column.dc(), column.rect(), BANNER_BLUE); };
    for (auto _ : state)
        erase();
    state.counters["ratio_to_solid_fill"] = fastest_ratio(
        erase, [&] { paint_solid(frame); }, 20, Timing::ThreadProcessor);
}
BENCHMARK(BM_BannerEraseCalls)->Unit(benchmark::kMicrosecond);

void BM_BannerText(benchmark::State& state) {
    Frame frame;
    const auto text = [&] {
        PaintBannerText(frame.dc(), frame.rect(), "Hello, Mullion", 72, TRUE, TRUE);
    };
    for (auto _ : state)
        text();
    state.counters["ratio_to_solid_fill"] = fastest_ratio(
        text, [&] { paint_solid(frame); }, 20, Timing::ThreadProcessor);
}
BENCHMARK(BM_BannerText)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// A line drawing of one million lines, loaded and saved as a ".pnt" file through the document's
// own open and save (the framework's archive over CFile) and repainted whole by the drawing
// view's OnDraw on a 2048 x 2048 memory surface. Each is reported against reading or writing the
// file's bytes raw through CFile in the same run: "ratio_to_raw_read" for the load and the
// repaint (both walk the whole drawing once), "ratio_to_raw_write" for the save.
#include "memory_frame.h"

#include <paint_doc.h>
#include <paint_view.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int line_count = 1'000'000;
constexpr int drawing_size = 2048; // the drawing view's scroll size
constexpr int runs = 3;

// A drawing made the way a user makes one: short strokes wandering over the page, each in one
// of the five widths and eight colours.
class ScribbledDoc : public CPaintDoc {
public:
    ScribbledDoc() { m_bAutoDelete = FALSE; }

    void Scribble(int nLines) {
        std::mt19937 random(10);
        std::uniform_int_distribution<int> step(-12, 12);
        CPoint point(drawing_size / 2, drawing_size / 2);
        for (int i = 0; i < nLines; ++i) {
            m_nWidthIndex = i % 5;
            m_nColorIndex = (i / 5) % 8;
            CPoint next(point.x + step(random), point.y + step(random));
            next.x = std::clamp(next.x, 0, drawing_size - 1);
            next.y = std::clamp(next.y, 0, drawing_size - 1);
            AddLine(point, next);
            point = next;
        }
    }
};

// A scratch directory with the drawing saved in it, reached through drive Z: (the host's root).
class Scratch {
public:
    Scratch() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base && *base ? base : "/tmp") + "/mullion-drawing-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_directory = pattern;
        ScribbledDoc doc;
        doc.Scribble(line_count);
        if (!doc.OnSaveDocument(Path("drawing.pnt")))
            std::abort();
        m_size = std::filesystem::file_size(m_directory / "drawing.pnt");
    }
    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(m_directory, error);
    }
    CString Path(const char* name) const {
        std::string path = "Z:" + (m_directory / name).string();
        for (char& c : path)
            if (c == '/')
                c = '\\';
        return CString(path.c_str());
    }
    UINT Size() const { return static_cast<UINT>(m_size); }

private:
    std::filesystem::path m_directory;
    uintmax_t m_size = 0;
};

Scratch& scratch() {
    static Scratch shared;
    return shared;
}

template <class Work> double seconds_of(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The drawing's bytes read whole into memory, as a plain file read.
double raw_read_seconds() {
    std::vector<char> bytes(scratch().Size());
    return seconds_of([&] {
        CFile file(scratch().Path("drawing.pnt"), CFile::modeRead);
        if (file.Read(bytes.data(), scratch().Size()) != scratch().Size())
            std::abort();
        file.Close();
    });
}

// As many bytes written to a new file.
double raw_write_seconds() {
    const std::vector<char> bytes(scratch().Size(), 'p');
    return seconds_of([&] {
        CFile file(scratch().Path("raw.bin"), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), scratch().Size());
        file.Close();
    });
}

double mean_of(double (*measure)()) {
    double total = 0;
    for (int i = 0; i < runs; ++i)
        total += measure();
    return total / runs;
}

// Reports each run's seconds (as measure gives them) and returns their mean.
template <class Measure> double timed_runs(benchmark::State& state, Measure measure) {
    double total = 0;
    for (auto _ : state) {
        const double seconds = measure();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    return total / runs;
}

// The document as the programs open it, from the drawing's file.
std::unique_ptr<ScribbledDoc> open_drawing() {
    auto doc = std::make_unique<ScribbledDoc>();
    if (!doc->OnOpenDocument(scratch().Path("drawing.pnt")) || doc->GetLineCount() != line_count)
        std::abort();
    return doc;
}

void BM_RawRead(benchmark::State& state) {
    scratch(); // the drawing is made and saved before anything is measured
    timed_runs(state, raw_read_seconds);
    state.counters["bytes"] = scratch().Size();
}
BENCHMARK(BM_RawRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(runs);

void BM_RawWrite(benchmark::State& state) {
    timed_runs(state, raw_write_seconds);
}
BENCHMARK(BM_RawWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(runs);

// The baselines are measured again beside every run so the ratios compare like with like.
void BM_LoadDrawing(benchmark::State& state) {
    const double load = timed_runs(state, [] {
        // A fresh document each time; freeing it afterwards is not measured.
        std::unique_ptr<ScribbledDoc> doc;
        return seconds_of([&] { doc = open_drawing(); });
    });
    state.counters["ratio_to_raw_read"] = load / mean_of(raw_read_seconds);
}
BENCHMARK(BM_LoadDrawing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(runs);

void BM_SaveDrawing(benchmark::State& state) {
    const auto doc = open_drawing();
    const double save = timed_runs(state, [&] {
        return seconds_of([&] { doc->OnSaveDocument(scratch().Path("saved.pnt")); });
    });
    state.counters["ratio_to_raw_write"] = save / mean_of(raw_write_seconds);
}
BENCHMARK(BM_SaveDrawing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(runs);

void BM_RepaintDrawing(benchmark::State& state) {
    const auto doc = open_drawing();
    MemoryFrame frame(drawing_size, drawing_size);
    CPaintView view;
    doc->AddView(&view);
    const double repaint =
        timed_runs(state, [&] { return seconds_of([&] { view.OnDraw(frame.dc()); }); });
    doc->RemoveView(&view);
    state.counters["ratio_to_raw_read"] = repaint / mean_of(raw_read_seconds);
}
BENCHMARK(BM_RepaintDrawing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(runs);

} // namespace

BENCHMARK_MAIN();

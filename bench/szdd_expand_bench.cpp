// Expansion of an 8 MB SZDD file through LZOpenFileA and LZCopy, against `cp` copying the
// expanded bytes (the original file) in the same run. The "ratio_to_cp" counter is our time
// divided by cp's.
#include <windows.h>
#include <lzexpand.h>

#include "side_by_side.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

// The compressed input, made once with mscompress in a scratch directory.
class Input {
public:
    Input() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/mullion-szdd-XXXXXX";
        // On failure m_directory stays empty and m_ready false, so the benchmark skips.
        if (!mkdtemp(pattern.data()))
            return;
        m_directory = pattern;
        // A fixed seed makes the same input text in every run.
        std::mt19937 random(7);
        static const char* words[] = {"mullion ", "transom ", "sash ", "pane ", "\n", "glazing "};
        std::string text;
        // Grows past 8 MiB by whole pieces, so the last one can overshoot; about four in five
        // pieces are words and the rest a single random byte.
        while (text.size() < 8 * 1024 * 1024)
            text +=
                random() % 5 ? std::string(words[random() % 6]) : std::string(1, char(random()));
        std::ofstream(m_directory / "book.txt", std::ios::binary) << text;
        const std::string command = "mscompress '" + (m_directory / "book.txt").string() + "'";
        // Ready only if mscompress exits with 0; the benchmark then opens "book.txt_" in this
        // directory.
        m_ready = std::system(command.c_str()) == 0;
    }
    ~Input() {
        std::error_code error;
        std::filesystem::remove_all(m_directory, error);
    }
    bool ready() const { return m_ready; }
    // The host's root is drive Z:.
    std::string windows_path(const char* name) const {
        // For a directory /tmp/mullion-szdd-ab12 and "ours.txt" this gives
        // Z:\tmp\mullion-szdd-ab12\ours.txt.
        std::string path = "Z:" + (m_directory / name).string();
        for (char& c : path)
            if (c == '/')
                c = '\\';
        return path;
    }
    std::string host_path(const char* name) const { return (m_directory / name).string(); }

private:
    std::filesystem::path m_directory;
    bool m_ready = false;
};

Input& input() {
    // Made on first use and kept, so every job shares one input and its directory is removed at
    // exit.
    static Input shared;
    return shared;
}

void expand_with_lzcopy() {
    std::string source = input().windows_path("book.txt_");
    std::string target = input().windows_path("ours.txt");
    OFSTRUCT source_info{}, target_info{};
    const INT from = LZOpenFileA(source.data(), &source_info, OF_READ);
    const INT to = LZOpenFileA(target.data(), &target_info, OF_CREATE | OF_WRITE);
    // LZCopy expands the compressed source into the target; both are opened anew each run, and
    // OF_CREATE makes ours.txt again every time.
    LZCopy(from, to);
    LZClose(from);
    LZClose(to);
}

void copy_with_cp() {
    const std::string command =
        "cp '" + input().host_path("book.txt") + "' '" + input().host_path("copy.txt") + "'";
    if (std::system(command.c_str()) != 0)
        std::abort();
}

void BM_LzCopyExpansion(benchmark::State& state) {
    if (!input().ready()) {
        state.SkipWithError("mscompress could not make the input");
        return;
    }
    for (auto _ : state)
        expand_with_lzcopy();
    // Wall time, since both jobs wait on file input and output and cp runs as another process;
    // each side's fastest of five rounds counts.
    state.counters["ratio_to_cp"] =
        fastest_ratio(expand_with_lzcopy, copy_with_cp, 5, Timing::Wall);
}
BENCHMARK(BM_LzCopyExpansion)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

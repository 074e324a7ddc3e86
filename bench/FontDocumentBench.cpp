/*
 * Times loading and saving whole fonts through FontDocument. Each benchmark writes its input with
 * WriteFontOfSize before the timed loop, repeats one load or save inside it, and reports
 * throughput from the input's size on disk. Require turns a failed outcome into an exception, and
 * DiscardedLog drops log lines so that storing them adds nothing to the time.
 */
#include "BenchFonts.hpp"
#include "FontDocument.hpp"

#include <benchmark/benchmark.h>

#include <stdexcept>

#include <unistd.h>

namespace zarnik::bench {
namespace {

// A benchmark that measured a failure would measure nothing.
void Require(const FileOutcome& outcome) {
    if (!outcome.Done()) {
        throw std::runtime_error("the benchmark font could not be read or written");
    }
}

struct DiscardedLog final : StructureLog {
    void AppendLine(const std::string&) override {}
    void Clear() override {}
};

// The process id keeps two runs at once from sharing a file in the temporary directory.
std::filesystem::path BenchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("zarnik-bench-" + std::to_string(::getpid()) + "-" + name);
}

void BM_LoadFont(benchmark::State& state) {
    const auto path = BenchFile("load.fnt");
    WriteFontOfSize(path, state.range(0));
    DiscardedLog log;
    for (auto _ : state) {
        // Built anew on each pass, so its construction and destruction are timed with the load.
        FontDocument document;
        Require(document.LoadFont(path, log));
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}

void BM_SaveFont(benchmark::State& state) {
    const auto source = BenchFile("source.fnt");
    const auto target = BenchFile("saved.fnt");
    WriteFontOfSize(source, state.range(0));
    DiscardedLog log;
    FontDocument document;
    // Loaded once ahead of the loop, so the loop times saves alone, each to the same target.
    Require(document.LoadFont(source, log));
    for (auto _ : state) {
        Require(document.SaveFont(target, log));
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(source)));
    std::filesystem::remove(source);
    std::filesystem::remove(target);
}

// A small font of 20 glyphs, a full table of 223 middling glyphs, and a 100 MB font.
BENCHMARK(BM_LoadFont)->Arg(4 << 10)->Arg(1 << 20)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFont)->Arg(4 << 10)->Arg(1 << 20)->Arg(100'000'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zarnik::bench

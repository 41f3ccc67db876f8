#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "demo/DemoRom.h"
#include "editor/EditorState.h"
#include "editor/ScrollPreview.h"
#include "model/BoulderDashData.h"
#include "model/IniFile.h"

namespace {

// The demo image opened as the editor opens it, level 5 current.
struct OpenDemo {
    OpenDemo() : data("/nonexistent"), state(data) {
        data.RomImage = korvex::RomBytes(korvex::demo::MakeDemoRom());
        korvex::ReadGameDataDescription(korvex::IniFile::Parse(korvex::demo::MakeDemoDescription()),
                                        data.Description);
        data.LoadWorkingTables();
        data.NesColours =
            korvex::NesColourTable::FromBytes(korvex::demo::MakeShippedPalettes()[0].bytes);
        state.CurrentLevel = 5;
        state.LoadLevel();
        state.LoadStartPosition();
        state.BuildBlockGraphics();
    }
    korvex::BoulderDashData data;
    korvex::EditorState state;
};

// Mean seconds per call of `work`, over about a tenth of a second.
template <typename Work>
double SecondsPerCall(Work&& work) {
    using Clock = std::chrono::steady_clock;
    int calls = 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point now = start;
    while (now - start < std::chrono::milliseconds(100)) {
        for (int i = 0; i < 16; ++i) {
            work();
        }
        calls += 16;
        now = Clock::now();
    }
    return std::chrono::duration<double>(now - start).count() / calls;
}

// How many times longer `work` takes than a memcpy of the same output bytes,
// measured in the same run; reported as the counter "x_memcpy".
template <typename Work>
void ReportRatioToMemcpy(benchmark::State& state, std::size_t bytes, Work&& work) {
    std::vector<char> from(bytes, 1), to(bytes);
    const double copy = SecondsPerCall([&] {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
    state.counters["x_memcpy"] = SecondsPerCall(work) / copy;
}

// A plain copy of `bytes` bytes: what the rendering is measured against.
void MemcpyBaseline(benchmark::State& state, std::size_t bytes) {
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

constexpr std::size_t kFrameBytes = 4 * 256 * 240 * 4;
constexpr std::size_t kStripBytes = 4 * 256 * 16 * 4;
constexpr std::size_t kPickerBytes = 32 * 128 * 4;

void BM_MemcpyOfFourFrames(benchmark::State& state) {
    MemcpyBaseline(state, kFrameBytes);
}
BENCHMARK(BM_MemcpyOfFourFrames);

void BM_RenderLevel(benchmark::State& state) {
    OpenDemo demo;
    int h = 0;
    for (auto _ : state) {
        demo.state.RenderLevel(h, 3, true);
        h = (h + 1) % 25;
        benchmark::DoNotOptimize(demo.state.FrameBitmaps[3].Data());
        benchmark::ClobberMemory();
    }
    ReportRatioToMemcpy(state, kFrameBytes, [&] {
        demo.state.RenderLevel(h, 3, true);
        benchmark::ClobberMemory();
    });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_RenderLevel);

void BM_MemcpyOfFourStrips(benchmark::State& state) {
    MemcpyBaseline(state, kStripBytes);
}
BENCHMARK(BM_MemcpyOfFourStrips);

void BM_BuildBlockGraphics(benchmark::State& state) {
    OpenDemo demo;
    for (auto _ : state) {
        demo.state.BuildBlockGraphics();
        benchmark::DoNotOptimize(demo.state.BlockStrips[3].Data());
        benchmark::ClobberMemory();
    }
    ReportRatioToMemcpy(state, kStripBytes, [&] {
        demo.state.BuildBlockGraphics();
        benchmark::ClobberMemory();
    });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kStripBytes));
}
BENCHMARK(BM_BuildBlockGraphics);

void BM_MemcpyOfThePicker(benchmark::State& state) {
    MemcpyBaseline(state, kPickerBytes);
}
BENCHMARK(BM_MemcpyOfThePicker);

void BM_RenderTilePicker(benchmark::State& state) {
    OpenDemo demo;
    for (auto _ : state) {
        demo.state.RenderTilePicker();
        benchmark::DoNotOptimize(demo.state.TilePicker.Data());
        benchmark::ClobberMemory();
    }
    ReportRatioToMemcpy(state, kPickerBytes, [&] {
        demo.state.RenderTilePicker();
        benchmark::ClobberMemory();
    });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPickerBytes));
}
BENCHMARK(BM_RenderTilePicker);

constexpr std::size_t kScrollPreviewBytes = 768 * 384 * 4;

void BM_MemcpyOfTheScrollPreview(benchmark::State& state) {
    MemcpyBaseline(state, kScrollPreviewBytes);
}
BENCHMARK(BM_MemcpyOfTheScrollPreview);

// The scroll editor's preview: the whole level in its border with both
// pictures, made anew (the dialog redraws it at every Update).
void BM_DrawScrollPreview(benchmark::State& state) {
    OpenDemo demo;
    const korvex::Bitmap32 blocks = korvex::MakePreviewBlocks(demo.state, 5);
    korvex::Bitmap32 start(256, 240);
    korvex::Bitmap32 end(256, 240);
    start.FillRect(0, 0, 256, 240, 0xFF102030);
    end.FillRect(0, 0, 256, 240, 0xFF302010);
    const auto draw = [&] {
        korvex::Bitmap32 preview = korvex::DrawScrollPreview(demo.state.LevelGrid, blocks, start,
                                                             {32, 16}, end, {256, 128});
        benchmark::DoNotOptimize(preview.Data());
        benchmark::ClobberMemory();
    };
    for (auto _ : state) {
        draw();
    }
    ReportRatioToMemcpy(state, kScrollPreviewBytes, draw);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScrollPreviewBytes));
}
BENCHMARK(BM_DrawScrollPreview)->Unit(benchmark::kMicrosecond);

}  // namespace

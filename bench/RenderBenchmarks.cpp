// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "demo/DemoRom.h"
#include "editor/LevelPictures.h"
#include "editor/ScrollPreview.h"
#include "model/BoulderDashData.h"
#include "model/IniFile.h"

namespace {

// The demo image opened as the editor opens it, level 5 current.
struct OpenDemo {
    OpenDemo() : data("/nonexistent"), pictures(data) {
        data.RomImage.Replace(korvex::RomBytes(korvex::demo::MakeDemoRom()));
        korvex::ReadGameDataDescription(korvex::IniFile::Parse(korvex::demo::MakeDemoDescription()),
                                        data.Description);
        data.NesColours =
            korvex::NesColourTable::FromBytes(korvex::demo::MakeShippedPalettes()[0].bytes);
        data.RomImage.SetCurrentLevel(5);
        pictures.BuildBlockGraphics();
    }
    korvex::BoulderDashData data;
    korvex::LevelPictures pictures;
};

// CPU seconds this thread has run: what the work itself costs, whatever else
// the machine runs at the same time.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Thread CPU seconds for `calls` calls of `work`.
template <typename Work>
double CpuSecondsFor(int calls, Work& work) {
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < calls; ++i) {
        work();
    }
    return ThreadCpuSeconds() - start;
}

// How many times longer `work` takes than a memcpy of `bytes` bytes, reported
// as the counter "x_memcpy". Both sides run in this process on this thread's
// CPU clock, in alternating batches of about 2 ms, so that a busy machine or
// a change of clock speed meets both alike; the ratio is the median over the
// rounds.
template <typename Work>
void ReportRatioToMemcpy(benchmark::State& state, std::size_t bytes, Work&& work) {
    std::vector<char> from(bytes, 1), to(bytes);
    auto copy = [&] {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    };
    const auto callsFor2ms = [](auto& side) {
        side();  // warm the caches first
        const double once = std::max(CpuSecondsFor(1, side), 1e-9);
        return static_cast<int>(std::clamp(2e-3 / once, 1.0, 1e6));
    };
    const int workCalls = callsFor2ms(work);
    const int copyCalls = callsFor2ms(copy);
    constexpr int kRounds = 15;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        const double workSeconds = CpuSecondsFor(workCalls, work) / workCalls;
        const double copySeconds = CpuSecondsFor(copyCalls, copy) / copyCalls;
        ratios.push_back(workSeconds / std::max(copySeconds, 1e-12));
    }
    std::nth_element(ratios.begin(), ratios.begin() + kRounds / 2, ratios.end());
    state.counters["x_memcpy"] = ratios[kRounds / 2];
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

// All four frames of the level view; the argument turns the gridlines off
// (0) or on (1).
void BM_RenderLevel(benchmark::State& state) {
    OpenDemo demo;
    const bool gridlines = state.range(0) != 0;
    int h = 0;
    const auto render = [&] {
        demo.pictures.RenderLevel(h, 3, gridlines);
        h = (h + 1) % 25;
        benchmark::DoNotOptimize(demo.pictures.FrameBitmaps()[3].Data());
        benchmark::ClobberMemory();
    };
    for (auto _ : state) {
        render();
    }
    ReportRatioToMemcpy(state, kFrameBytes, render);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_RenderLevel)->Arg(0)->Arg(1);

void BM_MemcpyOfFourStrips(benchmark::State& state) {
    MemcpyBaseline(state, kStripBytes);
}
BENCHMARK(BM_MemcpyOfFourStrips);

void BM_BuildBlockGraphics(benchmark::State& state) {
    OpenDemo demo;
    const auto build = [&] {
        demo.pictures.BuildBlockGraphics();
        benchmark::DoNotOptimize(demo.pictures.BlockStrips()[3].Data());
        benchmark::ClobberMemory();
    };
    for (auto _ : state) {
        build();
    }
    ReportRatioToMemcpy(state, kStripBytes, build);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kStripBytes));
}
BENCHMARK(BM_BuildBlockGraphics);

void BM_MemcpyOfThePicker(benchmark::State& state) {
    MemcpyBaseline(state, kPickerBytes);
}
BENCHMARK(BM_MemcpyOfThePicker);

void BM_RenderTilePicker(benchmark::State& state) {
    OpenDemo demo;
    const auto render = [&] {
        demo.pictures.RenderTilePicker(0);
        benchmark::DoNotOptimize(demo.pictures.TilePicker().Data());
        benchmark::ClobberMemory();
    };
    for (auto _ : state) {
        render();
    }
    ReportRatioToMemcpy(state, kPickerBytes, render);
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
    const korvex::Bitmap32 blocks = korvex::MakePreviewBlocks(demo.data, 5);
    korvex::Bitmap32 start(256, 240);
    korvex::Bitmap32 end(256, 240);
    start.FillRect(0, 0, 256, 240, 0xFF102030);
    end.FillRect(0, 0, 256, 240, 0xFF302010);
    const auto draw = [&] {
        korvex::Bitmap32 preview = korvex::DrawScrollPreview(demo.data.RomImage.Cells(5), blocks,
                                                             start, {32, 16}, end, {256, 128});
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

constexpr std::size_t kShownScrollPreviewBytes = 384 * 192 * 4;

// The preview as the dialog draws it, at the size it is shown.
void BM_DrawShownScrollPreview(benchmark::State& state) {
    OpenDemo demo;
    const korvex::Bitmap32 blocks = korvex::MakePreviewBlocks(demo.data, 5);
    korvex::Bitmap32 start(256, 240);
    korvex::Bitmap32 end(256, 240);
    start.FillRect(0, 0, 256, 240, 0xFF102030);
    end.FillRect(0, 0, 256, 240, 0xFF302010);
    const auto draw = [&] {
        korvex::Bitmap32 preview = korvex::DrawShownScrollPreview(
            demo.data.RomImage.Cells(5), blocks, start, {32, 16}, end, {256, 128});
        benchmark::DoNotOptimize(preview.Data());
        benchmark::ClobberMemory();
    };
    for (auto _ : state) {
        draw();
    }
    ReportRatioToMemcpy(state, kShownScrollPreviewBytes, draw);
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * kShownScrollPreviewBytes));
}
BENCHMARK(BM_DrawShownScrollPreview)->Unit(benchmark::kMicrosecond);

}  // namespace

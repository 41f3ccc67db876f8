// SPDX-License-Identifier: GPL-3.0-or-later
// The cave building tools on a whole cave: each must feel immediate.
#include <benchmark/benchmark.h>

#include "demo/DemoRom.h"
#include "editor/CaveChecks.h"
#include "editor/CaveTools.h"
#include "model/BoulderDashData.h"
#include "model/IniFile.h"

namespace {

struct DemoCave {
    DemoCave() : data("/nonexistent") {
        data.RomImage.Replace(korvex::RomBytes(korvex::demo::MakeDemoRom()));
        korvex::ReadGameDataDescription(korvex::IniFile::Parse(korvex::demo::MakeDemoDescription()),
                                        data.Description);
        data.RomImage.SetCurrentLevel(5);
    }
    korvex::BoulderDashData data;
};

// A fill that takes all 40 x 22 cells (an empty cave, then another code).
void BM_FillTheWholeCave(benchmark::State& state) {
    korvex::LevelCells grid;
    std::uint8_t code = 1;
    for (auto _ : state) {
        korvex::cave_tools::Fill(grid, 10, 20, code);
        code = static_cast<std::uint8_t>(code % 15 + 1);
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_FillTheWholeCave)->Unit(benchmark::kMicrosecond);

void BM_PasteAWholeCave(benchmark::State& state) {
    DemoCave demo;
    const korvex::CellBlock block =
        korvex::CellBlock::Copy(demo.data.RomImage.Cells(5), korvex::CellRect{0, 0, 21, 39});
    korvex::LevelCells grid;
    for (auto _ : state) {
        grid.Erase();
        block.PasteInto(grid, 0, 0);
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_PasteAWholeCave)->Unit(benchmark::kMicrosecond);

void BM_CheckACave(benchmark::State& state) {
    DemoCave demo;
    const korvex::LevelCells cells = demo.data.RomImage.Cells(5);
    const korvex::RomModel::StartCell start = demo.data.RomImage.Start(5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(korvex::CheckCave(demo.data, cells, 5, start.X, start.Y));
    }
}
BENCHMARK(BM_CheckACave)->Unit(benchmark::kMicrosecond);

}  // namespace

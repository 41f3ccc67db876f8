// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <string>

#include "model/BoulderDashData.h"
#include "model/GameDataDescription.h"
#include "model/IniFile.h"

namespace {

// A description the size of a real one: every key of every section.
std::string FullDescription() {
    std::string text = "[GameData]\r\nTSAData=29600\r\nPalData=15410\r\n";
    for (int i = 0; i < korvex::kLevelCount; ++i) {
        text += "[LevelData" + std::to_string(i) + "]\r\nLevelName=World " + std::to_string(i) +
                "\r\nLevelOffset=$" + std::to_string(9000 + i) +
                "\r\nLevelCrystalOffset=1\r\nLevelTimeOffset=2\r\nLevelStartYOffset=3\r\n"
                "LevelStartXOffset=4\r\nLevelTileSet=1\r\nLevelScrollDataOffset=5\r\n\r\n";
    }
    for (int t = 0; t < korvex::kTileSetCount; ++t) {
        text += "[WorldPalette" + std::to_string(t) + "]\r\n";
        for (int s = 0; s < 8; ++s) {
            text += "Pal" + std::to_string(s) + "=" + std::to_string(s) + "\r\n";
        }
        text += "[WorldBlocks" + std::to_string(t) + "]\r\n";
        for (int b = 0; b < 16; ++b) {
            text += "Block" + std::to_string(b) + "=" + std::to_string(b) + "\r\n";
        }
    }
    return text;
}

void BM_ReadGameDataDescription(benchmark::State& state) {
    const std::string text = FullDescription();
    for (auto _ : state) {
        korvex::GameDataDescription description;
        korvex::ReadGameDataDescription(korvex::IniFile::Parse(text), description);
        benchmark::DoNotOptimize(description);
    }
}
BENCHMARK(BM_ReadGameDataDescription);

}  // namespace

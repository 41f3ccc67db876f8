// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NesColourTable.h"

#include "model/FileAccess.h"

namespace korvex {

NesColourTable NesColourTable::FromBytes(std::span<const std::uint8_t> bytes) {
    NesColourTable table;
    auto component = [&](std::size_t i) -> std::uint32_t {
        return i < bytes.size() ? bytes[i] : 0;
    };
    for (std::size_t i = 0; i < kNesColourCount; ++i) {
        table.colours_[i] =
            component(3 * i) << 16 | component(3 * i + 1) << 8 | component(3 * i + 2);
    }
    return table;
}

void LoadNesPalette(const std::filesystem::path& path, NesColourTable& colours) {
    colours = NesColourTable::FromBytes(ReadFileStart(path, kNesPaletteFileBytes));
}

}  // namespace korvex

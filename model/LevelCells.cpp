// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/LevelCells.h"

#include <random>

#include "model/CellCodes.h"

namespace korvex {

using cells::kDirt;
using cells::kSteel;

void LevelCells::Unpack(const RomBytes& rom, long long offset) {
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kColumns / 2; ++k) {
            const std::uint8_t packed = rom.Read(offset + 20LL * r + k);
            cells_[r][2 * k] = packed & 0x0F;
            cells_[r][2 * k + 1] = packed >> 4;
        }
    }
}

std::array<std::uint8_t, LevelCells::kPackedBytes> LevelCells::Packed() const {
    std::array<std::uint8_t, kPackedBytes> packed{};
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kColumns / 2; ++k) {
            packed[static_cast<std::size_t>(kColumns / 2 * r + k)] =
                static_cast<std::uint8_t>(cells_[r][2 * k + 1] << 4 | cells_[r][2 * k]);
        }
    }
    return packed;
}

void LevelCells::Pack(RomBytes& rom, long long offset) const {
    rom.WriteBlock(offset, Packed());
}

void LevelCells::Erase() {
    for (auto& row : cells_) {
        row.fill(kDirt);
    }
    SteelBorder();
}

void LevelCells::Randomise(std::uint32_t seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> code(0, 14);
    for (auto& row : cells_) {
        for (auto& cell : row) {
            cell = static_cast<std::uint8_t>(code(generator));
        }
    }
    SteelBorder();
}

void LevelCells::SteelBorder() {
    cells_.front().fill(kSteel);
    cells_.back().fill(kSteel);
    for (auto& row : cells_) {
        row.front() = kSteel;
        row.back() = kSteel;
    }
}

}  // namespace korvex

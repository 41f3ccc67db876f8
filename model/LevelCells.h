// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "model/RomBytes.h"

namespace korvex {

// A level unpacked: 22 rows of 40 cells, each a code 0..15. In the ROM image
// a level is 22 rows of 20 bytes, two cells to a byte, the even column in the
// low nibble.
class LevelCells {
public:
    static constexpr int kRows = 22;
    static constexpr int kColumns = 40;
    static constexpr int kPackedBytes = kRows * kColumns / 2;

    static constexpr bool Contains(int row, int column) {
        return row >= 0 && row < kRows && column >= 0 && column < kColumns;
    }
    // A cell outside the grid reads as 0; a write to it is skipped. Codes are
    // kept to 0..15.
    std::uint8_t Get(int row, int column) const {
        return Contains(row, column) ? cells_[row][column] : 0;
    }
    void Set(int row, int column, std::uint8_t code) {
        if (Contains(row, column)) {
            cells_[row][column] = code & 0x0F;
        }
    }

    void Unpack(const RomBytes& rom, long long offset);
    void Pack(RomBytes& rom, long long offset) const;
    // The 440 bytes as the image holds them, row by row.
    std::array<std::uint8_t, kPackedBytes> Packed() const;

    // Dirt everywhere inside a steel border.
    void Erase();
    // Codes 0..14 drawn uniformly, row by row, then the steel border.
    void Randomise(std::uint32_t seed);

    bool operator==(const LevelCells&) const = default;

private:
    void SteelBorder();

    std::array<std::array<std::uint8_t, kColumns>, kRows> cells_{};
};

}  // namespace korvex

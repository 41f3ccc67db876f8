// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

namespace korvex {

inline constexpr int kNesColourCount = 64;
inline constexpr int kNesPaletteFileBytes = 3 * kNesColourCount;

// The 64 display colours of the selected NES master palette, 0x00RRGGBB,
// black until a palette has been loaded. A colour index is a full byte in ROM
// data; like the NES itself, the table uses only its low 6 bits, so $4F shows
// as $0F in every picture.
class NesColourTable {
public:
    std::uint32_t Colour(std::uint8_t index) const { return colours_[index & 0x3F]; }
    const std::array<std::uint32_t, kNesColourCount>& Colours() const { return colours_; }

    // Entry i from bytes 3i..3i+2 (red, green, blue); components beyond the
    // end of `bytes` are 0 and bytes after the first 192 are ignored.
    static NesColourTable FromBytes(std::span<const std::uint8_t> bytes);

    bool operator==(const NesColourTable&) const = default;

private:
    std::array<std::uint32_t, kNesColourCount> colours_{};
};

// Reads a palette file into `colours`. Throws "Cannot open file <path>" when
// the file cannot be read; `colours` then keeps its previous contents.
void LoadNesPalette(const std::filesystem::path& path, NesColourTable& colours);

}  // namespace korvex

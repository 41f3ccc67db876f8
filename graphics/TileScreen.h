// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "graphics/Bitmap32.h"
#include "model/BoulderDashData.h"

namespace korvex {

inline constexpr int kTitleLogoRows = 10;
inline constexpr int kTitleLogoColumns = 20;
inline constexpr int kWorldMapRows = 30;
inline constexpr int kWorldMapColumns = 32;
inline constexpr int kPatternTablePictureSize = 128;
inline constexpr std::uint32_t kSelectionOutlineColour = 0xFFFF0000;

// The title logo as its editor holds it: the tile numbers of its 10 x 20
// tiles, and the palette numbers (0..3) of the 6 x 12 areas of 2 x 2 tiles
// its 18 attribute bytes describe. The logo sits one area right of the
// attribute grid's left edge, so tile (r, c) takes PaletteGrid[r / 2][c / 2 + 1];
// grid columns 0 and 11 and row 5 colour nothing in the logo but are kept so
// that storing gives them back unchanged.
struct TitleLogo {
    static constexpr int kAreaColumnShift = 1;

    std::array<std::array<std::uint8_t, kTitleLogoColumns>, kTitleLogoRows> Tiles{};
    std::array<std::array<std::uint8_t, 12>, 6> PaletteGrid{};

    std::uint8_t TilePalette(int row, int column) const {
        return PaletteGrid[row / 2][column / 2 + kAreaColumnShift];
    }

    // What the editor's mouse does, by tile row and column: put a tile into a
    // cell, or step the palette of the cell's area 0 -> 1 -> 2 -> 3 -> 0
    // (the area's four tiles change together). A cell outside the logo is
    // ignored. True when something changed.
    bool SetTile(int row, int column, std::uint8_t tile);
    bool StepPalette(int row, int column);

    static TitleLogo Load(const BoulderDashData& data);
    // Writes the 18 attribute bytes (three rows of six, eight bytes apart;
    // the two bytes after each row stay as they are), then the 200 tiles.
    void Store(BoulderDashData& data) const;
};

// The world map as its editor holds it: the tile numbers of its 30 x 32
// tiles, and the palette numbers (0..3) of the 16 x 16 areas of 2 x 2 tiles
// its 64 attribute bytes describe. Tile (r, c) takes PaletteGrid[r / 2][c / 2];
// grid row 15 lies below the screen and is kept only to be stored back.
struct WorldMap {
    static constexpr int kAreaColumnShift = 0;

    std::array<std::array<std::uint8_t, kWorldMapColumns>, kWorldMapRows> Tiles{};
    std::array<std::array<std::uint8_t, 16>, 16> PaletteGrid{};

    std::uint8_t TilePalette(int row, int column) const {
        return PaletteGrid[row / 2][column / 2 + kAreaColumnShift];
    }

    // As TitleLogo's: by tile row and column, a cell outside the map ignored.
    bool SetTile(int row, int column, std::uint8_t tile);
    bool StepPalette(int row, int column);

    static WorldMap Load(const BoulderDashData& data);
    // Writes the 960 tiles, then the 64 attribute bytes.
    void Store(BoulderDashData& data) const;
};

// The logo, 160 x 80, from the logo pattern table and palettes; with
// `gridlines`, one-pixel lines in the gridline colour of the settings between
// the tiles (none along the picture's left and top edges).
Bitmap32 DrawTitleLogo(const BoulderDashData& data, const TitleLogo& logo, bool gridlines);
// The world map, 256 x 240, likewise.
Bitmap32 DrawWorldMap(const BoulderDashData& data, const WorldMap& map, bool gridlines);
// The tiles from (row, column), `rows` x `columns` of them (cut to the
// screen), drawn again into a picture that DrawTitleLogo or DrawWorldMap
// made, exactly as they would draw them: a painted tile costs that tile.
void RedrawTitleLogoTiles(const BoulderDashData& data, const TitleLogo& logo, bool gridlines,
                          Bitmap32& picture, int row, int column, int rows, int columns);
void RedrawWorldMapTiles(const BoulderDashData& data, const WorldMap& map, bool gridlines,
                         Bitmap32& picture, int row, int column, int rows, int columns);

// The tile under view pixel (x, y) of a view that shows a picture of
// `columns` x `rows` tiles at scale 2; nullopt outside it.
struct TileCell {
    int Row;
    int Column;
};
std::optional<TileCell> TileCellAt(int x, int y, int columns, int rows);

// The first 128 tiles of animation frame 0's pattern table side by side
// (tile n at x = 8n), 1024 x 8, every tile in the colours of palette group 0
// of the palettes: the TSA Blocks window's tiles.
inline constexpr int kTsaTileCount = 128;
Bitmap32 DrawTsaTileStrip(const BoulderDashData& data);
// Those tiles 16 to a row, 128 x 64, with a red outline round the tile of
// `column` and `row`.
Bitmap32 ComposeTsaTiles(const Bitmap32& strip, int column, int row);

// The 256 tiles of the pattern table at `patternTable`, 16 to a row, in the
// first of the palettes at `palettes`, 128 x 128, with a red outline round the
// 8 x 8 cell whose top-left pixel is (selectionX, selectionY).
Bitmap32 DrawPatternTable(const BoulderDashData& data, long long patternTable, long long palettes,
                          int selectionX, int selectionY);

}  // namespace korvex

// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/TileScreen.h"

#include <algorithm>
#include <cstddef>

#include "graphics/GridlineColours.h"
#include "graphics/NesTile.h"

namespace korvex {
namespace {

constexpr int kTileSize = 8;
// Attribute rows lie eight bytes apart, however few of the eight are used.
constexpr long long kAttributeRowStride = 8;
constexpr int kPaletteCount = 4;

using PaletteSet = std::array<std::array<std::uint32_t, 4>, kPaletteCount>;

// Every palette has its own colour 0: these screens show each tile's pixel
// value 0 in its own palette rather than in one shared background colour.
PaletteSet LoadPalettes(const BoulderDashData& data, long long palettes) {
    PaletteSet set;
    for (int p = 0; p < kPaletteCount; ++p) {
        std::array<std::uint8_t, 4> indices;
        for (int k = 0; k < 4; ++k) {
            indices[k] = data.RomImage.Read(palettes + 4 * p + k);
        }
        set[p] = PaletteColours(data.NesColours, indices);
    }
    return set;
}

// Each attribute byte colours a 2 x 2 block of grid areas: bits 0-1 top left,
// 2-3 top right, 4-5 bottom left, 6-7 bottom right.
template <std::size_t Rows, std::size_t Columns>
void LoadPaletteGrid(const RomBytes& rom, long long attributes,
                     std::array<std::array<std::uint8_t, Columns>, Rows>& grid) {
    for (std::size_t i = 0; i < Rows / 2; ++i) {
        for (std::size_t j = 0; j < Columns / 2; ++j) {
            const unsigned byte =
                rom.Read(attributes + kAttributeRowStride * static_cast<long long>(i) +
                         static_cast<long long>(j));
            grid[2 * i][2 * j] = static_cast<std::uint8_t>(byte & 3u);
            grid[2 * i][2 * j + 1] = static_cast<std::uint8_t>((byte >> 2) & 3u);
            grid[2 * i + 1][2 * j] = static_cast<std::uint8_t>((byte >> 4) & 3u);
            grid[2 * i + 1][2 * j + 1] = static_cast<std::uint8_t>((byte >> 6) & 3u);
        }
    }
}

template <std::size_t Rows, std::size_t Columns>
void StorePaletteGrid(RomModel& rom, long long attributes,
                      const std::array<std::array<std::uint8_t, Columns>, Rows>& grid) {
    for (std::size_t i = 0; i < Rows / 2; ++i) {
        for (std::size_t j = 0; j < Columns / 2; ++j) {
            // Masked so that a stray value cannot spill into a neighbour's bits.
            const unsigned byte = ((grid[2 * i + 1][2 * j + 1] & 3u) << 6) |
                                  ((grid[2 * i + 1][2 * j] & 3u) << 4) |
                                  ((grid[2 * i][2 * j + 1] & 3u) << 2) | (grid[2 * i][2 * j] & 3u);
            rom.Write(attributes + kAttributeRowStride * static_cast<long long>(i) +
                          static_cast<long long>(j),
                      static_cast<std::uint8_t>(byte));
        }
    }
}

template <std::size_t Rows, std::size_t Columns>
void LoadTiles(const RomBytes& rom, long long start,
               std::array<std::array<std::uint8_t, Columns>, Rows>& tiles) {
    for (std::size_t r = 0; r < Rows; ++r) {
        for (std::size_t c = 0; c < Columns; ++c) {
            tiles[r][c] = rom.Read(start + static_cast<long long>(Columns * r + c));
        }
    }
}

template <std::size_t Rows, std::size_t Columns>
void StoreTiles(RomModel& rom, long long start,
                const std::array<std::array<std::uint8_t, Columns>, Rows>& tiles) {
    for (std::size_t r = 0; r < Rows; ++r) {
        for (std::size_t c = 0; c < Columns; ++c) {
            rom.Write(start + static_cast<long long>(Columns * r + c), tiles[r][c]);
        }
    }
}

template <typename Screen>
constexpr int kScreenRows = static_cast<int>(std::tuple_size_v<decltype(Screen::Tiles)>);
template <typename Screen>
constexpr int kScreenColumns =
    static_cast<int>(std::tuple_size_v<typename decltype(Screen::Tiles)::value_type>);

// The tiles `top` to `top + rows - 1` and `left` to `left + columns - 1` of a
// tile screen's picture, cut to the screen, each in its own palette, with
// the gridlines that cross them.
template <typename Screen>
void DrawScreenTiles(const BoulderDashData& data, const Screen& screen, long long patternTable,
                     long long palettes, bool gridlines, Bitmap32& picture, int top, int left,
                     int rows, int columns) {
    const int bottom = std::min(top + rows, kScreenRows<Screen>);
    const int right = std::min(left + columns, kScreenColumns<Screen>);
    top = std::max(top, 0);
    left = std::max(left, 0);
    const PaletteSet colours = LoadPalettes(data, palettes);
    for (int r = top; r < bottom; ++r) {
        for (int c = left; c < right; ++c) {
            const long long tile = screen.Tiles[r][c];
            DrawTile(picture, kTileSize * c, kTileSize * r,
                     DecodeTile(data.RomImage.Image(), patternTable + kTileBytes * tile),
                     colours[screen.TilePalette(r, c) & 3u]);
        }
    }
    if (!gridlines || top >= bottom || left >= right) {
        return;
    }
    // Lines between the tiles, none along the picture's left and top edges.
    const std::uint32_t lineColour = GridlineColour(data.Settings.GridlineColour);
    for (int c = std::max(left, 1); c < right; ++c) {
        picture.VertLine(kTileSize * c, kTileSize * top, kTileSize * bottom - 1, lineColour);
    }
    for (int r = std::max(top, 1); r < bottom; ++r) {
        picture.HorzLine(kTileSize * left, kTileSize * right - 1, kTileSize * r, lineColour);
    }
}

// The whole picture of a tile screen.
template <typename Screen>
Bitmap32 DrawScreen(const BoulderDashData& data, const Screen& screen, long long patternTable,
                    long long palettes, bool gridlines) {
    Bitmap32 picture(kTileSize * kScreenColumns<Screen>, kTileSize * kScreenRows<Screen>);
    DrawScreenTiles(data, screen, patternTable, palettes, gridlines, picture, 0, 0,
                    kScreenRows<Screen>, kScreenColumns<Screen>);
    return picture;
}

}  // namespace

namespace {

template <typename Screen>
bool SetScreenTile(Screen& screen, int row, int column, std::uint8_t tile) {
    if (row < 0 || column < 0 || row >= static_cast<int>(screen.Tiles.size()) ||
        column >= static_cast<int>(screen.Tiles[0].size())) {
        return false;
    }
    std::uint8_t& cell =
        screen.Tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    const bool changed = cell != tile;
    cell = tile;
    return changed;
}

// Steps the palette of the area under the cell 0 -> 1 -> 2 -> 3 -> 0; the
// screen's kAreaColumnShift says how far right of the attribute grid's left
// edge its tiles begin.
template <typename Screen>
bool StepScreenPalette(Screen& screen, int row, int column) {
    if (row < 0 || column < 0 || row >= static_cast<int>(screen.Tiles.size()) ||
        column >= static_cast<int>(screen.Tiles[0].size())) {
        return false;
    }
    std::uint8_t& area =
        screen.PaletteGrid[static_cast<std::size_t>(row / 2)]
                          [static_cast<std::size_t>(column / 2 + Screen::kAreaColumnShift)];
    area = static_cast<std::uint8_t>((area + 1) & 3u);
    return true;
}

}  // namespace

bool TitleLogo::SetTile(int row, int column, std::uint8_t tile) {
    return SetScreenTile(*this, row, column, tile);
}

bool TitleLogo::StepPalette(int row, int column) {
    return StepScreenPalette(*this, row, column);
}

bool WorldMap::SetTile(int row, int column, std::uint8_t tile) {
    return SetScreenTile(*this, row, column, tile);
}

bool WorldMap::StepPalette(int row, int column) {
    return StepScreenPalette(*this, row, column);
}

std::optional<TileCell> TileCellAt(int x, int y, int columns, int rows) {
    constexpr int kViewTile = 2 * kTileSize;
    if (x < 0 || y < 0 || x >= kViewTile * columns || y >= kViewTile * rows) {
        return std::nullopt;
    }
    return TileCell{y / kViewTile, x / kViewTile};
}

Bitmap32 DrawTsaTileStrip(const BoulderDashData& data) {
    Bitmap32 strip(kTileSize * kTsaTileCount, kTileSize);
    const std::array<std::uint8_t, 4> group0 = data.RomImage.PaletteGroup(0);
    const std::array<std::uint32_t, 4> colours = PaletteColours(data.NesColours, group0);
    const long long patterns = data.Description.AniTileOffsets[0];
    for (int n = 0; n < kTsaTileCount; ++n) {
        DrawTile(
            strip, kTileSize * n, 0,
            DecodeTile(data.RomImage.Image(), patterns + static_cast<long long>(kTileBytes) * n),
            colours);
    }
    return strip;
}

Bitmap32 ComposeTsaTiles(const Bitmap32& strip, int column, int row) {
    constexpr int tilesPerRow = 16;
    Bitmap32 picture(kTileSize * tilesPerRow, kTileSize * kTsaTileCount / tilesPerRow);
    for (int n = 0; n < kTsaTileCount; ++n) {
        picture.CopyRect(kTileSize * (n % tilesPerRow), kTileSize * (n / tilesPerRow), strip,
                         kTileSize * n, 0, kTileSize, kTileSize);
    }
    picture.FrameRect(kTileSize * column, kTileSize * row, kTileSize, kTileSize,
                      kSelectionOutlineColour);
    return picture;
}

TitleLogo TitleLogo::Load(const BoulderDashData& data) {
    TitleLogo logo;
    LoadTiles(data.RomImage.Image(), data.Description.TitleLogoLoc, logo.Tiles);
    LoadPaletteGrid(data.RomImage.Image(), data.Description.TitleLogoAtt, logo.PaletteGrid);
    return logo;
}

void TitleLogo::Store(BoulderDashData& data) const {
    const RomModel::Batch oneChange(data.RomImage);
    StorePaletteGrid(data.RomImage, data.Description.TitleLogoAtt, PaletteGrid);
    StoreTiles(data.RomImage, data.Description.TitleLogoLoc, Tiles);
}

WorldMap WorldMap::Load(const BoulderDashData& data) {
    WorldMap map;
    LoadTiles(data.RomImage.Image(), data.Description.WorldMapStart, map.Tiles);
    LoadPaletteGrid(data.RomImage.Image(), data.Description.WorldMapAttributes, map.PaletteGrid);
    return map;
}

void WorldMap::Store(BoulderDashData& data) const {
    const RomModel::Batch oneChange(data.RomImage);
    StoreTiles(data.RomImage, data.Description.WorldMapStart, Tiles);
    StorePaletteGrid(data.RomImage, data.Description.WorldMapAttributes, PaletteGrid);
}

Bitmap32 DrawTitleLogo(const BoulderDashData& data, const TitleLogo& logo, bool gridlines) {
    return DrawScreen(data, logo, data.Description.TitleLogoPat, data.Description.TitleLogoPal,
                      gridlines);
}

Bitmap32 DrawWorldMap(const BoulderDashData& data, const WorldMap& map, bool gridlines) {
    return DrawScreen(data, map, data.Description.WorldMapPatternTable,
                      data.Description.WorldMapPalette, gridlines);
}

void RedrawTitleLogoTiles(const BoulderDashData& data, const TitleLogo& logo, bool gridlines,
                          Bitmap32& picture, int row, int column, int rows, int columns) {
    DrawScreenTiles(data, logo, data.Description.TitleLogoPat, data.Description.TitleLogoPal,
                    gridlines, picture, row, column, rows, columns);
}

void RedrawWorldMapTiles(const BoulderDashData& data, const WorldMap& map, bool gridlines,
                         Bitmap32& picture, int row, int column, int rows, int columns) {
    DrawScreenTiles(data, map, data.Description.WorldMapPatternTable,
                    data.Description.WorldMapPalette, gridlines, picture, row, column, rows,
                    columns);
}

Bitmap32 DrawPatternTable(const BoulderDashData& data, long long patternTable, long long palettes,
                          int selectionX, int selectionY) {
    constexpr int tilesPerRow = kPatternTablePictureSize / kTileSize;
    Bitmap32 picture(kPatternTablePictureSize, kPatternTablePictureSize);
    const PaletteSet colours = LoadPalettes(data, palettes);
    for (int t = 0; t < 256; ++t) {
        DrawTile(picture, kTileSize * (t % tilesPerRow), kTileSize * (t / tilesPerRow),
                 DecodeTile(data.RomImage.Image(),
                            patternTable + static_cast<long long>(kTileBytes) * t),
                 colours[0]);
    }
    // Only a cell that touches the picture is outlined, which also keeps the
    // outline's corner arithmetic clear of overflow.
    if (selectionX > -kTileSize && selectionX < kPatternTablePictureSize &&
        selectionY > -kTileSize && selectionY < kPatternTablePictureSize) {
        picture.FrameRect(selectionX, selectionY, kTileSize, kTileSize, kSelectionOutlineColour);
    }
    return picture;
}

}  // namespace korvex

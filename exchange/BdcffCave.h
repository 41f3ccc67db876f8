// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exchange/BdcffBorder.h"
#include "model/LevelCells.h"
#include "exchange/BdcffElements.h"

namespace korvex {

// A caveset gives most numbers once for each of its five difficulty levels.
inline constexpr int kBdcffDifficultyLevels = 5;

// Cells of one element the game has no code for, and the code they became.
struct BdcffReplacement {
    std::string Element;
    std::uint8_t Code = 0;
    int Count = 0;

    bool operator==(const BdcffReplacement&) const = default;
};

// A recorded game of a cave, kept as the file writes its moves; it is for a
// moves parser to read, not for the import.
struct BdcffRecording {
    std::string Moves;
    // The difficulty level (1..5) the recording was made on, when it says.
    std::optional<int> DifficultyLevel;
    // The program that recorded a [replay], when it says (RecordedWith).
    std::string RecordedWith;
    int Line = 0;
    bool FromReplaySection = false;  // [replay]; otherwise [demo]
};

// For a game recorded by another program, whose engine may differ from
// Korvex's: "This game was recorded with GDash 20130315; another engine may
// play it differently." Nothing for a game that does not name its program
// or was recorded by Korvex.
std::optional<std::string> BdcffRecordingWarning(const BdcffRecording& recording);

// The elements a random fill draws: each cell takes a number from the
// generator and the last element whose probability lies above it, or the
// initial element when none does.
struct BdcffRandomFill {
    // One seed per difficulty level; -1 asks for a different cave every
    // game, which a level cannot be, so it is drawn with seed 0.
    std::array<int, kBdcffDifficultyLevels> Seeds{0, 1, 2, 3, 4};
    BdcffElementId Initial = kBdcffDirt;
    std::array<BdcffElementId, 4> Elements{kBdcffDirt, kBdcffDirt, kBdcffDirt, kBdcffDirt};
    std::array<int, 4> Probabilities{};  // 0..255
    // Only cells holding this element are filled.
    std::optional<BdcffElementId> ReplaceOnly;
    // False for the fill that asks for a generator of a later player, which
    // Korvex draws with the first game's generator all the same.
    bool C64 = true;
};

// One drawing instruction of a cave's [objects] section, in file order.
struct BdcffObject {
    enum class Kind { Point, Line, Rectangle, FillRect, Raster, Add, CopyPaste, RandomFill };
    Kind What = Kind::Point;
    int Line = 0;
    // The difficulty levels it is drawn on ([Level=...] blocks).
    std::array<bool, kBdcffDifficultyLevels> OnLevel{true, true, true, true, true};
    // Point: (X1, Y1). Line, rectangles, raster, random fill and the source
    // of a copy: from (X1, Y1) to (X2, Y2), both inside the cave.
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    // Raster: the distance between its cells; Add: where the new element
    // goes from each one found; CopyPaste: the top left cell of the copy.
    int Dx = 0;
    int Dy = 0;
    BdcffElementId Element = kBdcffSpace;  // drawn; FillRect: its outline
    BdcffElementId Fill = kBdcffSpace;     // FillRect: inside the outline
    BdcffElementId Search = kBdcffSpace;   // Add: the element looked for
    bool Backwards = false;                // Add: bottom to top
    bool Mirror = false;                   // CopyPaste: left to right
    bool Flip = false;                     // CopyPaste: top to bottom
    BdcffRandomFill Random;

    // The rectangle (X1, Y1) and (X2, Y2) span, whichever corners they are.
    struct Corners {
        int left;
        int top;
        int right;
        int bottom;
    };
    Corners Box() const {
        return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
    }
};

// A cave drawn for one difficulty level, the way it goes into a level:
// its visible part at the top left of the 40 x 22 cells, steel wall around
// it, every element as a cell code. An inbox is the player's cell code.
struct BdcffCaveCells {
    LevelCells Cells;
    // (row, column) of every inbox, in reading order; the first is where
    // the player starts.
    std::vector<std::pair<int, int>> Inboxes;
    std::vector<BdcffReplacement> Replacements;  // in the element table's order
    std::optional<int> DiamondsRequired;
    std::optional<int> CaveTime;
    // What else the drawing had to decide, one sentence each.
    std::vector<std::string> Notes;
};

// One cave of a caveset as the file describes it. The reader fills it in
// and checks every number against the cave; Draw makes the cells of one
// difficulty level.
class BdcffCave {
public:
    std::string Name;
    int Line = 0;  // of its [cave]
    // The whole cave, and the part of it a player sees.
    int Width = LevelCells::kColumns;
    int Height = LevelCells::kRows;
    int VisibleLeft = 0;
    int VisibleTop = 0;
    int VisibleRight = LevelCells::kColumns - 1;
    int VisibleBottom = LevelCells::kRows - 1;
    bool Intermission = false;
    std::optional<std::array<int, kBdcffDifficultyLevels>> DiamondsRequired;
    std::optional<std::array<int, kBdcffDifficultyLevels>> CaveTime;
    // A map-coded cave: Width x Height elements, row by row. Empty for a
    // cave drawn by the random fill, the border and its objects.
    std::vector<BdcffElementId> Map;
    BdcffRandomFill Fill;
    BdcffElementId Border = kBdcffSteelWall;
    std::vector<BdcffObject> Objects;
    std::vector<BdcffRecording> Recordings;
    // What the reader decided, one sentence each naming its line; every
    // drawing's Notes start with them.
    std::vector<std::string> Notes;
    // Why the cave cannot be drawn, naming the line ("Line 12: ..."); the
    // other caves of the file are not affected.
    std::optional<std::string> Problem;

    // The cells of difficulty level `difficultyLevel` (1..5), with the
    // border cleared by MoveOutOfBorder unless `border` keeps it (its lines
    // go to Notes). Throws KorvexError with Problem for a cave that has one,
    // and for a difficulty level outside 1..5.
    BdcffCaveCells Draw(int difficultyLevel, BdcffBorder border = BdcffBorder::MoveInward) const;
};

}  // namespace korvex

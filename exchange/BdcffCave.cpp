// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/BdcffCave.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "exchange/C64Random.h"
#include "model/CellCodes.h"
#include "model/KorvexError.h"

namespace korvex {

namespace {

// The cave's elements while it is drawn; cells outside it are never
// written (every object was checked against the cave when it was read, and
// what an object derives, such as an Add beyond the edge, is dropped).
class CaveGrid {
public:
    // Every cell starts as `fill`.
    CaveGrid(int width, int height, BdcffElementId fill)
        : width_(width), height_(height), cells_(std::size_t(width) * std::size_t(height), fill) {}
    // The map must hold width * height elements; Draw checks this before building the grid.
    explicit CaveGrid(int width, int height, std::vector<BdcffElementId> cells)
        : width_(width), height_(height), cells_(std::move(cells)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    BdcffElementId Get(int x, int y) const {
        // Reads outside the cave see steel wall, so Add and CopyPaste near the edge find steel
        // there.
        return Contains(x, y) ? cells_[Index(x, y)] : kBdcffSteelWall;
    }
    // NONE draws nothing: the cell keeps what it holds.
    void Set(int x, int y, BdcffElementId element) {
        if (Contains(x, y) && element != kBdcffNone) {
            cells_[Index(x, y)] = element;
        }
    }

private:
    // Cells are stored row by row, row y beginning at y * width.
    std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(width_) + x; }

    int width_;
    int height_;
    std::vector<BdcffElementId> cells_;
};

BdcffElementId RandomElement(const BdcffRandomFill& fill, std::uint8_t number) {
    BdcffElementId element = fill.Initial;
    for (std::size_t i = 0; i < fill.Elements.size(); ++i) {
        // Every entry whose probability exceeds the number overwrites the result, so the last
        // match wins. With probabilities {100, 50}, 30 picks Elements[1], 70 picks Elements[0],
        // and 200 keeps Initial.
        if (number < fill.Probabilities[i]) {
            element = fill.Elements[i];
        }
    }
    return element;
}

// The seed of a difficulty level, with a note when the file leaves it to
// chance.
int SeedOf(const BdcffRandomFill& fill, int level, int line, std::vector<std::string>& notes) {
    // Seeds hold one value per difficulty level; a negative seed means any seed.
    const int seed = fill.Seeds[std::size_t(level)];
    if (seed >= 0) {
        return seed;
    }
    const std::string where = line > 0 ? "The random fill of line " + std::to_string(line)
                                       : std::string("The cave's random fill");
    notes.push_back(where + " asks for a different cave every game; Korvex draws it with seed 0.");
    return 0;
}

// The fill of the whole cave, as the first game draws it: rows 1 to the
// one before the last, every column, border columns included, so that the
// generator reaches each cell with the number the game gives it.
void DrawCaveFill(CaveGrid& grid, const BdcffRandomFill& fill, int seed) {
    // Next is called once per cell in row order, so each cell's element depends on its position in
    // that order.
    C64Random random = C64Random::FromSeed(seed);
    for (int y = 1; y < grid.Height() - 1; ++y) {
        // Border columns use up their numbers too, even though DrawBorder overwrites them
        // afterwards.
        for (int x = 0; x < grid.Width(); ++x) {
            grid.Set(x, y, RandomElement(fill, random.Next()));
        }
    }
}

void DrawBorder(CaveGrid& grid, BdcffElementId border) {
    // The border is drawn after the fill, so it replaces the fill's edge cells.
    for (int x = 0; x < grid.Width(); ++x) {
        grid.Set(x, 0, border);
        grid.Set(x, grid.Height() - 1, border);
    }
    for (int y = 0; y < grid.Height(); ++y) {
        grid.Set(0, y, border);
        grid.Set(grid.Width() - 1, y, border);
    }
}

// A line of any slope, one cell per step along its longer axis; the other
// coordinate moves on when the error reaches half a step, as the format's
// players draw it.
void DrawLine(CaveGrid& grid, const BdcffObject& object) {
    int x1 = object.X1;
    int y1 = object.Y1;
    int x2 = object.X2;
    int y2 = object.Y2;
    // Steep lines swap axes so the loop always steps along the longer axis; Set swaps them back.
    const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    if (steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    // Endpoints are ordered so x increases through the loop.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int run = x2 - x1;
    const int rise = std::abs(y2 - y1);
    const int step = y1 < y2 ? 1 : -1;
    int error = 0;
    // Tracing (0, 0) to (4, 2), with run 4 and rise 2, draws (0, 0), (1, 1), (2, 1), (3, 2) and
    // (4, 2): y moves on whenever twice the error reaches 4.
    for (int x = x1, y = y1; x <= x2; ++x) {
        if (steep) {
            grid.Set(y, x, object.Element);
        } else {
            grid.Set(x, y, object.Element);
        }
        error += rise;
        if (2 * error >= run) {
            y += step;
            error -= run;
        }
    }
}

void DrawRectangle(CaveGrid& grid, const BdcffObject& object, bool filled) {
    const BdcffObject::Corners box = object.Box();
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            // Edge cells get Element. Inner cells get Fill only for FillRect; otherwise they keep
            // what they hold.
            const bool edge = y == box.top || y == box.bottom || x == box.left || x == box.right;
            if (edge) {
                grid.Set(x, y, object.Element);
            } else if (filled) {
                grid.Set(x, y, object.Fill);
            }
        }
    }
}

void DrawRaster(CaveGrid& grid, const BdcffObject& object) {
    const BdcffObject::Corners box = object.Box();
    // A step of 0 counts as 1, so the loop always ends. Negative steps are taken by their size.
    const int across = std::max(1, std::abs(object.Dx));
    const int down = std::max(1, std::abs(object.Dy));
    for (int y = box.top; y <= box.bottom; y += down) {
        for (int x = box.left; x <= box.right; x += across) {
            grid.Set(x, y, object.Element);
        }
    }
}

// Each cell found gets the new element beside it, at once, so that a cell
// written ahead of the scan is found again: the format's own behaviour, and
// the reason for AddBackward.
void DrawAdd(CaveGrid& grid, const BdcffObject& object) {
    const auto visit = [&](int x, int y) {
        if (grid.Get(x, y) == object.Search) {
            grid.Set(x + object.Dx, y + object.Dy, object.Element);
        }
    };
    // With Search dirt, Element dirt and Dx 1, a forward scan finds each newly written cell again
    // and fills the row to its end. Scanning backwards from the bottom right visits each cell
    // before anything is written into it.
    if (object.Backwards) {
        for (int y = grid.Height() - 1; y >= 0; --y) {
            for (int x = grid.Width() - 1; x >= 0; --x) {
                visit(x, y);
            }
        }
    } else {
        for (int y = 0; y < grid.Height(); ++y) {
            for (int x = 0; x < grid.Width(); ++x) {
                visit(x, y);
            }
        }
    }
}

void DrawCopyPaste(CaveGrid& grid, const BdcffObject& object) {
    const BdcffObject::Corners box = object.Box();
    const int width = box.right - box.left + 1;
    const int height = box.bottom - box.top + 1;
    std::vector<BdcffElementId> copy;
    copy.reserve(std::size_t(width) * std::size_t(height));
    // The box is copied whole before pasting, so an overlapping target never reads cells already
    // pasted.
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            copy.push_back(grid.Get(x, y));
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Dx and Dy are the target's top left. Mirror reverses columns, so with width 3,
            // column 0 lands at Dx + 2; Flip does the same for rows.
            const int toX = object.Dx + (object.Mirror ? width - 1 - x : x);
            const int toY = object.Dy + (object.Flip ? height - 1 - y : y);
            grid.Set(toX, toY, copy[std::size_t(y) * std::size_t(width) + std::size_t(x)]);
        }
    }
}

void DrawRandomFill(CaveGrid& grid, const BdcffObject& object, int level,
                    std::vector<std::string>& notes) {
    const BdcffRandomFill& fill = object.Random;
    if (!fill.C64) {
        notes.push_back("The random fill of line " + std::to_string(object.Line) +
                        " asks for another player's generator; Korvex draws it with the first "
                        "game's.");
    }
    // Each object reseeds its own generator from the level's seed, so its cells don't depend on
    // other random fills.
    C64Random random = C64Random::FromSeed(SeedOf(fill, level, object.Line, notes));
    const BdcffObject::Corners box = object.Box();
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            // A number is drawn for every cell, even one that ReplaceOnly skips, so skipped cells
            // keep the sequence aligned with box positions.
            const BdcffElementId element = RandomElement(fill, random.Next());
            if (!fill.ReplaceOnly || grid.Get(x, y) == *fill.ReplaceOnly) {
                grid.Set(x, y, element);
            }
        }
    }
}

void DrawObject(CaveGrid& grid, const BdcffObject& object, int level,
                std::vector<std::string>& notes) {
    switch (object.What) {
        case BdcffObject::Kind::Point:
            grid.Set(object.X1, object.Y1, object.Element);
            break;
        case BdcffObject::Kind::Line:
            DrawLine(grid, object);
            break;
        case BdcffObject::Kind::Rectangle:
            DrawRectangle(grid, object, false);
            break;
        case BdcffObject::Kind::FillRect:
            DrawRectangle(grid, object, true);
            break;
        case BdcffObject::Kind::Raster:
            DrawRaster(grid, object);
            break;
        case BdcffObject::Kind::Add:
            DrawAdd(grid, object);
            break;
        case BdcffObject::Kind::CopyPaste:
            DrawCopyPaste(grid, object);
            break;
        case BdcffObject::Kind::RandomFill:
            DrawRandomFill(grid, object, level, notes);
            break;
    }
}

}  // namespace

std::optional<std::string> BdcffRecordingWarning(const BdcffRecording& recording) {
    const std::string_view program = recording.RecordedWith;
    // No warning when the recorder is unnamed or its name starts with Korvex.
    if (program.empty() || program.substr(0, 6) == "Korvex") {
        return std::nullopt;
    }
    return "This game was recorded with " + recording.RecordedWith +
           "; another engine may play it differently.";
}

BdcffCaveCells BdcffCave::Draw(int difficultyLevel, BdcffBorder border) const {
    if (Problem) {
        // A problem found while reading the cave is raised here, so a flawed cave never draws.
        throw KorvexError(*Problem);
    }
    if (difficultyLevel < 1 || difficultyLevel > kBdcffDifficultyLevels) {
        throw KorvexError("Difficulty level " + std::to_string(difficultyLevel) +
                          " is out of range (1..5)");
    }
    // The reader keeps these true; a cave made by other code is checked
    // rather than trusted.
    const bool fits = Width >= 1 && Width <= LevelCells::kColumns && Height >= 1 &&
                      Height <= LevelCells::kRows &&
                      (Map.empty() || Map.size() == std::size_t(Width) * std::size_t(Height));
    if (!fits) {
        throw KorvexError("Line " + std::to_string(Line) +
                          ": the cave's size does not fit a level");
    }
    // The zero-based level indexes the per-level arrays: Seeds, OnLevel, CaveTime and
    // DiamondsRequired.
    const int level = difficultyLevel - 1;
    BdcffCaveCells result;
    result.Notes = Notes;

    CaveGrid grid(Width, Height, Fill.Initial);
    if (!Map.empty()) {
        // A map replaces the random fill, and no border is drawn over it.
        grid = CaveGrid(Width, Height, Map);
    } else {
        DrawCaveFill(grid, Fill, SeedOf(Fill, level, 0, result.Notes));
        DrawBorder(grid, Border);
    }
    // Objects draw in file order, so later ones overwrite earlier ones; only objects on this level
    // draw.
    for (const BdcffObject& object : Objects) {
        if (object.OnLevel[std::size_t(level)]) {
            DrawObject(grid, object, level, result.Notes);
        }
    }

    // The visible part goes to the top left; steel wall fills the rest, as
    // the game needs a closed cave.
    std::map<BdcffElementId, int> replaced;
    for (int row = 0; row < LevelCells::kRows; ++row) {
        for (int column = 0; column < LevelCells::kColumns; ++column) {
            const int x = VisibleLeft + column;
            const int y = VisibleTop + row;
            // Cells past VisibleRight or VisibleBottom become steel; cells beyond the grid read as
            // steel through Get.
            const bool visible = x <= VisibleRight && y <= VisibleBottom;
            const BdcffElementId id = visible ? grid.Get(x, y) : kBdcffSteelWall;
            const BdcffElement& element = BdcffElementAt(id);
            result.Cells.Set(row, column, element.Code);
            if (element.Inbox) {
                result.Inboxes.emplace_back(row, column);
            }
            if (element.Replaced) {
                ++replaced[id];
            }
        }
    }
    // The map keeps replacements in ascending element id order, one entry per element with its
    // count.
    for (const auto& [id, count] : replaced) {
        const BdcffElement& element = BdcffElementAt(id);
        result.Replacements.push_back({std::string(element.Name), element.Code, count});
    }
    if (border == BdcffBorder::MoveInward) {
        // MoveOutOfBorder runs after Inboxes is filled, and it rebuilds that list when anything
        // moves.
        const std::vector<std::string> moved = MoveOutOfBorder(result, Name);
        result.Notes.insert(result.Notes.end(), moved.begin(), moved.end());
    }

    if (CaveTime) {
        result.CaveTime = (*CaveTime)[std::size_t(level)];
    }
    if (DiamondsRequired) {
        const int required = (*DiamondsRequired)[std::size_t(level)];
        // Diamonds are counted after the border moves, from the final cells. With 12 diamonds, -2
        // asks for 10, 0 asks for 12, and -20 gives 0.
        if (required > 0) {
            result.DiamondsRequired = required;
        } else {
            // 0 asks for every diamond of the cave, less than 0 for that
            // many fewer, counted when the cave starts.
            int diamonds = 0;
            for (int row = 0; row < LevelCells::kRows; ++row) {
                for (int column = 0; column < LevelCells::kColumns; ++column) {
                    diamonds += result.Cells.Get(row, column) == cells::kDiamond ? 1 : 0;
                }
            }
            result.DiamondsRequired = std::max(0, diamonds + required);
            result.Notes.push_back("DiamondsRequired " + std::to_string(required) +
                                   " counts the cave's " + std::to_string(diamonds) +
                                   " diamonds: " + std::to_string(*result.DiamondsRequired) +
                                   " are needed.");
        }
    }
    return result;
}

}  // namespace korvex

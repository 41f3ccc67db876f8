// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/CaveSetup.h"
#include "game/GameRandom.h"
#include "game/GameRules.h"
#include "game/MoveList.h"
#include "model/LevelCells.h"

namespace korvex::game {

// What a cell holds while the cave is played.
enum class Element : std::uint8_t {
    Space,
    Dirt,
    Steel,
    Exit,  // closed: looks like steel wall until enough diamonds are collected
    OpenExit,
    Brick,
    MagicWall,
    Boulder,
    Diamond,
    Firefly,
    Butterfly,
    Amoeba,
    Player,
    Explosion,     // turns into space
    DiamondBirth,  // the explosion of a butterfly, turns into a diamond
    Wall,          // codes 1, 9, A and F as drawn in the cave: nothing passes
};

enum class GameState : std::uint8_t { Playing, Solved, Died, TimeUp };
enum class MagicWallState : std::uint8_t { Dormant, Active, Expired };

struct EngineSettings {
    int AmoebaTime = kDefaultAmoebaTime;        // game seconds
    int MagicWallTime = kDefaultMagicWallTime;  // game seconds
    std::uint64_t Seed = 0;
};

// Plays one cave by the rules of the first Boulder Dash, a tick at a time.
// A window calls Tick kTicksPerSecond times a second with the player's input
// and draws Code() of every cell; a replay calls it once per recorded move.
class CaveEngine {
public:
    // Throws KorvexError when the start cell lies outside rows 1..20 and
    // columns 1..38, the part of the cave the game plays.
    explicit CaveEngine(const CaveSetup& cave, const EngineSettings& settings = {});

    // One scan of the cave. While Playing, `input` moves the player and is
    // recorded, and the clock runs. Once the game has ended the cave goes on
    // (explosions finish, creatures move) without input, clock or record.
    void Tick(Move input = {});

    GameState State() const { return state_; }
    bool Playing() const { return state_ == GameState::Playing; }

    // The cell as the game's cell code, for drawing with the image's blocks:
    // a closed exit as steel wall (3), the open exit as 4 (once the cave is
    // solved, the exit the player went into as the player, E), falling
    // boulders and diamonds as 7 and 8, an explosion as 1 and a butterfly's
    // explosion as 9; codes 1, 9, A and F drawn in the cave keep their code.
    // Outside the 40 x 22 cells: steel wall.
    std::uint8_t Code(int row, int column) const;
    // All 40 x 22 cells as Code() gives them.
    LevelCells Codes() const;
    Element ElementAt(int row, int column) const;
    // 1..kExplosionStages for an explosion, else 0.
    int ExplosionStage(int row, int column) const;
    // A boulder or diamond that is falling.
    bool Falling(int row, int column) const;

    // Where the player is, or was last (for a view to follow).
    int PlayerRow() const { return playerIndex_ / kStride - 1; }
    int PlayerColumn() const { return playerIndex_ % kStride - 1; }

    int DiamondsCollected() const { return diamonds_; }
    int DiamondsNeeded() const { return diamondsNeeded_; }
    bool ExitOpen() const { return diamonds_ >= diamondsNeeded_; }
    int Score() const { return score_; }
    // Ticks played, counted while Playing.
    int Ticks() const { return ticks_; }
    // Game seconds left, rounded up: the cave's time at the start, 0 when
    // the time is up.
    int TimeLeft() const;
    MagicWallState MagicWall() const { return magicWall_; }
    bool AmoebaGrowsFast() const;
    // Every input given while Playing, one per tick.
    const MoveList& Moves() const { return moves_; }

private:
    // The 40 x 22 cells with a ring of steel wall around them, so that no
    // neighbour of a cell, nor the cell two below one the game plays, lies
    // outside the array.
    static constexpr int kStride = LevelCells::kColumns + 2;
    static constexpr int kCellCount = kStride * (LevelCells::kRows + 2);
    // One cell up, right, down and left: a creature's facings, clockwise.
    static constexpr std::array<int, 4> kStep{-kStride, 1, kStride, -1};

    struct Cell {
        Element What = Element::Steel;
        // Falling (1) or not for boulders and diamonds, the facing for
        // fireflies and butterflies, the stage of an explosion, the code of
        // a Wall.
        std::uint8_t State = 0;
    };

    static constexpr int IndexOf(int row, int column) { return (row + 1) * kStride + column + 1; }

    void PlayerTurn(int at, Move input);
    void MovePlayer(int from, int to);
    // A snap empties the cell; a move enters it.
    void TakeOrEnter(int from, int to, bool fire);
    void Collect();
    void FallingThingTurn(int at);
    bool Roll(int at);
    void MagicWallTakes(int at);
    void CreatureTurn(int at, bool firefly);
    void AmoebaTurn(int at);
    void Explode(int centre, Element leaves);
    bool Rounded(int at) const;
    void Put(int at, Element what, std::uint8_t state);

    std::array<Cell, kCellCount> cells_{};
    std::array<bool, kCellCount> scanned_{};
    GameRandom random_;
    GameState state_ = GameState::Playing;
    int playerIndex_ = 0;
    int diamonds_ = 0;
    int diamondsNeeded_ = 0;
    int diamondValue_ = 0;
    int extraDiamondValue_ = 0;
    int score_ = 0;
    int ticks_ = 0;
    int timeTicks_ = 0;
    int caveTicks_ = 0;
    int amoebaSlowTicks_ = 0;
    int magicWallTicks_ = 0;
    int magicWallTicksLeft_ = 0;
    MagicWallState magicWall_ = MagicWallState::Dormant;
    // Amoeba counted in this scan, and what the last scan found.
    int amoebaCount_ = 0;
    bool amoebaCanGrow_ = false;
    bool amoebaTooBig_ = false;
    bool amoebaEnclosed_ = false;
    MoveList moves_;
};

}  // namespace korvex::game

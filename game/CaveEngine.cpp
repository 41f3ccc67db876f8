// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/CaveEngine.h"

#include <algorithm>
#include <string>

#include "model/CellCodes.h"
#include "model/KorvexError.h"

namespace korvex::game {

namespace {

// The State of a boulder or diamond. Other elements use State for their own value: a facing for
// creatures, a stage for explosions and the grid code for walls.
constexpr std::uint8_t kResting = 0;
constexpr std::uint8_t kFalling = 1;

// Facings in clockwise order, so that a turn to the right adds one.
constexpr int kUp = 0;
constexpr int kRight = 1;
constexpr int kDown = 2;
constexpr int kLeft = 3;
// The mask keeps the facing in 0 to 3, so a right turn from kLeft (3) gives kUp (0).
constexpr int TurnedRight(int facing) {
    return (facing + 1) & 3;
}
// Adding 3 instead of subtracting 1 keeps the value from going negative before the mask, so kUp
// (0) turns left to 3, which is kLeft.
constexpr int TurnedLeft(int facing) {
    return (facing + 3) & 3;
}

// The first game's creatures start out so: a firefly first tries to go
// down, a butterfly first tries to go left.
constexpr std::uint8_t kFireflyStart = kLeft;
// A firefly turns left first, and TurnedLeft(kLeft) gives kDown (2). A butterfly turns right
// first, and TurnedRight(kDown) gives kLeft (3). That is where the first tries in the comment
// above come from.
constexpr std::uint8_t kButterflyStart = kDown;

// An explosion in the drawing: the game's codes that are states in play.
constexpr std::uint8_t kExplosionCode = 0x1;
// Code reports these values for the Explosion and DiamondBirth states.
constexpr std::uint8_t kDiamondBirthCode = 0x9;

// The only cells amoeba spreads into. They are also what counts as room when the scan checks
// whether amoeba can still grow.
bool Passable(Element what) {
    return what == Element::Space || what == Element::Dirt;
}

}  // namespace

CaveEngine::CaveEngine(const CaveSetup& cave, const EngineSettings& settings)
    : random_(settings.Seed) {
    const int startRow = cave.StartRow;
    const int startColumn = cave.StartColumn;
    // Tick scans only the cells inside the border, so a start cell on or beyond the border is
    // rejected before any cell is set.
    if (startRow < 1 || startRow > LevelCells::kRows - 2 || startColumn < 1 ||
        startColumn > LevelCells::kColumns - 2) {
        throw KorvexError("The start cell (column " + std::to_string(startColumn) + ", row " +
                          std::to_string(startRow) + ") lies outside the cave.");
    }
    for (int row = 0; row < LevelCells::kRows; ++row) {
        for (int column = 0; column < LevelCells::kColumns; ++column) {
            Cell& cell = cells_[static_cast<std::size_t>(IndexOf(row, column))];
            const std::uint8_t code = cave.Grid.Get(row, column);
            // Every code not listed becomes Wall, with the code kept in State so that Code gives
            // it back unchanged.
            switch (code) {
                case cells::kSpace:
                    cell = {Element::Space, 0};
                    break;
                case cells::kDirt:
                    cell = {Element::Dirt, 0};
                    break;
                case cells::kSteel:
                    cell = {Element::Steel, 0};
                    break;
                case cells::kExit:
                    cell = {Element::Exit, 0};
                    break;
                case cells::kBrick:
                    cell = {Element::Brick, 0};
                    break;
                case cells::kMagicWall:
                    cell = {Element::MagicWall, 0};
                    break;
                case cells::kBoulder:
                    cell = {Element::Boulder, kResting};
                    break;
                case cells::kDiamond:
                    cell = {Element::Diamond, kResting};
                    break;
                case cells::kFirefly:
                    cell = {Element::Firefly, kFireflyStart};
                    break;
                case cells::kButterfly:
                    cell = {Element::Butterfly, kButterflyStart};
                    break;
                case cells::kAmoeba:
                    cell = {Element::Amoeba, 0};
                    break;
                case cells::kPlayer:
                    // The player starts at the start cell only.
                    cell = {Element::Space, 0};
                    break;
                default:
                    cell = {Element::Wall, code};
                    break;
            }
        }
    }
    // The player is placed after the whole grid is converted, so he overrides whatever code the
    // start cell held.
    playerIndex_ = IndexOf(startRow, startColumn);
    Put(playerIndex_, Element::Player, 0);

    // Negative counts and times clamp to zero. Times are stored in ticks, so Time 3 becomes 3 *
    // kTicksPerSecond.
    diamondsNeeded_ = std::max(0, cave.DiamondsNeeded);
    diamondValue_ = cave.DiamondValue;
    extraDiamondValue_ = cave.ExtraDiamondValue;
    timeTicks_ = std::max(0, cave.Time) * kTicksPerSecond;
    amoebaSlowTicks_ = std::max(0, settings.AmoebaTime) * kTicksPerSecond;
    magicWallTicks_ = std::max(0, settings.MagicWallTime) * kTicksPerSecond;
}

// Each call is one scan. After play has ended, input is cleared and not recorded and ticks_ stops,
// but the cave keeps moving and caveTicks_ keeps counting.
void CaveEngine::Tick(Move input) {
    const bool playing = Playing();
    if (playing) {
        // Fire without a direction is dropped before the move is recorded, so Moves() holds each
        // move as it acted.
        if (input.Way == Direction::None) {
            input.Fire = false;
        }
        moves_.push_back(input);
    } else {
        input = {};
    }

    // The amoeba acts on what the previous scan found.
    amoebaTooBig_ = amoebaCount_ >= kAmoebaTooBig;
    amoebaEnclosed_ = amoebaCount_ > 0 && !amoebaCanGrow_;
    amoebaCount_ = 0;
    amoebaCanGrow_ = false;

    // Top row to bottom, each left to right; what moved right or down is
    // marked so that it does not move again in the same scan.
    scanned_.fill(false);
    for (int row = 1; row <= LevelCells::kRows - 2; ++row) {
        int at = IndexOf(row, 1);
        for (int column = 1; column <= LevelCells::kColumns - 2; ++column, ++at) {
            if (scanned_[static_cast<std::size_t>(at)]) {
                continue;
            }
            Cell& cell = cells_[static_cast<std::size_t>(at)];
            switch (cell.What) {
                case Element::Player:
                    PlayerTurn(at, input);
                    break;
                case Element::Boulder:
                case Element::Diamond:
                    FallingThingTurn(at);
                    break;
                case Element::Firefly:
                    CreatureTurn(at, true);
                    break;
                case Element::Butterfly:
                    CreatureTurn(at, false);
                    break;
                case Element::Amoeba:
                    AmoebaTurn(at);
                    break;
                case Element::Explosion:
                case Element::DiamondBirth:
                    // The stage counts up once per scan from 1. When it reaches kExplosionStages,
                    // the cell becomes space, or a resting diamond after a butterfly's explosion.
                    if (cell.State >= kExplosionStages) {
                        cell = cell.What == Element::Explosion ? Cell{Element::Space, 0}
                                                               : Cell{Element::Diamond, kResting};
                    } else {
                        ++cell.State;
                    }
                    break;
                case Element::Exit:
                    // A closed exit opens in the first scan that reaches it while ExitOpen holds.
                    if (ExitOpen()) {
                        cell.What = Element::OpenExit;
                    }
                    break;
                default:
                    break;
            }
        }
    }

    // caveTicks_ counts every call, playing or not, and it drives the amoeba's fast growth. The
    // magic wall counts down only while it is Active.
    ++caveTicks_;
    // Expired is final, because MagicWallTakes activates the wall only from Dormant.
    if (magicWall_ == MagicWallState::Active && --magicWallTicksLeft_ <= 0) {
        magicWall_ = MagicWallState::Expired;
    }
    if (playing) {
        ++ticks_;
        // playing was read before the scan, so the tick in which PlayerTurn sets Solved still
        // counts and adds the seconds left.
        if (state_ == GameState::Solved) {
            // Each second left is worth a point.
            score_ += TimeLeft();
        } else if (state_ == GameState::Playing && ticks_ >= timeTicks_) {
            state_ = GameState::TimeUp;
        }
    }
}

void CaveEngine::PlayerTurn(const int at, const Move input) {
    // The player's position is taken from where the scan found him, even on a tick when he stands
    // still.
    playerIndex_ = at;
    int facing = kUp;
    switch (input.Way) {
        case Direction::None:
            return;
        case Direction::Up:
            facing = kUp;
            break;
        case Direction::Right:
            facing = kRight;
            break;
        case Direction::Down:
            facing = kDown;
            break;
        case Direction::Left:
            facing = kLeft;
            break;
    }
    const int to = at + kStep[facing];
    const Cell target = cells_[static_cast<std::size_t>(to)];
    switch (target.What) {
        case Element::Space:
            // Fire toward space does nothing. Toward dirt or a diamond, TakeOrEnter clears the
            // target while the player stays put.
            if (!input.Fire) {
                MovePlayer(at, to);
            }
            break;
        case Element::Dirt:
            TakeOrEnter(at, to, input.Fire);
            break;
        case Element::Diamond:
            // A falling diamond cannot be caught.
            if (target.State == kResting) {
                Collect();
                TakeOrEnter(at, to, input.Fire);
            }
            break;
        case Element::OpenExit:
            if (!input.Fire) {
                Put(at, Element::Space, 0);
                playerIndex_ = to;
                state_ = GameState::Solved;
            }
            break;
        // A push works only sideways, only on a resting boulder and only into space. Because &&
        // short-circuits, a random byte is drawn only when all the other conditions hold.
        case Element::Boulder: {
            const int beyond = to + kStep[facing];
            const bool sideways = facing == kLeft || facing == kRight;
            // One try in four succeeds, as in the first game's code.
            if (sideways && target.State == kResting &&
                cells_[static_cast<std::size_t>(beyond)].What == Element::Space &&
                (random_.NextByte() & 3) == 0) {
                Put(beyond, Element::Boulder, kResting);
                // Marked as scanned, so that a boulder pushed right does not act again when the
                // scan reaches it in this row.
                scanned_[static_cast<std::size_t>(beyond)] = true;
                TakeOrEnter(at, to, input.Fire);
            }
            break;
        }
        default:
            break;
    }
}

// The mark on the target stops the scan from moving the player a second time when he has moved
// right or down.
void CaveEngine::MovePlayer(const int from, const int to) {
    Put(to, Element::Player, 0);
    Put(from, Element::Space, 0);
    scanned_[static_cast<std::size_t>(to)] = true;
    playerIndex_ = to;
}

void CaveEngine::TakeOrEnter(const int from, const int to, const bool fire) {
    if (fire) {
        Put(to, Element::Space, 0);
    } else {
        MovePlayer(from, to);
    }
}

void CaveEngine::Collect() {
    // The diamond that opens the exit still has the ordinary value.
    score_ += diamonds_ >= diamondsNeeded_ ? extraDiamondValue_ : diamondValue_;
    ++diamonds_;
}

// A resting thing only starts to fall or roll, so it never crushes anything in the scan where it
// sets off. Only a thing that is already falling explodes, enters a magic wall or comes to rest.
void CaveEngine::FallingThingTurn(const int at) {
    Cell& self = cells_[static_cast<std::size_t>(at)];
    const Element what = self.What;
    const int below = at + kStride;
    const Element under = cells_[static_cast<std::size_t>(below)].What;
    if (self.State == kResting) {
        if (under == Element::Space) {
            Put(at, Element::Space, 0);
            Put(below, what, kFalling);
            scanned_[static_cast<std::size_t>(below)] = true;
        } else if (Rounded(below)) {
            Roll(at);
        }
        return;
    }
    switch (under) {
        case Element::Space:
            Put(at, Element::Space, 0);
            Put(below, what, kFalling);
            scanned_[static_cast<std::size_t>(below)] = true;
            break;
        case Element::MagicWall:
            MagicWallTakes(at);
            break;
        case Element::Player:
        case Element::Firefly:
            // The explosion is centred on the cell that was hit, not on the falling thing.
            Explode(below, Element::Explosion);
            break;
        case Element::Butterfly:
            Explode(below, Element::DiamondBirth);
            break;
        default:
            // Roll runs only when the cell below is rounded. A thing that lands on anything else,
            // or cannot roll, comes to rest where it is.
            if (!(Rounded(below) && Roll(at))) {
                self.State = kResting;
            }
            break;
    }
}

// Rolling needs both the side cell and the cell below it to be space. Left is tried first, so it
// wins when both sides are free, and the rolled thing continues as falling.
bool CaveEngine::Roll(const int at) {
    const Element what = cells_[static_cast<std::size_t>(at)].What;
    // Left first, then right.
    for (const int side : {-1, 1}) {
        if (cells_[static_cast<std::size_t>(at + side)].What == Element::Space &&
            cells_[static_cast<std::size_t>(at + side + kStride)].What == Element::Space) {
            Put(at, Element::Space, 0);
            Put(at + side, what, kFalling);
            scanned_[static_cast<std::size_t>(at + side)] = true;
            return true;
        }
    }
    return false;
}

// One state serves every magic wall cell, so the first thing to reach a dormant wall starts the
// timer for the whole cave.
void CaveEngine::MagicWallTakes(const int at) {
    const Element what = cells_[static_cast<std::size_t>(at)].What;
    if (magicWall_ == MagicWallState::Dormant) {
        magicWall_ = MagicWallState::Active;
        magicWallTicksLeft_ = magicWallTicks_;
    }
    // The thing passes into the wall; a running wall lets it out below,
    // changed, when there is room, and an expired one keeps it.
    Put(at, Element::Space, 0);
    // The wall lies one row below the thing, so the exit cell is two rows below. If that cell is
    // not space, the thing is lost.
    const int out = at + 2 * kStride;
    if (magicWall_ == MagicWallState::Active &&
        cells_[static_cast<std::size_t>(out)].What == Element::Space) {
        Put(out, what == Element::Boulder ? Element::Diamond : Element::Boulder, kFalling);
        scanned_[static_cast<std::size_t>(out)] = true;
    }
}

// A creature next to the player or to amoeba in any of the four steps explodes in its own cell
// before it moves. A firefly leaves an explosion, a butterfly a diamond birth.
void CaveEngine::CreatureTurn(const int at, const bool firefly) {
    const Element leaves = firefly ? Element::Explosion : Element::DiamondBirth;
    // Amoeba grown earlier in this scan counts as much as the old.
    for (const int step : kStep) {
        const Element next = cells_[static_cast<std::size_t>(at + step)].What;
        if (next == Element::Player || next == Element::Amoeba) {
            Explode(at, leaves);
            return;
        }
    }
    const Cell self = cells_[static_cast<std::size_t>(at)];
    const int facing = self.State;
    // A firefly keeps a wall on its left, a butterfly on its right: it turns
    // that way when it can, else goes ahead, else turns the other way on
    // the spot.
    const int turned = firefly ? TurnedLeft(facing) : TurnedRight(facing);
    for (const int way : {turned, facing}) {
        const int to = at + kStep[way];
        if (cells_[static_cast<std::size_t>(to)].What == Element::Space) {
            Put(at, Element::Space, 0);
            // State takes the way moved, so the facing follows the movement.
            Put(to, self.What, static_cast<std::uint8_t>(way));
            scanned_[static_cast<std::size_t>(to)] = true;
            return;
        }
    }
    // When both tries are blocked, the creature only turns and tries again next scan. For example,
    // a firefly facing kUp with its left and the cell ahead blocked turns to kRight.
    cells_[static_cast<std::size_t>(at)].State =
        static_cast<std::uint8_t>(firefly ? TurnedRight(facing) : TurnedLeft(facing));
}

// The size check comes first, so an amoeba that is both too big and enclosed turns to boulders,
// cell by cell as the scan reaches them.
void CaveEngine::AmoebaTurn(const int at) {
    if (amoebaTooBig_) {
        Put(at, Element::Boulder, kResting);
        return;
    }
    if (amoebaEnclosed_) {
        Put(at, Element::Diamond, kResting);
        return;
    }
    ++amoebaCount_;
    // Once any amoeba cell has found room, the neighbour checks are skipped for the rest of the
    // scan.
    if (!amoebaCanGrow_) {
        for (const int step : kStep) {
            if (Passable(cells_[static_cast<std::size_t>(at + step)].What)) {
                amoebaCanGrow_ = true;
                break;
            }
        }
    }
    // 4 in 128 at first, 4 in 16 once the slow time is over; the low two
    // bits of the same number choose the way.
    const std::uint8_t chance = random_.NextByte();
    const int mask = AmoebaGrowsFast() ? 0x0F : 0x7F;
    // With mask 0x7F, the values 0 to 3 out of 128 grow. The same value's low two bits index
    // kStep, the table the facings index.
    if ((chance & mask) < 4) {
        const int to = at + kStep[chance & 3];
        if (Passable(cells_[static_cast<std::size_t>(to)].What)) {
            Put(to, Element::Amoeba, 0);
            scanned_[static_cast<std::size_t>(to)] = true;
        }
    }
}

// Every cell in the 3 by 3 block except steel is replaced, exits and walls included. A player
// inside sets Died only while the state is still Playing, so a solved cave stays solved.
void CaveEngine::Explode(const int centre, const Element leaves) {
    for (const int rowStep : {-kStride, 0, kStride}) {
        for (const int columnStep : {-1, 0, 1}) {
            const int at = centre + rowStep + columnStep;
            const Element what = cells_[static_cast<std::size_t>(at)].What;
            if (what == Element::Steel) {
                continue;
            }
            if (what == Element::Player && state_ == GameState::Playing) {
                state_ = GameState::Died;
            }
            // Stage 1 after this scan wherever the cell lies.
            Put(at, leaves, 1);
            scanned_[static_cast<std::size_t>(at)] = true;
        }
    }
}

// A falling boulder or diamond is not rounded, so nothing rolls off a thing that is still moving.
bool CaveEngine::Rounded(const int at) const {
    const Cell& cell = cells_[static_cast<std::size_t>(at)];
    return cell.What == Element::Brick ||
           ((cell.What == Element::Boulder || cell.What == Element::Diamond) &&
            cell.State == kResting);
}

void CaveEngine::Put(const int at, const Element what, const std::uint8_t state) {
    cells_[static_cast<std::size_t>(at)] = {what, state};
}

// Leftover ticks round up to a whole second: one tick left reads as 1, none left as 0, and an
// overrun reads as 0, never negative.
int CaveEngine::TimeLeft() const {
    const int ticksLeft = std::max(0, timeTicks_ - ticks_);
    return (ticksLeft + kTicksPerSecond - 1) / kTicksPerSecond;
}

// With AmoebaTime 0, amoebaSlowTicks_ is 0, so the amoeba grows fast from the first scan.
bool CaveEngine::AmoebaGrowsFast() const {
    return caveTicks_ >= amoebaSlowTicks_;
}

Element CaveEngine::ElementAt(const int row, const int column) const {
    // Cells outside the grid read as steel, so callers may look beyond the border.
    if (!LevelCells::Contains(row, column)) {
        return Element::Steel;
    }
    return cells_[static_cast<std::size_t>(IndexOf(row, column))].What;
}

int CaveEngine::ExplosionStage(const int row, const int column) const {
    const Element what = ElementAt(row, column);
    // Anything that is not exploding reads as stage 0. An explosion reads as its current stage.
    if (what != Element::Explosion && what != Element::DiamondBirth) {
        return 0;
    }
    return cells_[static_cast<std::size_t>(IndexOf(row, column))].State;
}

bool CaveEngine::Falling(const int row, const int column) const {
    const Element what = ElementAt(row, column);
    return (what == Element::Boulder || what == Element::Diamond) &&
           cells_[static_cast<std::size_t>(IndexOf(row, column))].State == kFalling;
}

// Each element maps back to a grid code. A closed exit reads as steel, and a wall gives back the
// code it was read from, so unknown codes survive a round trip.
std::uint8_t CaveEngine::Code(const int row, const int column) const {
    if (!LevelCells::Contains(row, column)) {
        return cells::kSteel;
    }
    const int at = IndexOf(row, column);
    const Cell& cell = cells_[static_cast<std::size_t>(at)];
    // The player who has gone out stays in view in the exit, though the cave
    // plays on without him.
    if (state_ == GameState::Solved && at == playerIndex_ && cell.What == Element::OpenExit) {
        return cells::kPlayer;
    }
    switch (cell.What) {
        case Element::Space:
            return cells::kSpace;
        case Element::Dirt:
            return cells::kDirt;
        case Element::Steel:
        case Element::Exit:
            return cells::kSteel;
        case Element::OpenExit:
            return cells::kExit;
        case Element::Brick:
            return cells::kBrick;
        case Element::MagicWall:
            return cells::kMagicWall;
        case Element::Boulder:
            return cells::kBoulder;
        case Element::Diamond:
            return cells::kDiamond;
        case Element::Firefly:
            return cells::kFirefly;
        case Element::Butterfly:
            return cells::kButterfly;
        case Element::Amoeba:
            return cells::kAmoeba;
        case Element::Player:
            return cells::kPlayer;
        case Element::Explosion:
            return kExplosionCode;
        case Element::DiamondBirth:
            return kDiamondBirthCode;
        case Element::Wall:
            return cell.State;
    }
    // Reached only when What holds a value outside the cases listed.
    return cells::kSteel;
}

// Builds the whole grid through Code, so it shows the same mapping, including the solved player
// drawn in the exit.
LevelCells CaveEngine::Codes() const {
    LevelCells grid;
    for (int row = 0; row < LevelCells::kRows; ++row) {
        for (int column = 0; column < LevelCells::kColumns; ++column) {
            grid.Set(row, column, Code(row, column));
        }
    }
    return grid;
}

}  // namespace korvex::game

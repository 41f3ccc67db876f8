#pragma once

#include <array>
#include <cstdint>

namespace korvex::demo {

inline constexpr int kCaveRows = 22;
inline constexpr int kCaveColumns = 40;

// Cell codes of the game.
enum Cell : std::uint8_t {
    kSpace = 0x0,
    kDirt = 0x2,
    kSteel = 0x3,
    kExit = 0x4,
    kBrick = 0x5,
    kMagicWall = 0x6,
    kBoulder = 0x7,
    kDiamond = 0x8,
    kFirefly = 0xB,
    kButterfly = 0xC,
    kAmoeba = 0xD,
    kPlayer = 0xE,
};

// One cave of the demo: its cells and the numbers of its header.
struct DemoCave {
    std::array<std::array<std::uint8_t, kCaveColumns>, kCaveRows> cells{};
    int startRow = 0;
    int startColumn = 0;
    int exitRow = 0;
    int exitColumn = 0;
    int diamondValue = 0;
    int bonusValue = 0;
    std::array<int, 4> crystalsNeeded{};  // per loop of the game
    std::array<int, 4> time{};            // per loop of the game
};

// The demo's 24 caves (cave = 4 * world + stage), each with a steel border,
// built from a few themes so that they look like caves one could play.
std::array<DemoCave, 24> MakeDemoCaves();

}  // namespace korvex::demo

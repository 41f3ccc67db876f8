// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace korvex::cells {

// The game's cell codes, the nibbles of a cave's layout (from the public
// documentation of the game; see the README). Codes 1, 9 and A are states
// the game uses while a cave is played; F is not used.
inline constexpr std::uint8_t kSpace = 0x0;
inline constexpr std::uint8_t kDirt = 0x2;
inline constexpr std::uint8_t kSteel = 0x3;
inline constexpr std::uint8_t kExit = 0x4;
inline constexpr std::uint8_t kBrick = 0x5;
inline constexpr std::uint8_t kMagicWall = 0x6;
inline constexpr std::uint8_t kBoulder = 0x7;
inline constexpr std::uint8_t kDiamond = 0x8;
inline constexpr std::uint8_t kFirefly = 0xB;
inline constexpr std::uint8_t kButterfly = 0xC;
inline constexpr std::uint8_t kAmoeba = 0xD;
inline constexpr std::uint8_t kPlayer = 0xE;

// What a code is called in messages: "steel wall", "boulder", ...; "code 9"
// for the codes that have no name.
inline constexpr const char* CodeName(std::uint8_t code) {
    constexpr const char* kNames[16] = {"space",     "code 1",     "dirt",       "steel wall",
                                        "exit",      "brick wall", "magic wall", "boulder",
                                        "diamond",   "code 9",     "code A",     "firefly",
                                        "butterfly", "amoeba",     "player",     "code F"};
    return kNames[code & 0x0F];
}

// A code as the tile picker, the status bar and the lists name it: "$8
// Diamond".
inline std::string CodeTitle(std::uint8_t code) {
    std::string name = CodeName(code);
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') {
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    }
    constexpr const char* kDigits = "0123456789ABCDEF";
    return std::string("$") + kDigits[code & 0x0F] + " " + name;
}

// The cells the player can stand on at the start of a cave.
inline constexpr bool CanStandOn(std::uint8_t code) {
    return code != kSteel && code != kBrick && code != kMagicWall && code != kBoulder;
}

}  // namespace korvex::cells

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers the game's rules are made of, for the engine that plays them
// and for the checks that judge a cave by them.
namespace korvex::game {

// The classic speed: one tick (a scan of the whole cave) every 1/7 of a
// second, about 143 ms, in the 120 to 160 ms measured for the first game's
// first caves on the C64 at its first difficulty level. Game time is counted
// in ticks, kTicksPerSecond to a game second, so that a replay never depends
// on a clock.
inline constexpr int kTicksPerSecond = 7;
// A window's timer, rounded down; to keep game time with the clock, it runs
// as many ticks as elapsed time * kTicksPerSecond / 1000 calls for.
inline constexpr int kTickMilliseconds = 1000 / kTicksPerSecond;

// An amoeba of this many cells has grown too big and turns into boulders.
inline constexpr int kAmoebaTooBig = 200;
// A butterfly explodes into at most a 3 x 3 square of diamonds.
inline constexpr int kDiamondsPerButterfly = 9;
// Game seconds of slow amoeba growth, and of a running magic wall.
inline constexpr int kDefaultAmoebaTime = 60;
inline constexpr int kDefaultMagicWallTime = 25;
// Ticks a 3 x 3 explosion shows before it leaves space or diamonds.
inline constexpr int kExplosionStages = 4;

}  // namespace korvex::game

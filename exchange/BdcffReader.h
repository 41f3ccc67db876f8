// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/BdcffCave.h"
#include "model/FileAccess.h"

namespace korvex {

// A caveset file: the Boulder Dash Common File Format (BDCFF), in which the
// Boulder Dash players and editors share their caves.
struct BdcffCaveset {
    std::string Name;     // of the game, from [game]
    std::string Author;   // of the game
    std::string Version;  // from [BDCFF]; empty when the file gives none
    std::vector<BdcffCave> Caves;
};

// Far beyond any caveset: a thousand caves with pictures stay below it.
inline constexpr FileSizeLimit kCavesetLimit{"caveset", 16 * kMiB};
// What a caveset may hold, far beyond any real one: its caves, and the bytes
// of a name (of the game, its author or a cave). A file beyond either is
// refused, naming the line.
inline constexpr std::size_t kBdcffCaveLimit = 10000;
inline constexpr std::size_t kBdcffNameLimit = 1000;

// Asked now and then while a caveset is read, on the thread that reads it,
// with how far the reading has come (0 to 1, never going back); returning
// false stops the reading.
using BdcffProgress = std::function<bool(double done)>;

// Whether the file's name marks it as a caveset (.bd or .bdcff, in any letter case).
bool IsBdcffFileName(const std::filesystem::path& file);

// Reads a caveset. Text that is not one (it does not start with [BDCFF])
// and a [mapcodes] table that names no element throw KorvexError naming the
// line. A cave the reader cannot draw (too large, a missing map row, an
// unknown object or element, a number out of range) is still listed, with
// its Problem, so that the other caves of the file can be used. Names are
// UTF-8 (a name that is not valid UTF-8 is read as Windows-1252); unknown
// sections and attributes are skipped. The time it takes grows with the
// length of the text alone.
BdcffCaveset ReadBdcff(std::string_view text);
// The same, asking `goOn` as it goes: nothing when it answered false.
std::optional<BdcffCaveset> ReadBdcff(std::string_view text, const BdcffProgress& goOn);
// The file at `path`, refused above kCavesetLimit; throws "Cannot open file
// <path>" when it cannot be read.
BdcffCaveset ReadBdcffFile(const std::filesystem::path& path);
std::optional<BdcffCaveset> ReadBdcffFile(const std::filesystem::path& path,
                                          const BdcffProgress& goOn);

}  // namespace korvex

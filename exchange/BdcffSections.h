// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "exchange/BdcffCave.h"
#include "exchange/BdcffReader.h"
#include "exchange/BdcffText.h"

namespace korvex::bdcff {

// A cave's lines as its sections collect them; read into a BdcffCave once
// the whole file has been seen, because a cave's size may follow its map.
struct CaveSections {
    int Line = 0;
    std::vector<SourceLine> Attributes;
    bool HasMap = false;
    int MapLine = 0;  // of [map]
    int MapEnd = 0;   // the line after the last row
    std::vector<SourceLine> MapRows;
    std::vector<SourceLine> Objects;
    std::vector<BdcffRecording> Recordings;
};

// The lines of a caveset sorted by the section they belong to; the views
// point into the text given to SplitSections.
struct FileSections {
    std::vector<SourceLine> FormatAttributes;  // [BDCFF]
    std::vector<SourceLine> GameAttributes;
    std::vector<SourceLine> MapCodes;
    std::vector<CaveSections> Caves;
    int Lines = 0;  // of the whole text
};

// Throws KorvexError naming the line when the text does not start with
// [BDCFF], at a cave beyond kBdcffCaveLimit and at a name longer than
// kBdcffNameLimit; sections the reader does not know are skipped. `goOn`
// is told the share of the lines split; nothing when it answered false.
std::optional<FileSections> SplitSections(std::string_view text, const BdcffProgress& goOn);

}  // namespace korvex::bdcff

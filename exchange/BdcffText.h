// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/BdcffCave.h"
#include "model/KorvexError.h"

// The text of a caveset as its readers take it apart: lines, section tags,
// attributes, words and the values they give, each fault naming its line.
namespace korvex::bdcff {

// A line of the file and its number, counted from 1.
struct SourceLine {
    std::string_view Text;
    int Number = 0;
};

std::string_view Trim(std::string_view text);
std::string Lower(std::string_view text);
// "Line 12: " and the text, as every fault of a caveset reads.
KorvexError LineError(int line, const std::string& text);
// Text of the file as a fault shows it: control bytes as \xNN, cut after 40
// characters; Quoted puts it in single quotes.
std::string Shown(std::string_view text);
std::string Quoted(std::string_view text);

// The name of a section tag ("cave", "/map", "level=1,2"), in lower case;
// nothing when the line is not a tag. A comment may follow the bracket.
std::optional<std::string> TagOf(std::string_view line);
// [Level=...] and [/Level], the difficulty level blocks of objects.
bool IsLevelTag(const std::string& tag);

// The words of a value, up to a comment.
std::vector<std::string_view> Words(std::string_view text);
// "Name=value" split at the first '='; nothing for a line without one.
std::optional<std::pair<std::string_view, std::string_view>> Attribute(std::string_view line);

// A whole number within min..max; `what` names it in the fault.
int Number(int line, std::string_view word, std::string_view what, int min, int max);
BdcffElementId Element(int line, std::string_view word);
bool Boolean(int line, std::string_view word);
// One value, or one for each difficulty level; fewer than five repeat the
// last.
std::array<int, kBdcffDifficultyLevels> LevelNumbers(int line, std::string_view name,
                                                     const std::vector<std::string_view>& words,
                                                     int min, int max);

}  // namespace korvex::bdcff

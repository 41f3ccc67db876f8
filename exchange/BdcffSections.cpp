// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/BdcffSections.h"

#include <charconv>
#include <optional>
#include <set>
#include <string>

#include "model/FileAccess.h"
#include "model/TextLines.h"

namespace korvex::bdcff {

namespace {

// How many lines are split between two questions to the caller.
constexpr std::size_t kLinesBetweenQuestions = 4096;

// A name beyond kBdcffNameLimit is refused before anything is made of it.
void CheckNameLength(const SourceLine& line) {
    const auto attribute = Attribute(line.Text);
    if (attribute && attribute->second.size() > kBdcffNameLimit &&
        (EqualsIgnoringCase(attribute->first, "Name") ||
         EqualsIgnoringCase(attribute->first, "Author"))) {
        throw LineError(line.Number, "the name is " + std::to_string(attribute->second.size()) +
                                         " bytes long; Korvex reads names of at most " +
                                         std::to_string(kBdcffNameLimit));
    }
}

}  // namespace

std::optional<FileSections> SplitSections(std::string_view text, const BdcffProgress& goOn) {
    const std::vector<std::string_view> lines = SplitLines(text);

    // Sections the reader does not know are skipped up to their closing
    // tag, when the file has one.
    std::set<std::string> closings;
    for (const std::string_view line : lines) {
        const std::optional<std::string> tag = TagOf(line);
        if (tag && tag->size() > 1 && tag->front() == '/') {
            closings.insert(tag->substr(1));
        }
    }

    enum class State { Start, Format, Game, MapCodes, Cave, Map, Objects, Demo, Replay, Skip, End };
    State state = State::Start;
    State resume = State::Format;
    std::string skipping;
    FileSections file;
    const auto cave = [&file]() -> CaveSections* {
        return file.Caves.empty() ? nullptr : &file.Caves.back();
    };

    file.Lines = static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (goOn && i % kLinesBetweenQuestions == 0 &&
            !goOn(static_cast<double>(i) / static_cast<double>(lines.size()))) {
            return std::nullopt;
        }
        const int number = static_cast<int>(i) + 1;
        const std::string_view line = lines[i];
        const std::string_view trimmed = Trim(line);
        // A map row of blanks is a row of space; only an empty line is
        // nothing.
        const bool blank = state == State::Map ? line.empty() : trimmed.empty();
        if (blank || (state != State::Map && trimmed.front() == ';')) {
            continue;
        }
        const std::optional<std::string> tag = TagOf(line);
        if (state == State::Start) {
            if (tag != "bdcff") {
                throw LineError(number,
                                "this is not a BDCFF caveset: it must start with [BDCFF], not "
                                "with " +
                                    Quoted(trimmed));
            }
            state = State::Format;
            continue;
        }
        if (state == State::End) {
            continue;
        }
        if (state == State::Skip) {
            if (tag == "/" + skipping) {
                state = resume;
            }
            continue;
        }
        if (tag) {
            if (state == State::Map && *tag != "/map" && cave()) {
                cave()->MapEnd = number;
            }
            if (*tag == "/bdcff") {
                state = State::End;
            } else if (*tag == "game") {
                state = State::Game;
            } else if (*tag == "/game") {
                state = State::Format;
            } else if (*tag == "mapcodes") {
                resume = state == State::Format ? State::Format : State::Game;
                state = State::MapCodes;
            } else if (*tag == "/mapcodes") {
                state = resume;
            } else if (*tag == "cave") {
                if (file.Caves.size() == kBdcffCaveLimit) {
                    throw LineError(number, "this is cave " + std::to_string(kBdcffCaveLimit + 1) +
                                                "; Korvex reads at most " +
                                                std::to_string(kBdcffCaveLimit) +
                                                " caves of a caveset");
                }
                file.Caves.emplace_back();
                file.Caves.back().Line = number;
                state = State::Cave;
            } else if (*tag == "/cave") {
                state = State::Game;
            } else if (*tag == "map" && cave()) {
                cave()->HasMap = true;
                cave()->MapLine = number;
                cave()->MapEnd = number + 1;
                cave()->MapRows.clear();
                state = State::Map;
            } else if (*tag == "/map" && cave()) {
                cave()->MapEnd = number;
                state = State::Cave;
            } else if (*tag == "objects" && cave()) {
                state = State::Objects;
            } else if (*tag == "/objects" && cave()) {
                state = State::Cave;
            } else if ((*tag == "demo" || *tag == "replay") && cave()) {
                BdcffRecording recording;
                recording.Line = number;
                recording.FromReplaySection = *tag == "replay";
                cave()->Recordings.push_back(recording);
                state = *tag == "demo" ? State::Demo : State::Replay;
            } else if ((*tag == "/demo" || *tag == "/replay") && cave()) {
                state = State::Cave;
            } else if (state == State::Objects && IsLevelTag(*tag)) {
                cave()->Objects.push_back({trimmed, number});
            } else if (tag->front() != '/' && closings.count(*tag) != 0) {
                resume = state;
                skipping = *tag;
                state = State::Skip;
            }
            continue;
        }
        switch (state) {
            case State::Format:
                file.FormatAttributes.push_back({trimmed, number});
                break;
            case State::Game:
                file.GameAttributes.push_back({trimmed, number});
                CheckNameLength(file.GameAttributes.back());
                break;
            case State::MapCodes:
                file.MapCodes.push_back({line, number});
                break;
            case State::Cave:
                cave()->Attributes.push_back({trimmed, number});
                CheckNameLength(cave()->Attributes.back());
                break;
            case State::Map:
                cave()->MapRows.push_back({line, number});
                cave()->MapEnd = number + 1;
                break;
            case State::Objects:
                cave()->Objects.push_back({trimmed, number});
                break;
            case State::Demo: {
                // A comment may follow the moves on their line.
                const std::string_view moves = Trim(trimmed.substr(0, trimmed.find(';')));
                std::string& all = cave()->Recordings.back().Moves;
                if (!moves.empty()) {
                    all += all.empty() ? "" : " ";
                    all += moves;
                }
                break;
            }
            case State::Replay: {
                BdcffRecording& recording = cave()->Recordings.back();
                const auto attribute = Attribute(trimmed);
                if (attribute && EqualsIgnoringCase(attribute->first, "Level")) {
                    int level = 0;
                    const std::string_view value = attribute->second;
                    const auto [end, error] =
                        std::from_chars(value.data(), value.data() + value.size(), level);
                    if (error == std::errc() && end == value.data() + value.size() && level >= 1 &&
                        level <= kBdcffDifficultyLevels) {
                        recording.DifficultyLevel = level;
                    }
                } else if (attribute && EqualsIgnoringCase(attribute->first, "RecordedWith")) {
                    recording.RecordedWith = std::string(Trim(attribute->second));
                } else if (!attribute || EqualsIgnoringCase(attribute->first, "Movements")) {
                    const std::string_view moves = attribute ? attribute->second : trimmed;
                    recording.Moves += recording.Moves.empty() || moves.empty() ? "" : " ";
                    recording.Moves += moves;
                }
                break;
            }
            case State::Start:
            case State::Skip:
            case State::End:
                break;
        }
    }
    if (state == State::Start) {
        throw KorvexError("This is not a BDCFF caveset: it has no [BDCFF] section.");
    }
    return file;
}

}  // namespace korvex::bdcff

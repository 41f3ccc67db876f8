// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/JsonValue.h"
#include "cli/RomSession.h"
#include "exchange/BdcffExport.h"
#include "exchange/BdcffImport.h"
#include "exchange/BdcffReader.h"
#include "exchange/LevelFile.h"
#include "model/CellCodes.h"
#include "model/KorvexError.h"
#include "model/TextEncoding.h"

namespace fs = std::filesystem;

namespace korvex::cli {

namespace {

int Difficulty(const CommandContext& context) {
    return context.Line
        .IntegerInRange("--difficulty", 1, kBdcffDifficultyLevels, "difficulty level")
        .value_or(1);
}

// "12" when every difficulty level has the same value, else all five.
std::string LevelValues(const std::optional<std::array<int, kBdcffDifficultyLevels>>& values) {
    if (!values) {
        return "not given";
    }
    std::string text = std::to_string((*values)[0]);
    if (std::all_of(values->begin(), values->end(),
                    [&](int value) { return value == (*values)[0]; })) {
        return text;
    }
    for (std::size_t i = 1; i < values->size(); ++i) {
        text += " " + std::to_string((*values)[i]);
    }
    return text;
}

JsonValue LevelValuesJson(const std::optional<std::array<int, kBdcffDifficultyLevels>>& values) {
    if (!values) {
        return nullptr;
    }
    JsonValue array = JsonValue::MakeArray();
    for (const int value : *values) {
        array.Push(value);
    }
    return array;
}

std::string SizeText(const BdcffCave& cave) {
    std::string text = std::to_string(cave.Width) + " x " + std::to_string(cave.Height);
    const int seenWidth = cave.VisibleRight - cave.VisibleLeft + 1;
    const int seenHeight = cave.VisibleBottom - cave.VisibleTop + 1;
    if (seenWidth != cave.Width || seenHeight != cave.Height) {
        text += " (" + std::to_string(seenWidth) + " x " + std::to_string(seenHeight) + " seen)";
    }
    return text;
}

// A name from the caveset on the terminal; --json gives it exactly.
std::string NameText(const std::string& name) {
    return name.empty() ? "(no name)" : PrintableText(name, kShownNameLength);
}

// --cave, checked before any file is read.
int CaveNumber(const CommandContext& context) {
    context.Line.Required("--cave");
    return *context.Line.IntegerInRange("--cave", 1, 1000000, "cave number");
}

const BdcffCave& ChosenCave(const BdcffCaveset& caveset, int number) {
    if (number > static_cast<int>(caveset.Caves.size())) {
        throw KorvexError("The caveset has " + std::to_string(caveset.Caves.size()) +
                          (caveset.Caves.size() == 1 ? " cave" : " caves") + "; there is no cave " +
                          std::to_string(number) + ".");
    }
    return caveset.Caves[std::size_t(number - 1)];
}

void ListCave(const CommandContext& context, int number, const BdcffCave& cave, int difficulty,
              JsonValue& caves) {
    JsonValue entry = JsonValue::MakeObject();
    entry.Add("cave", number)
        .Add("name", cave.Name)
        .Add("line", cave.Line)
        .Add("width", cave.Width)
        .Add("height", cave.Height)
        .Add("visibleWidth", cave.VisibleRight - cave.VisibleLeft + 1)
        .Add("visibleHeight", cave.VisibleBottom - cave.VisibleTop + 1)
        .Add("intermission", cave.Intermission)
        .Add("diamondsRequired", LevelValuesJson(cave.DiamondsRequired))
        .Add("caveTime", LevelValuesJson(cave.CaveTime))
        .Add("recordings", static_cast<int>(cave.Recordings.size()));
    std::ostream& out = context.Out;
    const bool json = context.Line.Has("--json");
    if (!json) {
        out << "Cave " << number << ": " << NameText(cave.Name);
    }
    if (cave.Problem) {
        entry.Add("inboxes", nullptr).Add("replacements", nullptr).Add("problem", *cave.Problem);
        if (!json) {
            out << ", cannot be used: " << PrintableText(*cave.Problem, kShownMessageLength)
                << '\n';
        }
        caves.Push(std::move(entry));
        return;
    }
    const BdcffCaveCells drawn = cave.Draw(difficulty);
    JsonValue replacements = JsonValue::MakeArray();
    for (const BdcffReplacement& replacement : drawn.Replacements) {
        JsonValue item = JsonValue::MakeObject();
        item.Add("element", replacement.Element)
            .Add("code", static_cast<int>(replacement.Code))
            .Add("codeName", cells::CodeName(replacement.Code))
            .Add("count", replacement.Count);
        replacements.Push(std::move(item));
    }
    entry.Add("inboxes", static_cast<int>(drawn.Inboxes.size()))
        .Add("replacements", std::move(replacements))
        .Add("problem", nullptr);
    caves.Push(std::move(entry));
    if (json) {
        return;
    }
    out << ", " << SizeText(cave) << (cave.Intermission ? ", intermission" : "") << ", diamonds "
        << LevelValues(cave.DiamondsRequired) << ", time " << LevelValues(cave.CaveTime);
    if (drawn.Inboxes.size() != 1) {
        out << ", " << drawn.Inboxes.size() << (drawn.Inboxes.size() == 1 ? " inbox" : " inboxes");
    }
    if (!cave.Recordings.empty()) {
        out << ", " << cave.Recordings.size() << " recorded "
            << (cave.Recordings.size() == 1 ? "game" : "games");
    }
    out << '\n';
    for (const std::string& line : BdcffReplacementLines(drawn)) {
        out << "  " << line << '\n';
    }
}

}  // namespace

void RunBdcffList(const CommandContext& context) {
    const int difficulty = Difficulty(context);
    const fs::path file = context.Argument(0);
    const BdcffCaveset caveset = ReadBdcffFile(file);
    JsonValue caves = JsonValue::MakeArray();
    if (!context.Line.Has("--json")) {
        context.Out << "Caveset " << NameText(caveset.Name)
                    << (caveset.Author.empty() ? "" : " by " + NameText(caveset.Author)) << ", "
                    << caveset.Caves.size() << (caveset.Caves.size() == 1 ? " cave" : " caves")
                    << "; replacements at difficulty level " << difficulty << '\n';
    }
    for (std::size_t i = 0; i < caveset.Caves.size(); ++i) {
        ListCave(context, static_cast<int>(i) + 1, caveset.Caves[i], difficulty, caves);
    }
    if (context.Line.Has("--json")) {
        JsonValue json = JsonValue::MakeObject();
        json.Add("file", file.string())
            .Add("name", caveset.Name)
            .Add("author", caveset.Author)
            .Add("version", caveset.Version)
            .Add("difficulty", difficulty)
            .Add("caves", std::move(caves));
        context.Out << json.Text() << '\n';
    }
}

void RunBdcffImport(const CommandContext& context) {
    const int level = context.Level();
    const int difficulty = Difficulty(context);
    const int caveNumber = CaveNumber(context);
    const fs::path rom = context.Argument(0);
    const fs::path file = context.Argument(1);
    const std::optional<std::string> output = context.Line.Value("-o");
    RomSession session = context.OpenRom(rom, false);
    // Before anything is read or said about the caveset.
    CheckLevelInsideImage(session.Data(), level);
    const BdcffCaveset caveset = ReadBdcffFile(file);
    const BdcffCave& cave = ChosenCave(caveset, caveNumber);
    const BdcffBorder border =
        context.Line.Has("--keep-border") ? BdcffBorder::Keep : BdcffBorder::MoveInward;
    const std::vector<std::string> report =
        ImportBdcffCave(session.Data(), cave, difficulty, level, border);
    for (const std::string& line : report) {
        context.Remarks() << PrintableText(line, kShownMessageLength) << '\n';
    }
    if (output) {
        context.WriteOutput(session.Data().RomImage.Bytes());
    } else {
        session.Data().SaveRomFile(rom);
    }
}

void RunBdcffExport(const CommandContext& context) {
    const std::optional<std::string> onlyLevel = context.Line.Value("--level");
    std::vector<int> levels;
    if (onlyLevel) {
        levels.push_back(context.Level());
    } else {
        for (int level = 0; level < kLevelCount; ++level) {
            levels.push_back(level);
        }
    }
    context.Output();  // required, and checked before any file is read
    RomSession session = context.OpenRom(context.Argument(0), false);
    const BdcffExport exported = ExportBdcffCaveset(session.Data(), levels);
    context.WriteOutput(exported.Text);
    for (const std::string& line : exported.Report) {
        context.Remarks() << PrintableText(line, kShownMessageLength) << '\n';
    }
}

}  // namespace korvex::cli

// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <ostream>
#include <string>

#include "cli/Commands.h"
#include "cli/JsonValue.h"
#include "model/DescriptionFromRom.h"
#include "model/FileAccess.h"
#include "model/GameDataDescription.h"
#include "model/KorvexError.h"
#include "model/RomBytes.h"
#include "model/TextEncoding.h"

namespace fs = std::filesystem;

namespace korvex::cli {

namespace {

template <std::size_t Rows, std::size_t Columns>
JsonValue TableAsJson(const ByteTable<Rows, Columns>& table) {
    JsonValue rows = JsonValue::MakeArray();
    for (int r = 0; r < table.kRows; ++r) {
        JsonValue row = JsonValue::MakeArray();
        for (const std::uint8_t value : table.GetRow(r)) {
            row.Push(value);
        }
        rows.Push(std::move(row));
    }
    return rows;
}

JsonValue DescriptionAsJson(const GameDataDescription& d) {
    JsonValue gameData = JsonValue::MakeObject();
    gameData.Add("TSAData", d.TSAData).Add("PalData", d.PalData).Add("BlockPalAtt", d.BlockPalAtt);
    for (int frame = 0; frame < kAnimationFrameCount; ++frame) {
        gameData.Add(kAniTileKeys[frame], d.AniTileOffsets[static_cast<std::size_t>(frame)]);
    }
    gameData.Add("RockfordPalette", d.RockfordPalette).Add("StartingLives", d.StartingLives);
    for (int i = 0; i < kPasswordCount; ++i) {
        gameData.Add(PasswordKey(i), d.PasswordOffsets[static_cast<std::size_t>(i)]);
    }

    JsonValue worldMap = JsonValue::MakeObject();
    worldMap.Add("WorldMapStart", d.WorldMapStart)
        .Add("WorldMapPalette", d.WorldMapPalette)
        .Add("WorldMapAttributes", d.WorldMapAttributes)
        .Add("WorldMapPatternTable", d.WorldMapPatternTable);

    JsonValue titleLogo = JsonValue::MakeObject();
    titleLogo.Add("TitleLogoLoc", d.TitleLogoLoc)
        .Add("TitleLogoAtt", d.TitleLogoAtt)
        .Add("TitleLogoPal", d.TitleLogoPal)
        .Add("TitleLogoPat", d.TitleLogoPat);

    JsonValue tileEditor = JsonValue::MakeObject();
    tileEditor.Add("StartOffset", d.TileEditorStartOffset).Add("EndOffset", d.TileEditorEndOffset);

    JsonValue levels = JsonValue::MakeArray();
    for (const LevelTypeStr& level : d.LevelTable) {
        JsonValue entry = JsonValue::MakeObject();
        entry.Add("LevelName", level.LevelName)
            .Add("LevelOffset", level.LevelOffset)
            .Add("LevelCrystalOffset", level.LevelCrystalOffset)
            .Add("LevelTimeOffset", level.LevelTimeOffset)
            .Add("LevelStartYOffset", level.LevelStartYOffset)
            .Add("LevelStartXOffset", level.LevelStartXOffset)
            .Add("LevelTileSet", level.LevelTileSet)
            .Add("LevelScrollDataOffset", level.LevelScrollDataOffset);
        levels.Push(std::move(entry));
    }

    JsonValue json = JsonValue::MakeObject();
    json.Add("GameData", std::move(gameData))
        .Add("WorldMap", std::move(worldMap))
        .Add("TitleLogo", std::move(titleLogo))
        .Add("TileEditor", std::move(tileEditor))
        .Add("Levels", std::move(levels))
        .Add("WorldPalette", TableAsJson(d.WorldPaletteTable))
        .Add("WorldBlocks", TableAsJson(d.WorldBlocksTable));
    return json;
}

}  // namespace

void RunDescribe(const CommandContext& context) {
    const fs::path output = context.Output();
    std::error_code error;
    if (!context.Line.Has("--force") && !context.OutputIsStandardOutput() &&
        fs::exists(fs::symlink_status(output, error))) {
        throw KorvexError("The file " + output.string() +
                          " already exists; give --force to replace it");
    }
    const RomBytes rom(ReadWholeFile(context.Argument(0), kRomImageLimit));
    const std::string text = DescribeRomAsText(rom);
    context.WriteOutput(text);
}

void RunDumpDescription(const CommandContext& context) {
    const fs::path file = context.Argument(0);
    // The editor reads a missing description as empty; here that would hide
    // a mistyped name behind a plausible answer.
    RequireRegularFile(file);
    GameDataDescription description;
    ReadGameDataDescription(file, description);
    if (context.Line.Has("--json")) {
        context.Out << DescriptionAsJson(description).Text() << '\n';
    } else {
        // The file form ends its lines in CR LF; a listing ends them as the
        // terminal does, and shows the names' control characters as \xNN.
        std::string text = DescriptionText(description, "As Korvex reads " + file.string());
        std::erase(text, '\r');
        context.Out << PrintableText(text, std::string::npos, true);
    }
}

}  // namespace korvex::cli

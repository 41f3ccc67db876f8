// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/GameDataDescription.h"

#include <algorithm>
#include <cstdio>

#include "model/IniFile.h"
#include "model/TextEncoding.h"

namespace korvex {

std::string PasswordKey(int passwordIndex) {
    return "Password" + std::to_string(passwordIndex + 2);
}

std::string LevelSection(int level) {
    return "LevelData" + std::to_string(level);
}

std::string WorldPaletteSection(int tileSet) {
    return "WorldPalette" + std::to_string(tileSet);
}

std::string WorldBlocksSection(int tileSet) {
    return "WorldBlocks" + std::to_string(tileSet);
}

std::string DefaultLevelName(int level) {
    return "World " + std::to_string(level / 4 + 1) + "-" + std::to_string(level % 4 + 1);
}

std::string OffsetText(long long offset) {
    char text[24];
    std::snprintf(text, sizeof text, offset < 0 ? "-0x%04llX" : "0x%04llX",
                  static_cast<unsigned long long>(offset < 0 ? -offset : offset));
    return text;
}

std::string DescriptionText(const GameDataDescription& d, const std::string& comment) {
    std::string text;
    std::size_t start = 0;
    while (start < comment.size()) {
        const std::size_t end = std::min(comment.find('\n', start), comment.size());
        text += "; " + comment.substr(start, end - start) + "\r\n";
        start = end + 1;
    }
    auto section = [&](const std::string& name) {
        text += (text.empty() ? "[" : "\r\n[") + name + "]\r\n";
    };
    auto line = [&](const std::string& key, const std::string& value) {
        text += key + "=" + value + "\r\n";
    };
    section("GameData");
    line("TSAData", OffsetText(d.TSAData));
    line("PalData", OffsetText(d.PalData));
    line("BlockPalAtt", OffsetText(d.BlockPalAtt));
    for (int f = 0; f < kAnimationFrameCount; ++f) {
        line(kAniTileKeys[f], OffsetText(d.AniTileOffsets[f]));
    }
    line("RockfordPalette", OffsetText(d.RockfordPalette));
    line("StartingLives", OffsetText(d.StartingLives));
    for (int w = 0; w < kPasswordCount; ++w) {
        line(PasswordKey(w), OffsetText(d.PasswordOffsets[w]));
    }
    section("WorldMap");
    line("WorldMapStart", OffsetText(d.WorldMapStart));
    line("WorldMapPalette", OffsetText(d.WorldMapPalette));
    line("WorldMapAttributes", OffsetText(d.WorldMapAttributes));
    line("WorldMapPatternTable", OffsetText(d.WorldMapPatternTable));
    section("TitleLogo");
    line("TitleLogoLoc", OffsetText(d.TitleLogoLoc));
    line("TitleLogoAtt", OffsetText(d.TitleLogoAtt));
    line("TitleLogoPal", OffsetText(d.TitleLogoPal));
    line("TitleLogoPat", OffsetText(d.TitleLogoPat));
    section("TileEditor");
    line("StartOffset", OffsetText(d.TileEditorStartOffset));
    line("EndOffset", OffsetText(d.TileEditorEndOffset));
    for (int i = 0; i < kLevelCount; ++i) {
        const LevelTypeStr& level = d.LevelTable[i];
        section(LevelSection(i));
        line("LevelName", level.LevelName);
        line("LevelOffset", OffsetText(level.LevelOffset));
        line("LevelCrystalOffset", OffsetText(level.LevelCrystalOffset));
        line("LevelTimeOffset", OffsetText(level.LevelTimeOffset));
        line("LevelStartYOffset", OffsetText(level.LevelStartYOffset));
        line("LevelStartXOffset", OffsetText(level.LevelStartXOffset));
        line("LevelTileSet", std::to_string(level.LevelTileSet));
        line("LevelScrollDataOffset", OffsetText(level.LevelScrollDataOffset));
    }
    for (int t = 0; t < kTileSetCount; ++t) {
        section(WorldPaletteSection(t));
        for (int s = 0; s < kPaletteSlotCount; ++s) {
            line("Pal" + std::to_string(s), std::to_string(d.WorldPaletteTable.Get(t, s)));
        }
    }
    for (int t = 0; t < kTileSetCount; ++t) {
        section(WorldBlocksSection(t));
        for (int b = 0; b < kCellCodeCount; ++b) {
            line("Block" + std::to_string(b), std::to_string(d.WorldBlocksTable.Get(t, b)));
        }
    }
    return text;
}

void ReadGameDataDescription(const std::filesystem::path& path, GameDataDescription& description) {
    ReadGameDataDescription(IniFile::Load(path, kDescriptionLimit), description);
}

void ReadGameDataDescription(const IniFile& ini, GameDataDescription& d) {
    // Offsets start from the built-in values on every read, not from what a
    // previous description gave.
    const GameDataDescription builtIn;

    const IniFile::SectionReader game = ini.ReadSection("GameData");
    d.TSAData = game.ReadInteger("TSAData", builtIn.TSAData);
    d.PalData = game.ReadInteger("PalData", builtIn.PalData);
    d.BlockPalAtt = game.ReadInteger("BlockPalAtt", builtIn.BlockPalAtt);
    for (int f = 0; f < kAnimationFrameCount; ++f) {
        d.AniTileOffsets[f] = game.ReadInteger(kAniTileKeys[f], builtIn.AniTileOffsets[f]);
    }
    d.RockfordPalette = game.ReadInteger("RockfordPalette", builtIn.RockfordPalette);
    d.StartingLives = game.ReadInteger("StartingLives", builtIn.StartingLives);
    for (int w = 0; w < kPasswordCount; ++w) {
        d.PasswordOffsets[w] = game.ReadInteger(PasswordKey(w), builtIn.PasswordOffsets[w]);
    }
    const IniFile::SectionReader worldMap = ini.ReadSection("WorldMap");
    d.WorldMapStart = worldMap.ReadInteger("WorldMapStart", builtIn.WorldMapStart);
    d.WorldMapPalette = worldMap.ReadInteger("WorldMapPalette", builtIn.WorldMapPalette);
    d.WorldMapAttributes = worldMap.ReadInteger("WorldMapAttributes", builtIn.WorldMapAttributes);
    d.WorldMapPatternTable =
        worldMap.ReadInteger("WorldMapPatternTable", builtIn.WorldMapPatternTable);
    const IniFile::SectionReader titleLogo = ini.ReadSection("TitleLogo");
    d.TitleLogoLoc = titleLogo.ReadInteger("TitleLogoLoc", builtIn.TitleLogoLoc);
    d.TitleLogoAtt = titleLogo.ReadInteger("TitleLogoAtt", builtIn.TitleLogoAtt);
    d.TitleLogoPal = titleLogo.ReadInteger("TitleLogoPal", builtIn.TitleLogoPal);
    d.TitleLogoPat = titleLogo.ReadInteger("TitleLogoPat", builtIn.TitleLogoPat);
    const IniFile::SectionReader tileEditor = ini.ReadSection("TileEditor");
    d.TileEditorStartOffset = tileEditor.ReadInteger("StartOffset", builtIn.TileEditorStartOffset);
    d.TileEditorEndOffset = tileEditor.ReadInteger("EndOffset", builtIn.TileEditorEndOffset);

    for (int i = 0; i < kLevelCount; ++i) {
        const IniFile::SectionReader section = ini.ReadSection(LevelSection(i));
        LevelTypeStr& level = d.LevelTable[i];
        if (const std::optional<std::string> name = section.Value("LevelName")) {
            level.LevelName = DecodeText(*name);
        }
        level.LevelOffset = section.ReadInteger("LevelOffset", level.LevelOffset);
        level.LevelCrystalOffset =
            section.ReadInteger("LevelCrystalOffset", level.LevelCrystalOffset);
        level.LevelTimeOffset = section.ReadInteger("LevelTimeOffset", level.LevelTimeOffset);
        level.LevelStartYOffset = section.ReadInteger("LevelStartYOffset", level.LevelStartYOffset);
        level.LevelStartXOffset = section.ReadInteger("LevelStartXOffset", level.LevelStartXOffset);
        level.LevelTileSet = section.ReadInteger("LevelTileSet", level.LevelTileSet);
        level.LevelScrollDataOffset =
            section.ReadInteger("LevelScrollDataOffset", level.LevelScrollDataOffset);
    }

    for (int t = 0; t < kTileSetCount; ++t) {
        const IniFile::SectionReader section = ini.ReadSection(WorldPaletteSection(t));
        for (int s = 0; s < kPaletteSlotCount; ++s) {
            const std::int32_t value =
                section.ReadInteger("Pal" + std::to_string(s), d.WorldPaletteTable.Get(t, s));
            d.WorldPaletteTable.Set(t, s, static_cast<std::uint8_t>(value & 0xFF));
        }
    }
    for (int t = 0; t < kTileSetCount; ++t) {
        const IniFile::SectionReader section = ini.ReadSection(WorldBlocksSection(t));
        for (int b = 0; b < kCellCodeCount; ++b) {
            const std::int32_t value =
                section.ReadInteger("Block" + std::to_string(b), d.WorldBlocksTable.Get(t, b));
            d.WorldBlocksTable.Set(t, b, static_cast<std::uint8_t>(value & 0xFF));
        }
    }
}

}  // namespace korvex

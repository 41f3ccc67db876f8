#include "model/GameDataDescription.h"

#include <algorithm>
#include <cstdio>

#include "model/IniFile.h"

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

namespace {

std::string Hex(std::int32_t value) {
    char text[16];
    std::snprintf(
        text, sizeof text, value < 0 ? "-0x%04X" : "0x%04X",
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value));
    return text;
}

}  // namespace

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
    line("TSAData", Hex(d.TSAData));
    line("PalData", Hex(d.PalData));
    line("BlockPalAtt", Hex(d.BlockPalAtt));
    for (int f = 0; f < kAnimationFrameCount; ++f) {
        line(kAniTileKeys[f], Hex(d.AniTileOffsets[f]));
    }
    line("RockfordPalette", Hex(d.RockfordPalette));
    line("StartingLives", Hex(d.StartingLives));
    for (int w = 0; w < kPasswordCount; ++w) {
        line(PasswordKey(w), Hex(d.PasswordOffsets[w]));
    }
    section("WorldMap");
    line("WorldMapStart", Hex(d.WorldMapStart));
    line("WorldMapPalette", Hex(d.WorldMapPalette));
    line("WorldMapAttributes", Hex(d.WorldMapAttributes));
    line("WorldMapPatternTable", Hex(d.WorldMapPatternTable));
    section("TitleLogo");
    line("TitleLogoLoc", Hex(d.TitleLogoLoc));
    line("TitleLogoAtt", Hex(d.TitleLogoAtt));
    line("TitleLogoPal", Hex(d.TitleLogoPal));
    line("TitleLogoPat", Hex(d.TitleLogoPat));
    section("TileEditor");
    line("StartOffset", Hex(d.TileEditorStartOffset));
    line("EndOffset", Hex(d.TileEditorEndOffset));
    for (int i = 0; i < kLevelCount; ++i) {
        const LevelTypeStr& level = d.LevelTable[i];
        section(LevelSection(i));
        line("LevelName", level.LevelName);
        line("LevelOffset", Hex(level.LevelOffset));
        line("LevelCrystalOffset", Hex(level.LevelCrystalOffset));
        line("LevelTimeOffset", Hex(level.LevelTimeOffset));
        line("LevelStartYOffset", Hex(level.LevelStartYOffset));
        line("LevelStartXOffset", Hex(level.LevelStartXOffset));
        line("LevelTileSet", std::to_string(level.LevelTileSet));
        line("LevelScrollDataOffset", Hex(level.LevelScrollDataOffset));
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
    ReadGameDataDescription(IniFile::Load(path), description);
}

void ReadGameDataDescription(const IniFile& ini, GameDataDescription& d) {
    // Offsets start from the built-in values on every read, not from what a
    // previous description gave.
    const GameDataDescription builtIn;
    auto offset = [&](const char* section, const std::string& key, std::int32_t defaultValue) {
        return ini.ReadInteger(section, key, defaultValue);
    };

    d.TSAData = offset("GameData", "TSAData", builtIn.TSAData);
    d.PalData = offset("GameData", "PalData", builtIn.PalData);
    d.BlockPalAtt = offset("GameData", "BlockPalAtt", builtIn.BlockPalAtt);
    for (int f = 0; f < kAnimationFrameCount; ++f) {
        d.AniTileOffsets[f] = offset("GameData", kAniTileKeys[f], builtIn.AniTileOffsets[f]);
    }
    d.RockfordPalette = offset("GameData", "RockfordPalette", builtIn.RockfordPalette);
    d.StartingLives = offset("GameData", "StartingLives", builtIn.StartingLives);
    for (int w = 0; w < kPasswordCount; ++w) {
        d.PasswordOffsets[w] = offset("GameData", PasswordKey(w), builtIn.PasswordOffsets[w]);
    }
    d.WorldMapStart = offset("WorldMap", "WorldMapStart", builtIn.WorldMapStart);
    d.WorldMapPalette = offset("WorldMap", "WorldMapPalette", builtIn.WorldMapPalette);
    d.WorldMapAttributes = offset("WorldMap", "WorldMapAttributes", builtIn.WorldMapAttributes);
    d.WorldMapPatternTable =
        offset("WorldMap", "WorldMapPatternTable", builtIn.WorldMapPatternTable);
    d.TitleLogoLoc = offset("TitleLogo", "TitleLogoLoc", builtIn.TitleLogoLoc);
    d.TitleLogoAtt = offset("TitleLogo", "TitleLogoAtt", builtIn.TitleLogoAtt);
    d.TitleLogoPal = offset("TitleLogo", "TitleLogoPal", builtIn.TitleLogoPal);
    d.TitleLogoPat = offset("TitleLogo", "TitleLogoPat", builtIn.TitleLogoPat);
    d.TileEditorStartOffset = offset("TileEditor", "StartOffset", builtIn.TileEditorStartOffset);
    d.TileEditorEndOffset = offset("TileEditor", "EndOffset", builtIn.TileEditorEndOffset);

    for (int i = 0; i < kLevelCount; ++i) {
        const std::string section = LevelSection(i);
        LevelTypeStr& level = d.LevelTable[i];
        level.LevelName = ini.ReadString(section, "LevelName", level.LevelName);
        level.LevelOffset = ini.ReadInteger(section, "LevelOffset", level.LevelOffset);
        level.LevelCrystalOffset =
            ini.ReadInteger(section, "LevelCrystalOffset", level.LevelCrystalOffset);
        level.LevelTimeOffset = ini.ReadInteger(section, "LevelTimeOffset", level.LevelTimeOffset);
        level.LevelStartYOffset =
            ini.ReadInteger(section, "LevelStartYOffset", level.LevelStartYOffset);
        level.LevelStartXOffset =
            ini.ReadInteger(section, "LevelStartXOffset", level.LevelStartXOffset);
        level.LevelTileSet = ini.ReadInteger(section, "LevelTileSet", level.LevelTileSet);
        level.LevelScrollDataOffset =
            ini.ReadInteger(section, "LevelScrollDataOffset", level.LevelScrollDataOffset);
    }

    for (int t = 0; t < kTileSetCount; ++t) {
        const std::string section = WorldPaletteSection(t);
        for (int s = 0; s < kPaletteSlotCount; ++s) {
            const std::int32_t value =
                ini.ReadInteger(section, "Pal" + std::to_string(s), d.WorldPaletteTable.Get(t, s));
            d.WorldPaletteTable.Set(t, s, static_cast<std::uint8_t>(value & 0xFF));
        }
    }
    for (int t = 0; t < kTileSetCount; ++t) {
        const std::string section = WorldBlocksSection(t);
        for (int b = 0; b < kCellCodeCount; ++b) {
            const std::int32_t value =
                ini.ReadInteger(section, "Block" + std::to_string(b), d.WorldBlocksTable.Get(t, b));
            d.WorldBlocksTable.Set(t, b, static_cast<std::uint8_t>(value & 0xFF));
        }
    }
}

}  // namespace korvex

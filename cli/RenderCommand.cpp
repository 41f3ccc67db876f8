// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "cli/RomSession.h"
#include "cli/UsageError.h"
#include "editor/LevelPictures.h"
#include "graphics/BlockGraphics.h"
#include "graphics/GridlineColours.h"
#include "graphics/TileScreen.h"
#include "model/FileAccess.h"
#include "model/KorvexError.h"
#include "png/PngFile.h"

namespace fs = std::filesystem;

namespace korvex::cli {

namespace {

enum class Picture { Level, TitleLogo, WorldMap, AllLevels };

// Exactly one of the four pictures, and only the options that go with it.
Picture ChosenPicture(const CommandLine& line) {
    std::optional<Picture> chosen;
    const std::pair<std::string_view, Picture> modes[] = {{"--level", Picture::Level},
                                                          {"--title-logo", Picture::TitleLogo},
                                                          {"--world-map", Picture::WorldMap},
                                                          {"--all-levels", Picture::AllLevels}};
    for (const auto& [option, picture] : modes) {
        if (line.Has(option)) {
            if (chosen) {
                throw UsageError(
                    "Give only one of --level, --title-logo, --world-map and "
                    "--all-levels");
            }
            chosen = picture;
        }
    }
    if (!chosen) {
        throw UsageError("Give one of --level, --title-logo, --world-map and --all-levels");
    }
    const bool levels = *chosen == Picture::Level || *chosen == Picture::AllLevels;
    if (!levels && (line.Has("--frame") || line.Has("--gridlines"))) {
        throw UsageError("--frame and --gridlines go with --level and --all-levels only");
    }
    if (*chosen == Picture::AllLevels && line.Has("-o")) {
        throw UsageError("--all-levels writes into its folder; -o does not go with it");
    }
    return *chosen;
}

Bitmap32 LevelPicture(const BoulderDashData& data, const int level, const int frame,
                      const bool gridlines) {
    BlockGraphics blocks;
    blocks.Build(data, data.RomImage.TileSet(level));
    return LevelPictures::RenderWholeLevel(blocks.Strips, data.RomImage.Cells(level),
                                           data.RomImage.Start(level), frame, gridlines,
                                           GridlineColour(data.Settings.GridlineColour));
}

std::string HtmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string LevelFileName(const int level) {
    char name[16];
    std::snprintf(name, sizeof name, "level-%02d.png", level);
    return name;
}

std::string ContactSheet(const BoulderDashData& data, const std::string& romName) {
    std::string html =
        "<!DOCTYPE html>\n"
        "<html lang=\"en\">\n"
        "<head>\n"
        "<meta charset=\"utf-8\">\n"
        "<title>Levels of " +
        HtmlEscaped(romName) +
        "</title>\n"
        "<style>\n"
        "body { font-family: sans-serif; background: #202020; color: #e0e0e0; }\n"
        ".sheet { display: flex; flex-wrap: wrap; gap: 16px; }\n"
        "figure { margin: 0; }\n"
        "img { width: 320px; height: 176px; image-rendering: pixelated; }\n"
        "a { color: inherit; }\n"
        "</style>\n"
        "</head>\n"
        "<body>\n"
        "<h1>Levels of " +
        HtmlEscaped(romName) +
        "</h1>\n"
        "<div class=\"sheet\">\n";
    for (int level = 0; level < kLevelCount; ++level) {
        const std::string file = LevelFileName(level);
        const std::string caption =
            std::to_string(level) + ": " +
            HtmlEscaped(data.Description.LevelTable[static_cast<std::size_t>(level)].LevelName);
        html += "<figure><a href=\"" + file + "\"><img src=\"" + file + "\" alt=\"" + caption +
                "\"></a><figcaption>" + caption + "</figcaption></figure>\n";
    }
    html += "</div>\n</body>\n</html>\n";
    return html;
}

void WriteAllLevels(const BoulderDashData& data, const fs::path& folder, const std::string& romName,
                    const int frame, const bool gridlines) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        throw KorvexError("Cannot create folder " + folder.string());
    }
    for (int level = 0; level < kLevelCount; ++level) {
        WritePngFile(folder / LevelFileName(level), LevelPicture(data, level, frame, gridlines));
    }
    ReplaceFileContents(folder / "index.html", ContactSheet(data, romName));
}

}  // namespace

void RunRender(const CommandContext& context) {
    const CommandLine& line = context.Line;
    const Picture picture = ChosenPicture(line);
    const int frame =
        line.IntegerInRange("--frame", 0, kAnimationFrameCount - 1, "frame number").value_or(0);
    const bool gridlines = line.Has("--gridlines");
    const int level = picture == Picture::Level ? context.Level() : 0;
    if (picture != Picture::AllLevels) {
        context.Output();  // required, and checked before any file is read
    }

    const fs::path rom = context.Argument(0);
    RomSession session = context.OpenRom(rom, true);
    BoulderDashData& data = session.Data();
    switch (picture) {
        case Picture::Level:
            context.WriteOutput(PngBytes(LevelPicture(data, level, frame, gridlines)));
            break;
        case Picture::TitleLogo:
            context.WriteOutput(PngBytes(DrawTitleLogo(data, TitleLogo::Load(data), false)));
            break;
        case Picture::WorldMap:
            context.WriteOutput(PngBytes(DrawWorldMap(data, WorldMap::Load(data), false)));
            break;
        case Picture::AllLevels:
            WriteAllLevels(data, *line.Value("--all-levels"), rom.filename().string(), frame,
                           gridlines);
            break;
    }
}

}  // namespace korvex::cli

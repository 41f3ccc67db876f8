// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/BdcffReader.h"

#include <algorithm>
#include <map>
#include <optional>

#include "exchange/BdcffObjectReader.h"
#include "exchange/BdcffSections.h"
#include "exchange/BdcffText.h"
#include "model/KorvexError.h"
#include "model/TextEncoding.h"

namespace korvex {

namespace {

using namespace bdcff;

// What a cave's Size, CaveSize or IntermissionSize gives.
struct Size {
    int width = LevelCells::kColumns;
    int height = LevelCells::kRows;
    std::optional<std::array<int, 4>> visible;  // left, top, right, bottom
    int line = 0;                               // where it was given
};

// What the attributes of [game] and then of the cave set.
struct CaveSettings {
    std::optional<Size> size;
    Size caveSize;
    Size intermissionSize{20, 12, std::nullopt, 0};
    int randomFillLine = 0;
};

Size SizeValue(int line, std::string_view name, const std::vector<std::string_view>& words,
               bool visibleArea) {
    if (words.size() != 2 && !(visibleArea && words.size() == 6)) {
        throw LineError(line, std::string(name) +
                                  (visibleArea ? " needs a width and a height, and may give the "
                                                 "visible area's corners"
                                               : " needs a width and a height"));
    }
    Size size;
    size.width = Number(line, words[0], "width", 1, 1000);
    size.height = Number(line, words[1], "height", 1, 1000);
    size.line = line;
    if (words.size() == 6) {
        size.visible =
            std::array<int, 4>{Number(line, words[2], "visible left", 0, size.width - 1),
                               Number(line, words[3], "visible top", 0, size.height - 1),
                               Number(line, words[4], "visible right", 0, size.width - 1),
                               Number(line, words[5], "visible bottom", 0, size.height - 1)};
        const std::array<int, 4>& v = *size.visible;
        if (v[2] < v[0] || v[3] < v[1]) {
            throw LineError(line,
                            "the visible area's right and bottom lie before its left and "
                            "top");
        }
    }
    return size;
}

void ReadRandomFill(int line, std::string_view name, const std::vector<std::string_view>& words,
                    BdcffRandomFill& fill) {
    if (words.empty() || words.size() % 2 != 0 || words.size() > 8) {
        throw LineError(
            line, std::string(name) + " needs up to four pairs of an element and a probability");
    }
    fill.Elements.fill(kBdcffDirt);
    fill.Probabilities.fill(0);
    for (std::size_t i = 0; i < words.size() / 2; ++i) {
        fill.Elements[i] = Element(line, words[2 * i]);
        fill.Probabilities[i] = Number(line, words[2 * i + 1], "probability", 0, 255);
    }
}

void ApplyAttribute(const SourceLine& source, bool inCave, BdcffCave& cave,
                    CaveSettings& settings) {
    const auto attribute = Attribute(source.Text);
    if (!attribute) {
        return;
    }
    const auto& [name, value] = *attribute;
    const int line = source.Number;
    const std::vector<std::string_view> words = Words(value);
    const std::string key = Lower(name);
    if (key == "name") {
        if (inCave) {
            cave.Name = DecodeText(value);
        }
    } else if (key == "size") {
        settings.size = SizeValue(line, name, words, true);
    } else if (key == "cavesize") {
        settings.caveSize = SizeValue(line, name, words, false);
    } else if (key == "intermissionsize") {
        settings.intermissionSize = SizeValue(line, name, words, false);
    } else if (key == "intermission") {
        if (words.empty()) {
            throw LineError(line, "Intermission needs true or false");
        }
        cave.Intermission = Boolean(line, words[0]);
    } else if (key == "diamondsrequired") {
        cave.DiamondsRequired = LevelNumbers(line, name, words, -9999, 9999);
    } else if (key == "cavetime") {
        cave.CaveTime = LevelNumbers(line, name, words, 0, 9999);
    } else if (key == "randseed") {
        cave.Fill.Seeds = LevelNumbers(line, name, words, -1, 65535);
    } else if (key == "initialfill" || key == "initialborder") {
        if (words.empty()) {
            throw LineError(line, std::string(name) + " needs an element");
        }
        (key == "initialfill" ? cave.Fill.Initial : cave.Border) = Element(line, words[0]);
    } else if (key == "randomfill" || key == "randomfillc64") {
        ReadRandomFill(line, name, words, cave.Fill);
        settings.randomFillLine = line;
    }
}

// The table of map codes: the format's own one-character codes, changed
// and extended by the file's [mapcodes].
struct MapCodes {
    std::size_t length = 1;
    std::map<std::string, BdcffElementId> codes;

    std::optional<BdcffElementId> Find(std::string_view code) const {
        const auto found = codes.find(std::string(code));
        if (found != codes.end()) {
            return found->second;
        }
        return length == 1 ? DefaultBdcffMapCode(code[0]) : std::nullopt;
    }
};

MapCodes ReadMapCodes(const std::vector<SourceLine>& lines) {
    MapCodes table;
    for (const SourceLine& line : lines) {
        const auto attribute = Attribute(Trim(line.Text));
        if (attribute && EqualsIgnoringCase(attribute->first, "Length")) {
            const std::vector<std::string_view> words = Words(attribute->second);
            table.length =
                std::size_t(Number(line.Number, words.empty() ? "" : words[0], "Length", 1, 2));
        }
    }
    for (const SourceLine& line : lines) {
        const auto attribute = Attribute(Trim(line.Text));
        if (attribute && EqualsIgnoringCase(attribute->first, "Length")) {
            continue;
        }
        // The code is taken as it stands, for it may be a blank; indented
        // entries are read without their indent.
        std::string_view text = line.Text;
        if (text.size() <= table.length || text[table.length] != '=') {
            text = Trim(text);
        }
        if (text.size() <= table.length || text[table.length] != '=') {
            throw LineError(line.Number, "a map code is " + std::to_string(table.length) +
                                             " character" + (table.length == 1 ? "" : "s") +
                                             ", '=' and an element");
        }
        const std::vector<std::string_view> words = Words(text.substr(table.length + 1));
        if (words.empty()) {
            throw LineError(line.Number, "the map code names no element");
        }
        table.codes[std::string(text.substr(0, table.length))] = Element(line.Number, words[0]);
    }
    return table;
}

void CheckFits(int line, int width, int height) {
    if (width > LevelCells::kColumns || height > LevelCells::kRows) {
        throw LineError(line, "the cave is " + std::to_string(width) + " x " +
                                  std::to_string(height) + " cells; a level holds at most 40 x 22");
    }
}

// The number of whole cells in a map row; blanks after the cave's width do
// not count.
std::size_t RowCells(std::string_view row, const MapCodes& codes) {
    return row.size() / codes.length;
}

void ReadMap(const CaveSections& raw, const MapCodes& codes, bool sizeGiven, BdcffCave& cave) {
    const std::vector<SourceLine>& rows = raw.MapRows;
    if (!sizeGiven) {
        // Without a Size the map is the cave.
        cave.Height = static_cast<int>(rows.size());
        cave.Width = rows.empty() ? 0 : static_cast<int>(RowCells(rows.front().Text, codes));
        if (cave.Width == 0 || cave.Height == 0) {
            throw LineError(raw.MapLine, "the map is empty");
        }
        CheckFits(raw.MapLine, cave.Width, cave.Height);
        cave.VisibleRight = cave.Width - 1;
        cave.VisibleBottom = cave.Height - 1;
    }
    if (static_cast<int>(rows.size()) != cave.Height) {
        const int line = static_cast<int>(rows.size()) < cave.Height
                             ? raw.MapEnd
                             : rows[std::size_t(cave.Height)].Number;
        throw LineError(line, "the map has " + std::to_string(rows.size()) + " rows; the cave is " +
                                  std::to_string(cave.Height) + " rows high");
    }
    const std::size_t width = std::size_t(cave.Width) * codes.length;
    cave.Map.reserve(std::size_t(cave.Width) * std::size_t(cave.Height));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string_view row = rows[r].Text;
        // As the format's players read a map: a long row is cut, a short one
        // padded with the border.
        const bool tooLong = row.size() > width && !Trim(row.substr(width)).empty();
        if (row.size() < width || tooLong) {
            cave.Notes.push_back(
                "Line " + std::to_string(rows[r].Number) + ": map row " + std::to_string(r) +
                " has " + std::to_string(RowCells(row, codes)) + " cells; the cave is " +
                std::to_string(cave.Width) + " wide: the row is " +
                (tooLong ? std::string("cut.")
                         : "padded with its initial border, " +
                               std::string(BdcffElementAt(cave.Border).Name) + "."));
        }
        for (std::size_t i = 0; i < width; i += codes.length) {
            if (i + codes.length > row.size()) {
                cave.Map.push_back(cave.Border);
                continue;
            }
            const std::string_view code = row.substr(i, codes.length);
            const std::optional<BdcffElementId> element = codes.Find(code);
            if (!element) {
                throw LineError(rows[r].Number,
                                "map code " + Quoted(code) + " stands for no element");
            }
            cave.Map.push_back(*element);
        }
    }
}

// What the game's attributes set, read once: every cave starts from it.
struct GameDefaults {
    BdcffCave cave;
    CaveSettings settings;
    // The first fault among them, which every cave then has.
    std::optional<std::string> problem;
};

GameDefaults ReadGameDefaults(const FileSections& file) {
    GameDefaults defaults;
    try {
        for (const SourceLine& line : file.GameAttributes) {
            ApplyAttribute(line, false, defaults.cave, defaults.settings);
        }
    } catch (const KorvexError& error) {
        defaults.problem = error.what();
    }
    return defaults;
}

// `cave` starts as the game's defaults made it.
void ReadCave(const CaveSections& raw, const GameDefaults& game, const MapCodes& codes,
              bool oldVersion, BdcffCave& cave) {
    if (game.problem) {
        throw KorvexError(*game.problem);
    }
    CaveSettings settings = game.settings;
    const std::optional<Size> gameSize = settings.size;
    settings.size.reset();
    for (const SourceLine& line : raw.Attributes) {
        ApplyAttribute(line, true, cave, settings);
    }
    if (!settings.size) {
        settings.size = gameSize;
    }

    const bool sizeGiven = settings.size || !raw.HasMap;
    const Size size = settings.size       ? *settings.size
                      : cave.Intermission ? settings.intermissionSize
                                          : settings.caveSize;
    cave.Width = size.width;
    cave.Height = size.height;
    const std::array<int, 4> visible =
        size.visible.value_or(std::array<int, 4>{0, 0, size.width - 1, size.height - 1});
    cave.VisibleLeft = visible[0];
    cave.VisibleTop = visible[1];
    cave.VisibleRight = visible[2];
    cave.VisibleBottom = visible[3];
    if (sizeGiven) {
        CheckFits(size.line > 0 ? size.line : raw.Line, cave.Width, cave.Height);
    }
    // The first files wrote an intermission as the first game kept it: a
    // whole cave drawn with the cave's generator, of which the player sees
    // the top left 20 x 12 inside a border.
    const bool oldIntermission = oldVersion && cave.Intermission && !raw.HasMap;
    if (oldIntermission) {
        cave.Width = LevelCells::kColumns;
        cave.Height = LevelCells::kRows;
        cave.VisibleLeft = 0;
        cave.VisibleTop = 0;
        cave.VisibleRight = 19;
        cave.VisibleBottom = 11;
    }

    if (raw.HasMap) {
        ReadMap(raw, codes, sizeGiven, cave);
    }

    std::array<bool, kBdcffDifficultyLevels> levels{true, true, true, true, true};
    for (const SourceLine& line : raw.Objects) {
        const std::optional<std::string> tag = TagOf(line.Text);
        if (tag && IsLevelTag(*tag)) {
            levels = *tag == "/level"
                         ? std::array<bool, kBdcffDifficultyLevels>{true, true, true, true, true}
                         : LevelsOf(line, *tag);
            continue;
        }
        BdcffObject object = ReadObject(line, cave);
        object.OnLevel = levels;
        cave.Objects.push_back(object);
    }
    if (oldIntermission) {
        for (const std::array<int, 4>& box :
             {std::array<int, 4>{0, 11, 39, 21}, std::array<int, 4>{19, 0, 39, 21}}) {
            BdcffObject cover;
            cover.What = BdcffObject::Kind::FillRect;
            cover.Line = raw.Line;
            cover.X1 = box[0];
            cover.Y1 = box[1];
            cover.X2 = box[2];
            cover.Y2 = box[3];
            cover.Element = cave.Border;
            cover.Fill = cave.Border;
            cave.Objects.push_back(cover);
        }
    }
    cave.Recordings = raw.Recordings;
}

}  // namespace

bool IsBdcffFileName(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return EqualsIgnoringCase(extension, ".bd") || EqualsIgnoringCase(extension, ".bdcff");
}

std::optional<BdcffCaveset> ReadBdcff(std::string_view text, const BdcffProgress& goOn) {
    // Splitting the lines is the first half of the work, reading the caves
    // the second.
    const auto half = [&goOn](double base) -> BdcffProgress {
        if (!goOn) {
            return {};
        }
        return [&goOn, base](double done) { return goOn(base + done / 2); };
    };
    const std::optional<FileSections> split = SplitSections(text, half(0));
    if (!split) {
        return std::nullopt;
    }
    const FileSections& file = *split;
    const BdcffProgress cavesRead = half(0.5);
    BdcffCaveset caveset;
    for (const SourceLine& line : file.FormatAttributes) {
        const auto attribute = Attribute(line.Text);
        if (attribute && EqualsIgnoringCase(attribute->first, "Version")) {
            caveset.Version = std::string(attribute->second);
        }
    }
    for (const SourceLine& line : file.GameAttributes) {
        const auto attribute = Attribute(line.Text);
        if (attribute && EqualsIgnoringCase(attribute->first, "Name")) {
            caveset.Name = DecodeText(attribute->second);
        } else if (attribute && EqualsIgnoringCase(attribute->first, "Author")) {
            caveset.Author = DecodeText(attribute->second);
        }
    }
    const MapCodes codes = ReadMapCodes(file.MapCodes);
    // Files without a version are read as the first version of the format.
    const bool oldVersion = caveset.Version.empty() || caveset.Version == "0.32";
    const GameDefaults game = ReadGameDefaults(file);
    caveset.Caves.reserve(file.Caves.size());
    for (const CaveSections& raw : file.Caves) {
        if (cavesRead && !cavesRead(static_cast<double>(raw.Line) / file.Lines)) {
            return std::nullopt;
        }
        BdcffCave cave = game.cave;
        cave.Line = raw.Line;
        // The name first, so that a cave that cannot be read is still known
        // by it.
        for (const SourceLine& line : raw.Attributes) {
            const auto attribute = Attribute(line.Text);
            if (attribute && EqualsIgnoringCase(attribute->first, "Name")) {
                cave.Name = DecodeText(attribute->second);
            }
        }
        try {
            ReadCave(raw, game, codes, oldVersion, cave);
        } catch (const KorvexError& error) {
            cave.Problem = error.what();
            cave.Map.clear();
            cave.Objects.clear();
            cave.Notes.clear();
        }
        caveset.Caves.push_back(std::move(cave));
    }
    if (cavesRead && !cavesRead(1)) {
        return std::nullopt;
    }
    return caveset;
}

BdcffCaveset ReadBdcff(std::string_view text) {
    return *ReadBdcff(text, BdcffProgress());
}

std::optional<BdcffCaveset> ReadBdcffFile(const std::filesystem::path& path,
                                          const BdcffProgress& goOn) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path, kCavesetLimit);
    return ReadBdcff(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     goOn);
}

BdcffCaveset ReadBdcffFile(const std::filesystem::path& path) {
    return *ReadBdcffFile(path, BdcffProgress());
}

}  // namespace korvex

// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/BdcffObjectReader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/FileAccess.h"

namespace korvex::bdcff {

namespace {

// How far off the cave, in cave sizes, a raster may start.
constexpr int kRasterReach = 4;

// The numbers and elements of one object, taken in order.
class ObjectWords {
public:
    ObjectWords(int line, std::string_view object, std::string_view usage,
                std::vector<std::string_view> words, std::size_t needed)
        : line_(line), words_(std::move(words)) {
        if (words_.size() < needed) {
            throw LineError(line, std::string(object) + " needs " + std::string(usage));
        }
    }
    bool More() const { return next_ < words_.size(); }
    std::string_view Peek() const { return words_[next_]; }
    std::size_t Left() const { return words_.size() - next_; }
    int Int(std::string_view what, int min, int max) {
        return Number(line_, words_[next_++], what, min, max);
    }
    BdcffElementId Element() { return bdcff::Element(line_, words_[next_++]); }
    std::string_view Word() { return words_[next_++]; }

private:
    int line_;
    std::vector<std::string_view> words_;
    std::size_t next_ = 0;
};

void ReadCorners(ObjectWords& words, const BdcffCave& cave, BdcffObject& object) {
    object.X1 = words.Int("x", 0, cave.Width - 1);
    object.Y1 = words.Int("y", 0, cave.Height - 1);
    object.X2 = words.Int("x", 0, cave.Width - 1);
    object.Y2 = words.Int("y", 0, cave.Height - 1);
}

}  // namespace

BdcffObject ReadObject(const SourceLine& source, const BdcffCave& cave) {
    const int line = source.Number;
    const auto attribute = Attribute(source.Text);
    if (!attribute) {
        throw LineError(line, Quoted(source.Text) + " is not an object");
    }
    const std::string_view name = attribute->first;
    const std::vector<std::string_view> all = Words(attribute->second);
    const std::string kind = Lower(name);
    BdcffObject object;
    object.Line = line;
    const int w = cave.Width;
    const int h = cave.Height;
    if (kind == "point") {
        ObjectWords words(line, name, "x, y and an element", all, 3);
        object.What = BdcffObject::Kind::Point;
        object.X1 = words.Int("x", 0, w - 1);
        object.Y1 = words.Int("y", 0, h - 1);
        object.Element = words.Element();
    } else if (kind == "line" || kind == "rectangle" || kind == "fillrect") {
        ObjectWords words(line, name, "two corners and an element", all, 5);
        object.What = kind == "line"        ? BdcffObject::Kind::Line
                      : kind == "rectangle" ? BdcffObject::Kind::Rectangle
                                            : BdcffObject::Kind::FillRect;
        ReadCorners(words, cave, object);
        object.Element = words.Element();
        object.Fill = kind == "fillrect" && words.More() ? words.Element() : object.Element;
    } else if (kind == "raster") {
        ObjectWords words(line, name,
                          "x, y, the count across and down, the distance across "
                          "and down, and an element",
                          all, 7);
        object.What = BdcffObject::Kind::Raster;
        // A raster may start off the cave to keep its spacing, and a count
        // below 1 runs it up or to the left; its cells off the cave are not
        // drawn, but some must lie on it.
        object.X1 = words.Int("x", -kRasterReach * w, kRasterReach * w);
        object.Y1 = words.Int("y", -kRasterReach * h, kRasterReach * h);
        const int across = words.Int("count across", -kRasterReach * w, kRasterReach * w);
        const int down = words.Int("count down", -kRasterReach * h, kRasterReach * h);
        object.Dx = words.Int("distance across", -w, w);
        object.Dy = words.Int("distance down", -h, h);
        object.Element = words.Element();
        object.X2 = object.X1 + (across - 1) * object.Dx;
        object.Y2 = object.Y1 + (down - 1) * object.Dy;
        const BdcffObject::Corners box = object.Box();
        if (box.right < 0 || box.left >= w || box.bottom < 0 || box.top >= h) {
            throw LineError(line, "the raster from " + std::to_string(object.X1) + ", " +
                                      std::to_string(object.Y1) + " to " +
                                      std::to_string(object.X2) + ", " + std::to_string(object.Y2) +
                                      " lies outside the " + std::to_string(w) + " x " +
                                      std::to_string(h) + " cave");
        }
    } else if (kind == "add" || kind == "join" || kind == "addbackward") {
        ObjectWords words(line, name, "the distance across and down and two elements", all, 4);
        object.What = BdcffObject::Kind::Add;
        object.Dx = words.Int("distance across", -(w - 1), w - 1);
        object.Dy = words.Int("distance down", -(h - 1), h - 1);
        object.Search = words.Element();
        object.Element = words.Element();
        object.Backwards = kind == "addbackward";
    } else if (kind == "copypaste") {
        ObjectWords words(line, name, "two corners and where the copy goes", all, 6);
        object.What = BdcffObject::Kind::CopyPaste;
        ReadCorners(words, cave, object);
        object.Dx = words.Int("x", 0, w - 1);
        object.Dy = words.Int("y", 0, h - 1);
        for (bool* flag : {&object.Mirror, &object.Flip}) {
            if (!words.More()) {
                break;
            }
            const std::string_view word = words.Word();
            const std::string_view yes = flag == &object.Mirror ? "mirror" : "flip";
            if (!EqualsIgnoringCase(word, yes) &&
                !EqualsIgnoringCase(word, "no" + std::string(yes))) {
                throw LineError(line, Quoted(word) + " is neither " + std::string(yes) + " nor no" +
                                          std::string(yes));
            }
            *flag = EqualsIgnoringCase(word, yes);
        }
    } else if (kind == "randomfill" || kind == "randomfillc64") {
        ObjectWords words(line, name, "two corners, five seeds and an element", all, 10);
        object.What = BdcffObject::Kind::RandomFill;
        ReadCorners(words, cave, object);
        BdcffRandomFill& fill = object.Random;
        for (int& seed : fill.Seeds) {
            seed = words.Int("seed", -1, 65535);
        }
        fill.Initial = words.Element();
        for (std::size_t i = 0; i < fill.Elements.size() && words.Left() >= 2; ++i) {
            fill.Elements[i] = words.Element();
            fill.Probabilities[i] = words.Int("probability", 0, 255);
        }
        if (words.More()) {
            fill.ReplaceOnly = words.Element();
        }
        fill.C64 = kind == "randomfillc64";
    } else {
        throw LineError(line, "unknown object " + Quoted(name));
    }
    return object;
}

std::array<bool, kBdcffDifficultyLevels> LevelsOf(const SourceLine& source,
                                                  const std::string& tag) {
    std::array<bool, kBdcffDifficultyLevels> levels{};
    std::string list = tag.substr(tag.find('=') + 1);
    std::replace(list.begin(), list.end(), ',', ' ');
    const std::vector<std::string_view> words = Words(list);
    if (words.empty()) {
        throw LineError(source.Number, "the [Level] block names no difficulty level");
    }
    for (const std::string_view word : words) {
        levels[std::size_t(Number(source.Number, word, "difficulty level", 1, 5) - 1)] = true;
    }
    return levels;
}

}  // namespace korvex::bdcff

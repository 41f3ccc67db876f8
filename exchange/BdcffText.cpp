// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/BdcffText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "model/FileAccess.h"
#include "model/TextEncoding.h"

namespace korvex::bdcff {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

KorvexError LineError(int line, const std::string& text) {
    return KorvexError("Line " + std::to_string(line) + ": " + text);
}

std::string Shown(std::string_view text) {
    return PrintableText(text, 40);
}

std::string Quoted(std::string_view text) {
    return "'" + Shown(text) + "'";
}

std::optional<std::string> TagOf(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || (line.front() != '[' && line.front() != '<')) {
        return std::nullopt;
    }
    const char close = line.front() == '[' ? ']' : '>';
    const std::size_t end = line.find(close);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view after = Trim(line.substr(end + 1));
    if (!after.empty() && after.front() != ';') {
        return std::nullopt;
    }
    const std::string name = Lower(Trim(line.substr(1, end - 1)));
    // Angle brackets mark only the difficulty level blocks of objects.
    if (line.front() == '<' && name.rfind("level", 0) != 0 && name.rfind("/level", 0) != 0) {
        return std::nullopt;
    }
    return name;
}

bool IsLevelTag(const std::string& tag) {
    return tag.rfind("level=", 0) == 0 || tag == "/level";
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        if (i >= text.size() || text[i] == ';') {
            break;
        }
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::optional<std::pair<std::string_view, std::string_view>> Attribute(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return std::make_pair(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
}

int Number(int line, std::string_view word, std::string_view what, int min, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error == std::errc::result_out_of_range) {
        throw LineError(line, std::string(what) + " " + Shown(word) + " is out of range (" +
                                  std::to_string(min) + ".." + std::to_string(max) + ")");
    }
    if (error != std::errc() || end != word.data() + word.size()) {
        throw LineError(line, Quoted(word) + " is not a number (" + std::string(what) + ")");
    }
    if (value < min || value > max) {
        throw LineError(line, std::string(what) + " " + std::to_string(value) +
                                  " is out of range (" + std::to_string(min) + ".." +
                                  std::to_string(max) + ")");
    }
    return value;
}

BdcffElementId Element(int line, std::string_view word) {
    const std::optional<BdcffElementId> element = FindBdcffElement(word);
    if (!element) {
        throw LineError(line, "unknown element " + Quoted(word));
    }
    return *element;
}

bool Boolean(int line, std::string_view word) {
    for (const char* yes : {"true", "yes", "1"}) {
        if (EqualsIgnoringCase(word, yes)) {
            return true;
        }
    }
    for (const char* no : {"false", "no", "0"}) {
        if (EqualsIgnoringCase(word, no)) {
            return false;
        }
    }
    throw LineError(line, Quoted(word) + " is neither true nor false");
}

std::array<int, kBdcffDifficultyLevels> LevelNumbers(int line, std::string_view name,
                                                     const std::vector<std::string_view>& words,
                                                     int min, int max) {
    if (words.empty()) {
        throw LineError(line, std::string(name) + " needs a value");
    }
    std::array<int, kBdcffDifficultyLevels> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = Number(line, words[std::min(i, words.size() - 1)], name, min, max);
    }
    return values;
}

}  // namespace korvex::bdcff

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/IniFile.h"

#include <limits>
#include <system_error>

#include "model/FileAccess.h"
#include "model/KorvexError.h"
#include "model/TextEncoding.h"
#include "model/TextLines.h"

namespace korvex {

namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
}

std::string_view Strip(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlankOrControl(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

constexpr std::string_view kLineBreaks("\r\n\0", 3);

bool HasLineBreak(std::string_view text) {
    return text.find_first_of(kLineBreaks) != std::string_view::npos;
}

// The text before its first line break, to name it in a message.
std::string FirstLine(std::string_view text) {
    return std::string(text.substr(0, text.find_first_of(kLineBreaks)));
}

}  // namespace

IniFile IniFile::Load(const std::filesystem::path& path, const FileSizeLimit& limit) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || std::filesystem::is_directory(path, ec)) {
        return IniFile();
    }
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path, limit);
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    Section* current = nullptr;
    for (const std::string_view rawLine : SplitLines(text)) {
        const std::string_view line = Strip(rawLine);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            ini.sections_.push_back({std::string(Strip(line.substr(1, line.size() - 2))), {}});
            current = &ini.sections_.back();
            continue;
        }
        const std::size_t equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos) {
            continue;
        }
        current->entries.push_back({std::string(Strip(line.substr(0, equals))),
                                    std::string(Strip(line.substr(equals + 1)))});
    }
    return ini;
}

std::size_t IniFile::SectionIndex(std::string_view name) const {
    std::size_t index = 0;
    while (index < sections_.size() && !EqualsIgnoringCase(sections_[index].name, name)) {
        ++index;
    }
    return index;
}

IniFile::Section& IniFile::SectionForWriting(std::string_view name) {
    const std::size_t index = SectionIndex(name);
    if (index < sections_.size()) {
        return sections_[index];
    }
    sections_.push_back({std::string(name), {}});
    return sections_.back();
}

IniFile::SectionReader IniFile::ReadSection(std::string_view name) const {
    const std::size_t index = SectionIndex(name);
    return SectionReader(index < sections_.size() ? &sections_[index].entries : nullptr);
}

const std::string* IniFile::SectionReader::Find(std::string_view key) const {
    if (entries_ != nullptr) {
        for (const Entry& entry : *entries_) {
            if (EqualsIgnoringCase(entry.key, key)) {
                return &entry.value;
            }
        }
    }
    return nullptr;
}

std::optional<std::string> IniFile::SectionReader::Value(std::string_view key) const {
    const std::string* value = Find(key);
    return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
}

std::int32_t IniFile::SectionReader::ReadInteger(std::string_view key,
                                                 std::int32_t defaultValue) const {
    const std::string* text = Find(key);
    if (text == nullptr) {
        return defaultValue;
    }
    return ParseInteger(*text).value_or(defaultValue);
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    return ReadSection(section).Value(key);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& defaultValue) const {
    return Value(section, key).value_or(defaultValue);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const {
    return ReadSection(section).ReadInteger(key, defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::HoldsAsItIs(std::string_view value) {
    return !HasLineBreak(value) && Strip(value) == value;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) {
        throw KorvexError("The INI entry " + FirstLine(key) + " in [" + FirstLine(section) +
                          "] cannot be written: it holds a line break or NUL character");
    }
    Section& target = SectionForWriting(section);
    for (Entry& entry : target.entries) {
        if (EqualsIgnoringCase(entry.key, key)) {
            entry.value = value;
            return;
        }
    }
    target.entries.push_back({std::string(key), std::string(value)});
}

void IniFile::RemoveKey(std::string_view section, std::string_view key) {
    if (const std::size_t index = SectionIndex(section); index < sections_.size()) {
        std::erase_if(sections_[index].entries,
                      [key](const Entry& entry) { return EqualsIgnoringCase(entry.key, key); });
    }
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::string IniFile::Text() const {
    std::string text;
    for (const Section& section : sections_) {
        text += "[" + section.name + "]\r\n";
        for (const Entry& entry : section.entries) {
            text += entry.key + "=" + entry.value + "\r\n";
        }
        text += "\r\n";
    }
    return text;
}

void IniFile::Save(const std::filesystem::path& path) const {
    const std::string text = Text();
    ReplaceFileContents(path, std::string_view(text));
}

std::optional<std::int32_t> IniFile::ParseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return std::nullopt;
    }

    // Hexadecimal text names a 32-bit pattern ($FFFFFFFF is -1), decimal text
    // a signed value; either way more than 32 bits is not a number here.
    const std::uint64_t limit =
        base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = base == 16 ? HexDigitValue(c) : ((c >= '0' && c <= '9') ? c - '0' : -1);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (value > limit) {
            return std::nullopt;
        }
    }
    const auto bits = static_cast<std::uint32_t>(value);
    const auto result = static_cast<std::int32_t>(bits);
    if (negative) {
        return static_cast<std::int32_t>(0u - bits);
    }
    return result;
}

}  // namespace korvex

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/FileAccess.h"

namespace korvex {

// An INI text file held in memory, read and written with the rules the
// editor's settings and game data descriptions share:
// - lines are stripped of leading and trailing blanks and control characters;
//   empty lines, lines starting with ';' and lines before the first section
//   are ignored;
// - "[name]" starts a section; in a section a line is split at its first '=',
//   key and value stripped of blanks; lines without '=' are dropped;
// - section and key names compare without regard to letter case; the first
//   section or key of a name is the one read and written;
// - integers are decimal, or hexadecimal after '$' or "0x"/"0X", signed
//   32-bit; anything else (or a missing key) gives the caller's default;
// - writing replaces a value where it stands, or appends the key to its
//   section, creating the section at the end of the file; a section name,
//   key or value holding CR, LF or NUL is refused (KorvexError), since its
//   line break would make lines of its own in the file;
// - saving writes "[name]", its "key=value" lines and an empty line per
//   section, every line ending in CR LF, unknown keys and sections included.
class IniFile {
public:
    IniFile() = default;

    // A file that does not exist, or a folder in its place, reads as empty. A
    // file that exists but cannot be read throws "Cannot open file <path>",
    // so that a later save cannot wipe what the file held; so does a file
    // larger than `limit`. A UTF-8 byte order mark at the start is skipped.
    static IniFile Load(const std::filesystem::path& path, const FileSizeLimit& limit);
    static IniFile Parse(std::string_view text);

private:
    struct Entry {
        std::string key;
        std::string value;
    };

public:
    // One section, found once for reading many of its keys (a description
    // reads hundreds of keys from a few dozen sections). Reads as empty when
    // the file has no section of that name; valid while its IniFile lives
    // unchanged.
    class SectionReader {
    public:
        std::optional<std::string> Value(std::string_view key) const;
        std::int32_t ReadInteger(std::string_view key, std::int32_t defaultValue) const;

    private:
        friend class IniFile;
        explicit SectionReader(const std::vector<Entry>* entries) : entries_(entries) {}
        const std::string* Find(std::string_view key) const;

        const std::vector<Entry>* entries_;
    };
    SectionReader ReadSection(std::string_view name) const;

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& defaultValue) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t defaultValue) const;
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Whether `value` is written and read back as it is: no CR, LF or NUL,
    // and no blank or control character at either end (reading strips them).
    static bool HoldsAsItIs(std::string_view value);

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    // Removes the key where it stands; a missing key or section is no error.
    void RemoveKey(std::string_view section, std::string_view key);

    // The file as it is saved.
    std::string Text() const;
    // Throws "Cannot create file <path>" when the file cannot be written; the
    // previous file is then left as it was.
    void Save(const std::filesystem::path& path) const;

    // The integer rules above, on their own: nullopt for text that is not an
    // integer or does not fit 32 bits.
    static std::optional<std::int32_t> ParseInteger(std::string_view text);

private:
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    // The index of the first section of that name; sections_.size() if none.
    std::size_t SectionIndex(std::string_view name) const;
    Section& SectionForWriting(std::string_view name);

    std::vector<Section> sections_;
};

}  // namespace korvex

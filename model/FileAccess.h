#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// Whole-file reading and writing, and name lookup that ignores letter case so
// that an installation made for a case-insensitive system works unchanged.

// Reads the whole file. Throws "Cannot open file <path>" when it cannot be read.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);

// Replaces the file with the given bytes without ever leaving a partial file
// behind: the bytes go to a temporary file in the same folder, which is
// flushed to disk and then renamed over the original in one step. A symbolic
// link is followed, so the link stays and its target is replaced. The file's
// permission bits are kept. On any failure the original is left as it was, the
// temporary file is removed, and "Cannot create file <path>" is thrown.
void ReplaceFileContents(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// True when the two names are equal apart from ASCII letter case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The path of `name` inside `folder`, matched without regard to letter case,
// component by component when `name` holds '/'. An exact match wins; when
// nothing matches, the path is `folder / name` as written (so that a file that
// is about to be created gets the spelling the program asked for).
std::filesystem::path FindIgnoringCase(const std::filesystem::path& folder, std::string_view name);

}  // namespace korvex

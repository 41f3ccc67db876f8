// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// Whole-file reading and writing, and name lookup that ignores letter case so
// that an installation made for a case-insensitive system works unchanged.

// The largest file of one kind that is read whole: far beyond what such a
// file can be, so that a device or a wrong file is refused before it fills
// the memory.
struct FileSizeLimit {
    std::string_view Kind;  // "ROM image", ...
    std::size_t Bytes;
};

inline constexpr std::size_t kMiB = 1024 * 1024;
inline constexpr FileSizeLimit kRomImageLimit{"ROM image", 64 * kMiB};
inline constexpr FileSizeLimit kPatchLimit{"IPS patch", 64 * kMiB};
inline constexpr FileSizeLimit kDescriptionLimit{"game data description", 4 * kMiB};
inline constexpr FileSizeLimit kSettingsLimit{"settings file", 1 * kMiB};
inline constexpr FileSizeLimit kCatalogueLimit{"catalogue", 1 * kMiB};
// The largest of them all: what a save in place reads of the old file.
inline constexpr FileSizeLimit kLargestFileLimit{"file", 64 * kMiB};

// Reads the whole file. Only a regular file is read: anything else (a pipe,
// a device, a folder) is refused with "Cannot open file <path>: not a
// regular file", and opening never waits for a pipe's writer. A file that
// cannot be read throws "Cannot open file <path>" with the system's reason on
// a second line. A file larger than the limit is refused with a message
// naming the file and the limit, before it is read. The buffer is the file's
// size: a file that keeps its size costs no more memory than that.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path,
                                        const FileSizeLimit& limit);

// Throws as ReadWholeFile does when `path` names no regular file: for a file
// that must exist where a reader would take a missing one as empty.
void RequireRegularFile(const std::filesystem::path& path);

// Reads at most `count` bytes from the start of the file, for kinds whose
// readers use no more (a palette, a level file): whatever follows is never
// read. Throws as ReadWholeFile does.
std::vector<std::uint8_t> ReadFileStart(const std::filesystem::path& path, std::size_t count);

// The one way every file is written. The old file is never left broken:
// - a file that does not exist yet (or the missing target of a symbolic
//   link, which then stays a link) is written to a temporary file beside it,
//   flushed, and renamed into place;
// - an existing regular file the user may not write is refused, unchanged;
// - an existing regular file is replaced the same way (temporary file and
//   rename), keeping its permission bits, owner and group; a symbolic link
//   is followed, so the link stays and its target is replaced;
// - where a rename cannot keep the file as it is (a file with several hard
//   links, an owner or group the new file could not get) or no temporary
//   file can be made beside it because the user may not write the folder,
//   the file is overwritten in place, after its old bytes have been read
//   (up to kLargestFileLimit: a larger file is refused); should that write
//   fail part-way, the old bytes are written back;
// - an existing file that is not a regular file (a device, a pipe) is
//   written to as it is, never replaced.
// The temporary file's name is short whatever the target's, so every name
// the file system takes is saved the same way. Any failure throws "Cannot
// create file <path>" with the system's reason on a second line, and leaves
// no temporary file behind.
void ReplaceFileContents(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

inline void ReplaceFileContents(const std::filesystem::path& path, std::string_view text) {
    ReplaceFileContents(path,
                        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// True when the two names are equal apart from ASCII letter case. Inline:
// reading a description compares names hundreds of times.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i];
        const char y = b[i];
        if (x != y && ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z')) {
            return false;
        }
    }
    return true;
}

// The path of `name` inside `folder`, matched without regard to letter case,
// component by component when `name` holds '/'. An exact match wins; when
// nothing matches, the path is `folder / name` as written (so that a file that
// is about to be created gets the spelling the program asked for).
std::filesystem::path FindIgnoringCase(const std::filesystem::path& folder, std::string_view name);

// The folder of the running program's executable, as the system tells it
// (/proc/self/exe); nothing where it does not.
std::optional<std::filesystem::path> RunningProgramFolder();

}  // namespace korvex

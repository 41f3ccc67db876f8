// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace korvex {

class IniFile;
class ProgramFiles;

// The user's settings. The initial values are those in force before any
// settings file has been read; reading gives a missing key its own default
// (see ReadSettings), which differs for several fields.
struct SettingsRecord {
    std::int32_t PaletteFile = 0;
    std::filesystem::path PaletteFilePath;
    std::int32_t DataFile = 0;
    std::filesystem::path DataFilePath;
    std::int32_t GridlineColour = 0;
    bool EnableGridlines = false;
    std::int32_t TimeFrameAnimation = 0;
    bool EnableAni = false;
    std::string LastROMLoaded;
    // The editor's own additions: the images opened last, newest first
    // (section RecentROMs, keys File1 .. File8), and the command Test in
    // Emulator starts (Options/EmulatorCommand, set in the Options dialog).
    std::vector<std::string> RecentROMs;
    std::string EmulatorCommand;
    // The releases' UneditedCrc32, learned when an unedited image of one was
    // opened, by release name (section Releases, "USA=62DFC064"): they
    // identify the release's edited images.
    std::map<std::string, std::uint32_t> ReleaseFingerprints;
    // The main window as it was left (section MainWindow): the level view's
    // zoom, 1..4, and the window's size, 0 x 0 until one was stored.
    std::int32_t ViewZoom = 2;
    std::int32_t WindowWidth = 0;
    std::int32_t WindowHeight = 0;
    bool WindowMaximized = false;

    bool operator==(const SettingsRecord&) const = default;
};

// The path of the file named by line `index` of a catalogue. Throws "Cannot
// open file" for a catalogue that cannot be read and "List index out of
// bounds" for a line it lacks.
std::filesystem::path PaletteFilePathFor(const ProgramFiles& files, long long index);
std::filesystem::path DataFilePathFor(const ProgramFiles& files, long long index);

// The seven fields options.ini stores, each with its default when missing;
// the two paths are left empty (they need the catalogues).
SettingsRecord ReadStoredSettings(const ProgramFiles& files);
// The same, from an options.ini already read.
SettingsRecord ReadStoredSettings(const IniFile& ini);

inline constexpr std::size_t kRecentRomCount = 8;

// `path` first in the recent list, no other entry naming it, at most
// kRecentRomCount entries. A name options.ini cannot hold as it is (see
// IniFile::HoldsAsItIs) is not added.
void AddRecentRom(SettingsRecord& settings, const std::string& path);

// Fills `settings` from options.ini and the two catalogues, field by field in
// a fixed order. A catalogue that cannot be read or lacks the selected line
// stops the reading with the error; the fields not yet read keep their values.
void ReadSettings(const ProgramFiles& files, SettingsRecord& settings);

// Writes the seven stored fields into options.ini, keeping everything else
// the file holds. A file name the file cannot hold as it is (a line break in
// it, say) is left out: the file keeps the LastROMLoaded it had. Throws
// "Cannot create file <path>" when it cannot be written.
void WriteSettings(const ProgramFiles& files, const SettingsRecord& settings);
// The same, into an options.ini held in memory.
void WriteSettings(IniFile& ini, const SettingsRecord& settings);

// The settings of a first run before its two choices are made: white
// gridlines on, frames of 100 ms, the animation off, no ROM image remembered.
// With the choices' indices and paths filled in, it is exactly what a later
// start reads back from the file WriteFirstRunSettings writes.
SettingsRecord FirstRunSettings();
// Writes the first options.ini: DataFile, PaletteFile, GridlineColour,
// EnableGridlines and TimeFrameAnimation in the section Options, in this
// order and nothing else. Throws "Cannot create file <path>" as
// WriteSettings does.
void WriteFirstRunSettings(const ProgramFiles& files, const SettingsRecord& settings);

}  // namespace korvex

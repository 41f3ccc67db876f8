// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>

#include "model/Catalogue.h"
#include "model/IniFile.h"
#include "model/ProgramFiles.h"
#include "model/RomIdentity.h"

namespace korvex {

namespace {
constexpr const char* kOptions = "Options";
constexpr const char* kGeneral = "General";
constexpr const char* kRecentRoms = "RecentROMs";
constexpr const char* kMainWindow = "MainWindow";
constexpr const char* kReleases = "Releases";
constexpr RomRelease kLearnedReleases[] = {RomRelease::Japan, RomRelease::USA, RomRelease::Europe};

// A file read from the list goes after those read before it, once.
void AddRecentRomLast(SettingsRecord& settings, const std::string& path) {
    std::vector<std::string>& recent = settings.RecentROMs;
    if (recent.size() < kRecentRomCount &&
        std::find(recent.begin(), recent.end(), path) == recent.end()) {
        recent.push_back(path);
    }
}
}  // namespace

std::filesystem::path PaletteFilePathFor(const ProgramFiles& files, long long index) {
    return files.PaletteFile(Catalogue::Load(files.PaletteCatalogue()).Entry(index).FileName);
}

std::filesystem::path DataFilePathFor(const ProgramFiles& files, long long index) {
    return files.DataFile(Catalogue::Load(files.DataCatalogue()).Entry(index).FileName);
}

SettingsRecord ReadStoredSettings(const ProgramFiles& files) {
    return ReadStoredSettings(IniFile::Load(files.OptionsFile(), kSettingsLimit));
}

SettingsRecord ReadStoredSettings(const IniFile& ini) {
    SettingsRecord stored;
    stored.PaletteFile = ini.ReadInteger(kOptions, "PaletteFile", 0);
    stored.TimeFrameAnimation = ini.ReadInteger(kOptions, "TimeFrameAnimation", 100);
    stored.DataFile = ini.ReadInteger(kOptions, "DataFile", 0);
    stored.EnableAni = ini.ReadBool(kOptions, "EnableAni", false);
    stored.GridlineColour = ini.ReadInteger(kOptions, "GridlineColour", 4);
    stored.EnableGridlines = ini.ReadBool(kOptions, "EnableGridlines", true);
    stored.LastROMLoaded = ini.ReadString(kGeneral, "LastROMLoaded", "");
    stored.EmulatorCommand = ini.ReadString(kOptions, "EmulatorCommand", "");
    stored.ViewZoom = std::clamp(ini.ReadInteger(kMainWindow, "Zoom", 2), 1, 4);
    stored.WindowWidth = std::max(0, ini.ReadInteger(kMainWindow, "Width", 0));
    stored.WindowHeight = std::max(0, ini.ReadInteger(kMainWindow, "Height", 0));
    stored.WindowMaximized = ini.ReadBool(kMainWindow, "Maximized", false);
    for (std::size_t i = 1; i <= kRecentRomCount; ++i) {
        const std::string file = ini.ReadString(kRecentRoms, "File" + std::to_string(i), "");
        // What AddRecentRom would not add, the file does not give either.
        if (!file.empty() && IniFile::HoldsAsItIs(file)) {
            AddRecentRomLast(stored, file);
        }
    }
    for (const RomRelease release : kLearnedReleases) {
        const std::string name(ReleaseName(release));
        const std::string text = ini.ReadString(kReleases, name, "");
        std::uint32_t crc = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), crc, 16);
        if (text.size() == 8 && error == std::errc() && end == text.data() + text.size()) {
            stored.ReleaseFingerprints[name] = crc;
        }
    }
    return stored;
}

void AddRecentRom(SettingsRecord& settings, const std::string& path) {
    if (!IniFile::HoldsAsItIs(path)) {
        return;
    }
    std::vector<std::string>& recent = settings.RecentROMs;
    std::erase(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > kRecentRomCount) {
        recent.resize(kRecentRomCount);
    }
}

void ReadSettings(const ProgramFiles& files, SettingsRecord& settings) {
    // Field by field in this order: a catalogue that fails stops the reading
    // there, and the fields after it keep their values.
    const SettingsRecord stored = ReadStoredSettings(files);
    // The editor's own additions first: a catalogue that fails must not
    // cost the user the list of recent images.
    settings.RecentROMs = stored.RecentROMs;
    settings.EmulatorCommand = stored.EmulatorCommand;
    settings.ReleaseFingerprints = stored.ReleaseFingerprints;
    settings.ViewZoom = stored.ViewZoom;
    settings.WindowWidth = stored.WindowWidth;
    settings.WindowHeight = stored.WindowHeight;
    settings.WindowMaximized = stored.WindowMaximized;
    settings.PaletteFile = stored.PaletteFile;
    settings.PaletteFilePath = PaletteFilePathFor(files, settings.PaletteFile);
    settings.TimeFrameAnimation = stored.TimeFrameAnimation;
    settings.DataFile = stored.DataFile;
    settings.DataFilePath = DataFilePathFor(files, settings.DataFile);
    settings.EnableAni = stored.EnableAni;
    settings.GridlineColour = stored.GridlineColour;
    settings.EnableGridlines = stored.EnableGridlines;
    settings.LastROMLoaded = stored.LastROMLoaded;
}

void WriteSettings(const ProgramFiles& files, const SettingsRecord& settings) {
    const std::filesystem::path path = files.WritableOptionsFile();
    IniFile ini = IniFile::Load(path, kSettingsLimit);
    WriteSettings(ini, settings);
    ini.Save(path);
}

void WriteSettings(IniFile& ini, const SettingsRecord& settings) {
    ini.WriteInteger(kOptions, "PaletteFile", settings.PaletteFile);
    ini.WriteInteger(kOptions, "DataFile", settings.DataFile);
    ini.WriteInteger(kOptions, "GridlineColour", settings.GridlineColour);
    ini.WriteInteger(kOptions, "TimeFrameAnimation", settings.TimeFrameAnimation);
    ini.WriteBool(kOptions, "EnableGridlines", settings.EnableGridlines);
    ini.WriteBool(kOptions, "EnableAni", settings.EnableAni);
    // A file name the file cannot hold as it is (a line break would start
    // lines of its own) is not remembered: the one stored before stays.
    if (IniFile::HoldsAsItIs(settings.LastROMLoaded)) {
        ini.WriteString(kGeneral, "LastROMLoaded", settings.LastROMLoaded);
    }
    // Only once there is one, as the Options dialog's OK writes back what
    // it read; a command the file cannot hold keeps the one stored.
    if ((!settings.EmulatorCommand.empty() || ini.Value(kOptions, "EmulatorCommand")) &&
        IniFile::HoldsAsItIs(settings.EmulatorCommand)) {
        ini.WriteString(kOptions, "EmulatorCommand", settings.EmulatorCommand);
    }
    for (const auto& [release, crc] : settings.ReleaseFingerprints) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(crc));
        ini.WriteString(kReleases, release, hex);
    }
    std::vector<std::string> recent;
    std::copy_if(settings.RecentROMs.begin(), settings.RecentROMs.end(), std::back_inserter(recent),
                 IniFile::HoldsAsItIs);
    // The recent list in a section of its own, only once there is one, so
    // that a file written before anything was opened holds just the above.
    if (!recent.empty() || ini.Value(kRecentRoms, "File1")) {
        for (std::size_t i = 1; i <= kRecentRomCount; ++i) {
            const std::string key = "File" + std::to_string(i);
            if (i <= recent.size()) {
                ini.WriteString(kRecentRoms, key, recent[i - 1]);
            } else {
                ini.RemoveKey(kRecentRoms, key);
            }
        }
    }
    // The window's size and zoom, once the window was closed with them.
    if (settings.WindowWidth > 0 || ini.Value(kMainWindow, "Width")) {
        ini.WriteInteger(kMainWindow, "Zoom", settings.ViewZoom);
        ini.WriteInteger(kMainWindow, "Width", settings.WindowWidth);
        ini.WriteInteger(kMainWindow, "Height", settings.WindowHeight);
        ini.WriteBool(kMainWindow, "Maximized", settings.WindowMaximized);
    }
}

SettingsRecord FirstRunSettings() {
    SettingsRecord settings;
    settings.GridlineColour = 4;  // White
    settings.EnableGridlines = true;
    settings.TimeFrameAnimation = 100;
    return settings;
}

void WriteFirstRunSettings(const ProgramFiles& files, const SettingsRecord& settings) {
    const std::filesystem::path path = files.WritableOptionsFile();
    // A first run has no options.ini, so this starts empty.
    IniFile ini = IniFile::Load(path, kSettingsLimit);
    ini.WriteInteger(kOptions, "DataFile", settings.DataFile);
    ini.WriteInteger(kOptions, "PaletteFile", settings.PaletteFile);
    ini.WriteInteger(kOptions, "GridlineColour", settings.GridlineColour);
    ini.WriteBool(kOptions, "EnableGridlines", settings.EnableGridlines);
    ini.WriteInteger(kOptions, "TimeFrameAnimation", settings.TimeFrameAnimation);
    ini.Save(path);
}

}  // namespace korvex

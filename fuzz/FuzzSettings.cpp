// SPDX-License-Identifier: GPL-3.0-or-later
// options.ini of any content read into the settings as every start reads it,
// written back into the same file and read again: the values read are in
// their ranges, and the file the settings were written into gives them back.
#include <algorithm>
#include <set>

#include "fuzz/FuzzInput.h"
#include "model/IniFile.h"
#include "model/Settings.h"

namespace {

// What a reader of the file may rely on, whatever the file says.
void CheckRanges(const korvex::SettingsRecord& settings) {
    const std::set<std::string> releases{"Japan", "USA", "Europe"};
    const std::vector<std::string>& recent = settings.RecentROMs;
    const bool repeats =
        std::set<std::string>(recent.begin(), recent.end()).size() != recent.size();
    const bool emptyName =
        std::any_of(recent.begin(), recent.end(), [](const auto& file) { return file.empty(); });
    const bool otherRelease =
        std::any_of(settings.ReleaseFingerprints.begin(), settings.ReleaseFingerprints.end(),
                    [&](const auto& entry) { return releases.count(entry.first) == 0; });
    if (settings.ViewZoom < 1 || settings.ViewZoom > 4 || settings.WindowWidth < 0 ||
        settings.WindowHeight < 0 || recent.size() > korvex::kRecentRomCount || repeats ||
        emptyName || otherRelease) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvex::IniFile ini = korvex::IniFile::Parse(korvex::fuzz::FuzzInput::Text({data, size}));
    const korvex::SettingsRecord stored = korvex::ReadStoredSettings(ini);
    CheckRanges(stored);
    korvex::WriteSettings(ini, stored);
    const korvex::SettingsRecord again =
        korvex::ReadStoredSettings(korvex::IniFile::Parse(ini.Text()));
    if (!(again == stored)) {
        __builtin_trap();
    }
    return 0;
}

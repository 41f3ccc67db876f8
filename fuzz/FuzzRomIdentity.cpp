// SPDX-License-Identifier: GPL-3.0-or-later
// What every open asks of an image, whatever its bytes and description: the
// doubt about it, and the release it is by its CRCs or, edited, by the
// fingerprints options.ini has learned. A byte that a description's region
// covers is what editing changes, so changing it keeps the fingerprint.
#include "fuzz/FuzzInput.h"
#include "model/DescriptionCheck.h"
#include "model/GameDataDescription.h"
#include "model/IniFile.h"
#include "model/RomBytes.h"
#include "model/RomDoubt.h"
#include "model/RomIdentity.h"
#include "model/Settings.h"

namespace {

using korvex::RomIdentity;
using korvex::RomRelease;

// The fingerprints as the window hands them on: by the releases' names.
std::vector<korvex::ReleaseFingerprint> Learned(const korvex::SettingsRecord& settings) {
    std::vector<korvex::ReleaseFingerprint> known;
    for (const RomRelease release : {RomRelease::Japan, RomRelease::USA, RomRelease::Europe}) {
        const auto found = settings.ReleaseFingerprints.find(std::string(ReleaseName(release)));
        if (found != settings.ReleaseFingerprints.end()) {
            known.push_back({release, found->second});
        }
    }
    return known;
}

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using korvex::fuzz::FuzzInput;
    FuzzInput input(data, size);
    const std::uint8_t picked = input.Byte();
    const std::uint8_t at = input.Byte();
    korvex::GameDataDescription description;
    korvex::ReadGameDataDescription(korvex::IniFile::Parse(FuzzInput::Text(input.Part())),
                                    description);
    const std::vector<korvex::ReleaseFingerprint> learned =
        Learned(korvex::ReadStoredSettings(korvex::IniFile::Parse(FuzzInput::Text(input.Part()))));
    const std::span<const std::uint8_t> bytes = input.Rest();
    korvex::RomBytes rom(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));

    const std::optional<std::string> doubt = korvex::DoubtAboutRom(rom, description);
    Check(rom.Empty() == (doubt == "it is empty"));
    Check((!rom.Empty() && !korvex::HasINesHeader(rom)) == (doubt == "it has no iNES header"));

    const RomIdentity plain = korvex::IdentifyRom(rom);
    const RomIdentity identity = korvex::IdentifyRom(rom, description, learned);
    Check(!plain.Edited && identity.HasINesHeader == plain.HasINesHeader &&
          identity.PrgCrc32 == plain.PrgCrc32 && identity.ChrCrc32 == plain.ChrCrc32 &&
          identity.PrgSize + identity.ChrSize <= rom.Size());
    // A whole release is that release, never an edited one.
    Check(plain.Release == RomRelease::Unknown ||
          (identity.Release == plain.Release && !identity.Edited));
    Check(identity.Edited ==
          (plain.Release == RomRelease::Unknown && identity.Release != RomRelease::Unknown));
    const std::uint32_t unedited = korvex::UneditedCrc32(rom, description);
    Check(identity.HasINesHeader || unedited == 0);

    // A byte a region covers changed, as editing changes it.
    const std::vector<korvex::DescribedRegion> regions = korvex::DescribedRegions(description);
    if (regions.empty()) {
        return 0;
    }
    const korvex::DescribedRegion& region = regions[picked % regions.size()];
    const long long offset = region.Offset + (region.Length > 0 ? at % region.Length : 0);
    // The header and its trainer are not PRG and CHR, whatever points there.
    const long long prgStart = 16 + ((rom.Read(6) & 0x04) != 0 ? 512 : 0);
    if (!identity.HasINesHeader || region.Length <= 0 || offset < prgStart ||
        !rom.Contains(offset)) {
        return 0;
    }
    rom.Write(offset, static_cast<std::uint8_t>(rom.Read(offset) ^ 0xA5));
    Check(korvex::UneditedCrc32(rom, description) == unedited);
    const RomIdentity edited = korvex::IdentifyRom(rom, description, learned);
    Check(!identity.Edited || korvex::IdentifyRom(rom).Release != RomRelease::Unknown ||
          (edited.Release == identity.Release && edited.Edited));
    return 0;
}

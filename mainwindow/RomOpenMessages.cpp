// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/RomOpenMessages.h"

#include <filesystem>
#include <map>
#include <optional>

#include "model/BoulderDashData.h"
#include "model/Catalogue.h"
#include "model/DescriptionFromRom.h"
#include "model/FileAccess.h"
#include "model/RomDoubt.h"
#include "model/RomIdentity.h"
#include "widgets/FilePaths.h"
#include "widgets/MessageService.h"

namespace korvex {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

bool RomOpenMessages::MayOpen(const BoulderDashData::RomToOpen& rom) {
    const std::optional<std::string> doubt = DoubtAboutRom(rom.Image, rom.Description);
    return !doubt ||
           messages_.AskYesNo(owner_,
                              QStringLiteral("%1 does not look like an NES ROM image: %2. Open it "
                                             "anyway?")
                                  .arg(PathText(rom.Path.filename()), Text(*doubt)),
                              MessageService::Answer::No);
}

QString RomOpenMessages::ReleaseText(const RomIdentity& identity) {
    const QString name = Text(ReleaseName(identity.Release));
    if (identity.Release == RomRelease::Unknown) {
        return QStringLiteral("Unknown ROM");
    }
    if (identity.Edited) {
        return identity.Release == RomRelease::KorvexDemo
                   ? QStringLiteral("%1 (edited)").arg(name)
                   : QStringLiteral("%1 release (edited)").arg(name);
    }
    return identity.Release == RomRelease::KorvexDemo
               ? name
               : QStringLiteral("Boulder Dash (%1)").arg(name);
}

QString RomOpenMessages::ReleaseDetails(const RomIdentity& identity) {
    auto hex = [](std::uint32_t crc) {
        return QString::number(crc, 16).rightJustified(8, QLatin1Char('0')).toUpper();
    };
    if (!identity.HasINesHeader) {
        return ReleaseText(identity) + QStringLiteral(" (no iNES header)");
    }
    return QStringLiteral("%1 (PRG %2, CHR %3)")
        .arg(ReleaseText(identity), hex(identity.PrgCrc32), hex(identity.ChrCrc32));
}

RomIdentity RomOpenMessages::IdentifyOpenRom() {
    std::map<std::string, std::uint32_t>& learned = data_.Settings.ReleaseFingerprints;
    std::vector<ReleaseFingerprint> known;
    for (const RomRelease release : {RomRelease::Japan, RomRelease::USA, RomRelease::Europe}) {
        if (const auto found = learned.find(std::string(ReleaseName(release)));
            found != learned.end()) {
            known.push_back({release, found->second});
        }
    }
    const RomIdentity identity = IdentifyRom(data_.RomImage, data_.Description, known);
    if (identity.Release != RomRelease::Unknown && identity.Release != RomRelease::KorvexDemo &&
        !identity.Edited) {
        learned[std::string(ReleaseName(identity.Release))] =
            UneditedCrc32(data_.RomImage, data_.Description);
    }
    return identity;
}

void RomOpenMessages::ReportMisfits(const std::vector<std::string>& misfits) {
    if (misfits.empty()) {
        return;
    }
    constexpr std::size_t kShown = 10;
    QString text = QStringLiteral(
        "The game data description does not fit this ROM image. Whatever these entries "
        "point at outside the image or its tables reads as 0 and is never written:\n");
    for (std::size_t i = 0; i < misfits.size() && i < kShown; ++i) {
        text += QStringLiteral("\n") + Text(misfits[i]);
    }
    if (misfits.size() > kShown) {
        text += QStringLiteral("\n... and %1 more.").arg(misfits.size() - kShown);
    }
    messages_.ShowMessage(owner_, text);
}

bool RomOpenMessages::OfferDescription(const RomIdentity& identity) {
    const std::string fileName(ReleaseDescriptionFile(identity.Release));
    if (fileName.empty()) {
        return false;
    }
    const Catalogue descriptions = Catalogue::Load(data_.Files.DataCatalogue());
    for (const CatalogueEntry& entry : descriptions.Entries()) {
        if (EqualsIgnoringCase(entry.FileName, fileName)) {
            return false;  // the release has its description
        }
    }
    if (!messages_.AskYesNo(
            owner_, QStringLiteral("Create a description of this ROM from its own tables?"))) {
        return false;
    }
    const std::string text = DescribeRomAsText(data_.RomImage.Image());
    // Written where the user may write: the user's own Data/ when the
    // program folder is not theirs, whose catalogue then lists it.
    const std::filesystem::path target = data_.Files.WritableDataFile(fileName);
    std::error_code ec;
    const bool replace =
        !std::filesystem::exists(target, ec) ||
        messages_.AskYesNo(owner_, QStringLiteral("The file %1 exists. Replace it with the new "
                                                  "description?")
                                       .arg(PathText(target)));
    if (replace) {
        ReplaceFileContents(target, std::string_view(text));
    }
    data_.Settings.DataFile = static_cast<std::int32_t>(Catalogue::AppendEntry(
        data_.Files.WritableDataCatalogue(), fileName,
        "Boulder Dash (" + std::string(ReleaseName(identity.Release)) + "), described by Korvex"));
    data_.Settings.DataFilePath = target;
    data_.ReadGameDataDescription();
    data_.RomImage.ShowAnew();
    // Its fingerprint through the description it is shown through from now.
    IdentifyOpenRom();
    return true;
}

}  // namespace korvex

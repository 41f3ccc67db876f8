// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/Commands.h"
#include "cli/JsonValue.h"
#include "cli/RomSession.h"
#include "model/RomIdentity.h"
#include "model/TextEncoding.h"

namespace korvex::cli {

namespace {

constexpr std::size_t kINesHeaderBytes = 16;
constexpr std::uint8_t kFourScreen = 0x08;
constexpr std::uint8_t kTrainer = 0x04;
constexpr std::uint8_t kBattery = 0x02;
constexpr std::uint8_t kVertical = 0x01;

// The iNES header fields, read only when IdentifyRom found the header.
struct INesHeader {
    int PrgBanks = 0;
    int ChrBanks = 0;
    std::uint8_t Flags6 = 0;
    std::uint8_t Flags7 = 0;

    int Mapper() const { return (Flags6 >> 4) | (Flags7 & 0xF0); }
    const char* Mirroring() const {
        if (Flags6 & kFourScreen) {
            return "four-screen";
        }
        return (Flags6 & kVertical) ? "vertical" : "horizontal";
    }
    bool Battery() const { return (Flags6 & kBattery) != 0; }
    bool Trainer() const { return (Flags6 & kTrainer) != 0; }

    static INesHeader Read(const RomBytes& rom) {
        return {rom.Read(4), rom.Read(5), rom.Read(6), rom.Read(7)};
    }
};

std::string Hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// Everything the command reports, gathered once for both forms.
struct RomReport {
    std::string File;
    std::size_t FileSize = 0;
    RomIdentity Identity;
    INesHeader Header;
    std::string Description;
    std::vector<std::string> Misfits;
};

JsonValue ReportAsJson(const RomReport& report) {
    const bool header = report.Identity.HasINesHeader;
    const auto ifHeader = [header](JsonValue value) { return header ? value : JsonValue(); };
    JsonValue misfits = JsonValue::MakeArray();
    for (const std::string& misfit : report.Misfits) {
        misfits.Push(misfit);
    }
    JsonValue json = JsonValue::MakeObject();
    json.Add("file", report.File)
        .Add("fileSize", report.FileSize)
        .Add("iNesHeader", header)
        .Add("prgBanks", ifHeader(report.Header.PrgBanks))
        .Add("chrBanks", ifHeader(report.Header.ChrBanks))
        .Add("mapper", ifHeader(report.Header.Mapper()))
        .Add("flags6", ifHeader(report.Header.Flags6))
        .Add("flags7", ifHeader(report.Header.Flags7))
        .Add("mirroring", ifHeader(report.Header.Mirroring()))
        .Add("battery", ifHeader(report.Header.Battery()))
        .Add("trainer", ifHeader(report.Header.Trainer()))
        .Add("prgSize", report.Identity.PrgSize)
        .Add("chrSize", report.Identity.ChrSize)
        .Add("prgCrc32", ifHeader(Hex8(report.Identity.PrgCrc32)))
        .Add("chrCrc32", ifHeader(Hex8(report.Identity.ChrCrc32)))
        .Add("release", ReleaseName(report.Identity.Release))
        .Add("description", report.Description)
        .Add("descriptionFits", report.Misfits.empty())
        .Add("misfits", std::move(misfits));
    return json;
}

void PrintReport(const RomReport& report, std::ostream& out) {
    out << "File:         " << report.File << '\n'
        << "File size:    " << report.FileSize << " bytes\n";
    if (report.Identity.HasINesHeader) {
        const INesHeader& header = report.Header;
        out << "iNES header:  " << header.PrgBanks << " x 16 KiB PRG, " << header.ChrBanks
            << " x 8 KiB CHR, mapper " << header.Mapper() << '\n'
            << "Flags:        " << HexByteText(header.Flags6) << ' ' << HexByteText(header.Flags7)
            << " (" << header.Mirroring() << " mirroring" << (header.Battery() ? ", battery" : "")
            << (header.Trainer() ? ", trainer" : "") << ")\n"
            << "PRG ROM:      " << report.Identity.PrgSize << " bytes, CRC32 "
            << Hex8(report.Identity.PrgCrc32) << '\n'
            << "CHR ROM:      " << report.Identity.ChrSize << " bytes, CRC32 "
            << Hex8(report.Identity.ChrCrc32) << '\n';
    } else {
        out << "iNES header:  none\n";
    }
    out << "Release:      " << ReleaseName(report.Identity.Release) << '\n'
        << "Description:  " << PrintableText(report.Description, kShownMessageLength) << '\n';
    if (report.Misfits.empty()) {
        out << "Every entry of the description fits the image.\n";
        return;
    }
    PrintMisfits(out, report.Misfits);
}

}  // namespace

void RunInfo(const CommandContext& context) {
    RomSession session = context.Session();
    std::vector<std::string> misfits = session.Open(context.Argument(0), false);
    const BoulderDashData& data = session.Data();
    const RomReport report{
        context.Argument(0),
        data.RomImage.Size(),
        IdentifyRom(data.RomImage),
        INesHeader::Read(data.RomImage),
        data.Settings.DataFilePath.string(),
        std::move(misfits),
    };
    if (context.Line.Has("--json")) {
        context.Out << ReportAsJson(report).Text() << '\n';
    } else {
        PrintReport(report, context.Out);
    }
}

}  // namespace korvex::cli

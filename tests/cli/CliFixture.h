// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli as a user runs it: a program folder laid out like the editor's
// (the executable, Data/, Palettes/, perhaps options.ini), the demo ROM in a
// work folder, and the exit status, stdout, stderr and files checked. What
// the tests of every command share.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "demo/DemoRom.h"
#include "editor/LevelPictures.h"
#include "graphics/TileScreen.h"
#include "model/BoulderDashData.h"
#include "model/DescriptionCheck.h"
#include "model/GameDataDescription.h"
#include "model/IniFile.h"
#include "model/LevelCells.h"
#include "model/RomIdentity.h"
#include "model/TextEncoding.h"
#include "model/Version.h"
#include "png/PngModule.h"
#include "support/OtherUser.h"
#include "support/PngDecoding.h"
#include "support/TempFolder.h"

extern char** environ;

namespace korvex::clitest {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ReadText;
using testing::TempFolder;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Where the program's standard output goes.
enum class Stdout { File, FullDevice, Closed };

inline std::string Hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

inline GameDataDescription DemoDescription() {
    GameDataDescription description;
    ReadGameDataDescription(IniFile::Parse(demo::MakeDemoDescription()), description);
    return description;
}

// The picture in a PNG file, as 0xAARRGGBB pixels; empty when it cannot be read.
inline Bitmap32 ReadPng(const fs::path& file) {
    return testing::DecodePngFile(file).picture;
}

inline ::testing::AssertionResult SamePicture(const Bitmap32& actual, const Bitmap32& expected) {
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        return ::testing::AssertionFailure()
               << "size " << actual.Width() << "x" << actual.Height() << ", expected "
               << expected.Width() << "x" << expected.Height();
    }
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            if (actual.Pixel(x, y) != expected.Pixel(x, y)) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << Hex8(actual.Pixel(x, y))
                       << ", expected " << Hex8(expected.Pixel(x, y));
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The editor's data for `rom`, chosen by the settings of `programFolder`.
inline BoulderDashData EditorData(const fs::path& programFolder, const fs::path& rom) {
    BoulderDashData data(programFolder);
    data.ReadSettings();
    data.OpenRom(rom);
    data.LoadNesPalette();
    return data;
}

// The whole level as the editor draws it.
inline Bitmap32 EditorLevel(BoulderDashData& data, int level, int frame, bool gridlines) {
    data.RomImage.SetCurrentLevel(level);
    LevelPictures pictures(data);
    pictures.BuildBlockGraphics();
    return pictures.RenderWholeLevel(frame, gridlines);
}

class CliTest : public ::testing::Test {
protected:
    CliTest() {
        // A hard link where the file system allows it: the executable finds
        // its program folder through /proc/self/exe, which a symbolic link
        // would lead back to the build folder.
        // The PNG encoder's module lies beside the program, where it is
        // looked for (a build that links libpng into the program has none).
        const fs::path built = KORVEX_CLI;
        for (const fs::path& name : {built.filename(), fs::path(kPngModuleFile)}) {
            const fs::path file = built.parent_path() / name;
            const fs::path placed = program.path() / name;
            std::error_code error;
            if (!fs::exists(file, error)) {
                continue;
            }
            fs::create_directories(placed.parent_path());
            fs::create_hard_link(file, placed, error);
            if (error) {
                fs::copy_file(file, placed);
            }
        }
        program.Write("Data/demo.ini", demo::MakeDemoDescription());
        program.Write("Data/list.dat", "demo.ini:Korvex demo ROM\n");
        std::string catalogue;
        for (const demo::ShippedPalette& palette : demo::MakeShippedPalettes()) {
            program.Write("Palettes/" + palette.fileName,
                          std::vector<std::uint8_t>(palette.bytes.begin(), palette.bytes.end()));
            catalogue += palette.fileName + ":" + palette.description + "\n";
        }
        program.Write("Palettes/pal.dat", catalogue);
        rom = work.Write("demo.nes", demoRom);
    }

    fs::path Executable() const { return program / "korvex-cli"; }

    // Runs the program with `args`, after the words of `prefix` (a program
    // that runs it, such as setpriv) when given.
    Outcome Run(const std::vector<std::string>& args, const std::vector<std::string>& prefix = {},
                Stdout stdoutTo = Stdout::File) const {
        return RunProgram(Executable(), args, prefix, stdoutTo);
    }

    Outcome RunProgram(const fs::path& program, const std::vector<std::string>& args,
                       const std::vector<std::string>& prefix = {},
                       Stdout stdoutTo = Stdout::File) const {
        std::vector<std::string> words = prefix;
        words.push_back(program.string());
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        const fs::path outFile = streams / "stdout";
        const fs::path errFile = streams / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        switch (stdoutTo) {
            case Stdout::File:
                posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(),
                                                 O_WRONLY | O_CREAT | O_TRUNC, 0644);
                break;
            case Stdout::FullDevice:
                posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
                break;
            case Stdout::Closed:
                posix_spawn_file_actions_addclose(&actions, 1);
                break;
        }
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            throw std::runtime_error("cannot start " + words[0]);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                stdoutTo == Stdout::File ? ReadText(outFile) : std::string(), ReadText(errFile)};
    }

    // Runs and expects exit status 0 with nothing on stderr.
    Outcome RunOk(const std::vector<std::string>& args) const {
        Outcome outcome = Run(args);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        return outcome;
    }

    const std::vector<std::uint8_t> demoRom = demo::MakeDemoRom();
    TempFolder program;
    TempFolder work;
    TempFolder streams;
    fs::path rom;
};

inline const std::vector<std::string> kCommandNames = {
    "info",   "describe",   "dump-description", "export",      "import",
    "render", "ips",        "apply-ips",        "make-demo",   "check",
    "play",   "bdcff-list", "bdcff-import",     "bdcff-export"};

// A caveset of two caves: one with an element the game has no code for,
// one that cannot be drawn.
constexpr char kTwoCaves[] =
    "[BDCFF]\nVersion=0.5\n[game]\nName=Two\nAuthor=Me\n"
    "[cave]\nName=Small\nSize=6 4\nDiamondsRequired=3 4 5 6 7\nCaveTime=99\n"
    "[objects]\nPoint=1 1 INBOX\nPoint=2 1 STEELWALLDESTRUCTABLE\n[/objects]\n"
    "[demo]\n.30 u r7\n[/demo]\n[/cave]\n"
    "[cave]\nName=Broken\n[objects]\nMaze=1 1 5 5\n[/objects]\n[/cave]\n"
    "[/game]\n[/BDCFF]\n";

}  // namespace korvex::clitest

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Settings.h"

#include <gtest/gtest.h>

#include "model/Catalogue.h"
#include "model/KorvexError.h"
#include "model/ProgramFiles.h"
#include "support/Errors.h"
#include "support/TempFolder.h"

namespace korvex {
namespace {

namespace fs = std::filesystem;

// A program folder with both catalogues, two entries each.
class SettingsTest : public ::testing::Test {
protected:
    // Each test gets its own temporary folder holding both catalogues with CRLF line endings, and
    // `files` is pointed at that folder, so tests never share an options.ini.
    SettingsTest() : files(folder.path()) {
        folder.Write("Data/list.dat", "usa.ini:USA\r\njapan.ini:Japan\r\n");
        folder.Write("Palettes/pal.dat", "first.pal:First\r\nsecond.pal:Second\r\n");
    }

    // The record is fresh on every call, so what a test checks comes only from this options text
    // and the two catalogues, never from an earlier call in the same test.
    SettingsRecord Read(std::string_view options) {
        folder.Write("options.ini", options);
        SettingsRecord settings;
        ReadSettings(files, settings);
        return settings;
    }

    // `folder` is declared before `files`, so it is built first; the constructor's
    // `files(folder.path())` relies on this member order.
    testing::TempFolder folder;
    ProgramFiles files;
};

// With no keys at all, both indices are 0, and each path is resolved through its catalogue to the
// first entry: Palettes/first.pal and Data/usa.ini.
TEST_F(SettingsTest, MissingKeysTakeTheirDefaults) {
    const SettingsRecord s = Read("");
    EXPECT_EQ(s.PaletteFile, 0);
    EXPECT_EQ(s.PaletteFilePath, folder / "Palettes" / "first.pal");
    EXPECT_EQ(s.DataFile, 0);
    EXPECT_EQ(s.DataFilePath, folder / "Data" / "usa.ini");
    EXPECT_EQ(s.GridlineColour, 4);
    EXPECT_EQ(s.TimeFrameAnimation, 100);
    EXPECT_TRUE(s.EnableGridlines);
    EXPECT_FALSE(s.EnableAni);
    EXPECT_EQ(s.LastROMLoaded, "");
}

// Index 1 selects each catalogue's second line; "$0B" is read as hex (11); EnableAni=2 reads as
// true; the ROM path is kept whole, blanks and parentheses included.
TEST_F(SettingsTest, ReadsEveryField) {
    const SettingsRecord s = Read(
        "[Options]\r\nPaletteFile=1\r\nDataFile=1\r\nGridlineColour=$0B\r\n"
        "TimeFrameAnimation=250\r\nEnableGridlines=0\r\nEnableAni=2\r\n"
        "[General]\r\nLastROMLoaded=/home/me/roms/Boulder Dash (U).nes\r\n");
    EXPECT_EQ(s.PaletteFilePath, folder / "Palettes" / "second.pal");
    EXPECT_EQ(s.DataFilePath, folder / "Data" / "japan.ini");
    EXPECT_EQ(s.GridlineColour, 11);
    EXPECT_EQ(s.TimeFrameAnimation, 250);
    EXPECT_FALSE(s.EnableGridlines);
    EXPECT_TRUE(s.EnableAni);
    EXPECT_EQ(s.LastROMLoaded, "/home/me/roms/Boulder Dash (U).nes");
}

// "$0B" and "0x0B" both give 11, while text that is no number falls back to the default 4 seen in
// the first test.
TEST_F(SettingsTest, GridlineColourSpellings) {
    const std::pair<const char*, int> cases[] = {{"$0B", 11}, {"0x0B", 11}, {"eleven", 4}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Read(std::string("[Options]\nGridlineColour=") + text).GridlineColour, expected)
            << text;
    }
}

// The expected text shows CRLF line ends, a blank line after each section, booleans written as 1
// and 0, and GridlineColour written in decimal ("11", not "$0B").
TEST_F(SettingsTest, WritingCreatesTheFileInItsFixedOrder) {
    SettingsRecord s;
    s.PaletteFile = 1;
    s.DataFile = 0;
    s.GridlineColour = 11;
    s.TimeFrameAnimation = 100;
    s.EnableGridlines = true;
    s.EnableAni = false;
    s.LastROMLoaded = "/roms/bd.nes";
    WriteSettings(files, s);
    EXPECT_EQ(testing::ReadText(folder / "options.ini"),
              "[Options]\r\nPaletteFile=1\r\nDataFile=0\r\nGridlineColour=11\r\n"
              "TimeFrameAnimation=100\r\nEnableGridlines=1\r\nEnableAni=0\r\n\r\n"
              "[General]\r\nLastROMLoaded=/roms/bd.nes\r\n\r\n");
}

// The recent list: newest first, each image once, at most eight; in a
// section of its own that shrinks with the list; the emulator command is
// written as it is in memory, and not at all until there is one.
TEST_F(SettingsTest, TheRecentListAndTheEmulatorCommandSurviveARestart) {
    // Adding 0 to 9 leaves 9,8,...,2, since 0 and 1 fall off the end of eight. Adding 5 again
    // removes its old place and puts it first: 5,9,8,7,6,4,3,2.
    SettingsRecord s;
    for (int i = 0; i < 10; ++i) {
        AddRecentRom(s, "/roms/" + std::to_string(i) + ".nes");
    }
    AddRecentRom(s, "/roms/5.nes");
    ASSERT_EQ(s.RecentROMs.size(), 8u);
    EXPECT_EQ(s.RecentROMs[0], "/roms/5.nes");
    EXPECT_EQ(s.RecentROMs[1], "/roms/9.nes");
    EXPECT_EQ(s.RecentROMs[7], "/roms/2.nes");

    // EmulatorCommand is still empty here, so the key must be absent from the file, not written
    // with an empty value.
    WriteSettings(files, s);
    EXPECT_EQ(testing::ReadText(folder / "options.ini").find("EmulatorCommand"), std::string::npos);
    s.EmulatorCommand = "fceux --fullscreen %f";
    WriteSettings(files, s);
    SettingsRecord read;
    ReadSettings(files, read);
    EXPECT_EQ(read.RecentROMs, s.RecentROMs);
    EXPECT_EQ(read.EmulatorCommand, "fceux --fullscreen %f");

    // After shrinking to two, File3 and the later keys are gone, so this section is replaced as a
    // whole even though other unknown entries are kept. The emulator command stays.
    s.RecentROMs.resize(2);
    WriteSettings(files, s);
    const std::string text = testing::ReadText(folder / "options.ini");
    EXPECT_NE(text.find("[RecentROMs]\r\nFile1=/roms/5.nes\r\nFile2=/roms/9.nes\r\n\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("File3"), std::string::npos);
    EXPECT_NE(text.find("EmulatorCommand=fceux --fullscreen %f"), std::string::npos);
}

// A file name options.ini cannot hold as it is is not remembered: a line
// break would write lines of its own (an injected section, a command), and
// blanks at its ends would read back as another file.
TEST_F(SettingsTest, NamesTheFileCannotHoldAreNotRemembered) {
    // Two names carry line breaks (LF and CRLF) that would form sections of their own; the third
    // ends in a blank.
    const std::string hostile[] = {
        "/roms/x\n[Options]\nEmulatorCommand=touch pwned\n.nes",
        "/roms/x\r\n[RecentROMs]\r\nFile1=/etc/other.nes\r\n.nes",
        "/roms/trailing blank.nes ",
    };
    // The file is restored before each name, so every round starts from the same stored state.
    for (const std::string& name : hostile) {
        folder.Write("options.ini",
                     "[General]\r\nLastROMLoaded=/roms/old.nes\r\n"
                     "[RecentROMs]\r\nFile1=/roms/old.nes\r\n");
        // AddRecentRom refuses the name and leaves the list as read. WriteSettings then drops it
        // even from the list it is handed, and the stored LastROMLoaded stays /roms/old.nes
        // instead of taking the name.
        SettingsRecord s = ReadStoredSettings(files);
        s.LastROMLoaded = name;
        AddRecentRom(s, name);
        EXPECT_EQ(s.RecentROMs, std::vector<std::string>{"/roms/old.nes"});
        s.RecentROMs.push_back(name);  // even when a caller puts it there
        WriteSettings(files, s);
        const SettingsRecord read = ReadStoredSettings(files);
        EXPECT_EQ(read.LastROMLoaded, "/roms/old.nes");
        EXPECT_EQ(read.RecentROMs, std::vector<std::string>{"/roms/old.nes"});
        EXPECT_EQ(read.EmulatorCommand, "");
        const std::string text = testing::ReadText(folder / "options.ini");
        EXPECT_EQ(text.find("pwned"), std::string::npos) << text;
        EXPECT_EQ(text.find("other.nes"), std::string::npos) << text;
    }
    // Nor one the file gives: a NUL byte names no file, and the list would
    // lose it at the next save.
    constexpr char kWithNul[] = "[RecentROMs]\r\nFile1=/roms/a\0b.nes\r\nFile2=/roms/old.nes\r\n";
    folder.Write("options.ini", std::string_view(kWithNul, sizeof kWithNul - 1));
    EXPECT_EQ(ReadStoredSettings(files).RecentROMs, std::vector<std::string>{"/roms/old.nes"});
}

// The releases' fingerprints, learned from unedited images, identify edited
// ones after a restart; a value that is not eight hex digits is no
// fingerprint.
TEST_F(SettingsTest, LearnedReleaseFingerprintsSurviveARestart) {
    // USA is given first but written after Europe. Values are written as eight upper-case hex
    // digits with the leading zero kept: 0x0C01FA4B gives 0C01FA4B.
    SettingsRecord s;
    s.ReleaseFingerprints = {{"USA", 0x0C01FA4Bu}, {"Europe", 0xFFFFFFFFu}};
    WriteSettings(files, s);
    const std::string text = testing::ReadText(folder / "options.ini");
    EXPECT_NE(text.find("[Releases]\r\nEurope=FFFFFFFF\r\nUSA=0C01FA4B\r\n"), std::string::npos)
        << text;
    EXPECT_EQ(ReadStoredSettings(files).ReleaseFingerprints, s.ReleaseFingerprints);

    // All three values fail the eight-hex-digit rule: seven digits, a 0x prefix, and a non-hex G.
    // None is kept.
    folder.Write("options.ini",
                 "[Releases]\r\nUSA=0C01FA4\r\nJapan=0x1234567\r\nEurope=12345G78\r\n");
    EXPECT_TRUE(ReadStoredSettings(files).ReleaseFingerprints.empty());
}

// A first run keeps in memory what every later start reads back from the
// file it writes.
TEST_F(SettingsTest, AFirstRunWritesFiveKeysThatReadBackAsItKeptThem) {
    // The first run writes only five keys, and in its own order (DataFile before PaletteFile).
    // Reading them back must equal the whole in-memory record, so FirstRunSettings has to hold
    // exactly what ReadSettings gives for the absent keys. DataFilePathFor and PaletteFilePathFor
    // turn index 1 into the second catalogue line's path.
    SettingsRecord first = FirstRunSettings();
    first.DataFile = 1;
    first.DataFilePath = DataFilePathFor(files, 1);
    first.PaletteFile = 1;
    first.PaletteFilePath = PaletteFilePathFor(files, 1);
    WriteFirstRunSettings(files, first);
    EXPECT_EQ(testing::ReadText(folder / "options.ini"),
              "[Options]\r\nDataFile=1\r\nPaletteFile=1\r\nGridlineColour=4\r\n"
              "EnableGridlines=1\r\nTimeFrameAnimation=100\r\n\r\n");
    SettingsRecord later;
    ReadSettings(files, later);
    EXPECT_EQ(later, first);
}

// The comment line is lost and EnableAni=2 comes back as 1. Known keys follow the unknown MyOwnKey
// within [Options], [Plugins] is kept in place, and [General] is added with an empty
// LastROMLoaded.
TEST_F(SettingsTest, RewritingKeepsUnknownEntriesAndNormalisesBooleans) {
    SettingsRecord s = Read(
        "; a comment that does not survive\n"
        "[Options]\nEnableAni=2\nMyOwnKey=keep me\n[Plugins]\nTool=x\n");
    WriteSettings(files, s);
    EXPECT_EQ(testing::ReadText(folder / "options.ini"),
              "[Options]\r\nEnableAni=1\r\nMyOwnKey=keep me\r\nPaletteFile=0\r\nDataFile=0\r\n"
              "GridlineColour=4\r\nTimeFrameAnimation=100\r\nEnableGridlines=1\r\n\r\n"
              "[Plugins]\r\nTool=x\r\n\r\n"
              "[General]\r\nLastROMLoaded=\r\n\r\n");
}

// DataFile=2 is past a two-line catalogue, so the read throws. PaletteFile and TimeFrameAnimation
// are already applied, DataFile holds 2 with an empty path, and EnableAni is never reached.
TEST_F(SettingsTest, AnUnlistedIndexStopsReadingWhereItStands) {
    SettingsRecord s;
    s.EnableAni = true;  // not reached, so it must keep this value
    folder.Write("options.ini", "[Options]\nPaletteFile=1\nTimeFrameAnimation=50\nDataFile=2\n");
    try {
        ReadSettings(files, s);
        FAIL() << "DataFile=2 is not in a catalogue of two lines";
    } catch (const KorvexError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (2)");
    }
    EXPECT_EQ(s.PaletteFilePath, folder / "Palettes" / "second.pal");
    EXPECT_EQ(s.TimeFrameAnimation, 50);
    EXPECT_EQ(s.DataFile, 2);
    EXPECT_TRUE(s.DataFilePath.empty());
    EXPECT_TRUE(s.EnableAni);
}

// The error names the missing catalogue's full path and ends with the ENOENT reason as the
// WithReason helper formats it.
TEST_F(SettingsTest, AMissingCatalogueIsReportedByPath) {
    fs::remove(folder / "Palettes" / "pal.dat");
    SettingsRecord s;
    try {
        ReadSettings(files, s);
        FAIL();
    } catch (const KorvexError& error) {
        EXPECT_EQ(std::string(error.what()),
                  testing::WithReason(
                      "Cannot open file " + (folder / "Palettes" / "pal.dat").string(), ENOENT));
    }
}

// Folder, file, section and key names are found in any case. The catalogue's Demo.INI resolves to
// data/demo.ini on disk, and the blank in "NES.PAL : y" is trimmed before the name is looked up.
TEST_F(SettingsTest, NamesAreMatchedWithoutRegardToCase) {
    testing::TempFolder other;
    other.Write("data/LIST.DAT", "Demo.INI:x\n");
    other.Write("data/demo.ini", "");
    other.Write("PALETTES/Pal.Dat", "NES.PAL : y\n");
    other.Write("PALETTES/nes.pal", "");
    other.Write("OPTIONS.INI", "[options]\ngridlinecolour=7\n");
    const ProgramFiles otherFiles(other.path());
    ASSERT_EQ(otherFiles.CheckFolders(), FolderCheck::Ok);
    ASSERT_TRUE(otherFiles.OptionsFileExists());

    SettingsRecord s;
    ReadSettings(otherFiles, s);
    EXPECT_EQ(s.DataFilePath, other / "data" / "demo.ini");
    EXPECT_EQ(s.PaletteFilePath, other / "PALETTES" / "nes.pal");
    EXPECT_EQ(s.GridlineColour, 7);

    // Writing goes to the file that is there, not to a second one.
    WriteSettings(otherFiles, s);
    // The key keeps the spelling the file gave it ("gridlinecolour"), since the existing entry is
    // rewritten rather than added again.
    EXPECT_FALSE(fs::exists(other / "options.ini"));
    EXPECT_NE(testing::ReadText(other / "OPTIONS.INI").find("gridlinecolour=7"), std::string::npos);
}

// Data is checked before Palettes, so Data is reported while both are missing. A plain file named
// Data does not count as the folder. A lower-case "palettes" passes.
TEST(ProgramFilesTest, CheckFoldersReportsTheFirstMissingFolder) {
    testing::TempFolder folder;
    const ProgramFiles files(folder.path());
    EXPECT_EQ(files.CheckFolders(), FolderCheck::DataFolderMissing);
    folder.MakeFolder("Palettes");
    EXPECT_EQ(files.CheckFolders(), FolderCheck::DataFolderMissing);
    folder.Write("Data", "a file, not a folder");
    EXPECT_EQ(files.CheckFolders(), FolderCheck::DataFolderMissing);
    fs::remove(folder / "Data");
    folder.MakeFolder("Data");
    fs::remove(folder / "Palettes");
    EXPECT_EQ(files.CheckFolders(), FolderCheck::PaletteFolderMissing);
    folder.MakeFolder("palettes");
    EXPECT_EQ(files.CheckFolders(), FolderCheck::Ok);
}

// Each line splits at its first colon ("a.pal:b:c" gives "b:c"). Blanks and tabs before the colon
// are trimmed, but a leading blank stays. CRLF, CR and LF all end a line. An empty line still
// makes an entry, and a final line without a break is kept.
TEST(CatalogueTest, FileNamesAndDescriptions) {
    const Catalogue catalogue = Catalogue::Parse(
        "nes.pal :The usual one\r\n"
        "nes.pal\r\n"
        " nes.pal:leading blank stays\n"
        "a.pal:b:c\r"
        "tabbed.pal\t:x\n"
        "\n"
        "last.pal:no line break");
    const std::pair<const char*, const char*> expected[] = {
        {"nes.pal", "The usual one"},
        {"nes.pal", ""},
        {" nes.pal", "leading blank stays"},
        {"a.pal", "b:c"},
        {"tabbed.pal", "x"},
        {"", ""},
        {"last.pal", "no line break"},
    };
    ASSERT_EQ(catalogue.Entries().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(catalogue.Entry(static_cast<long long>(i)).FileName, expected[i].first) << i;
        EXPECT_EQ(catalogue.Entry(static_cast<long long>(i)).Description, expected[i].second) << i;
    }
    // With seven entries, index 7 is one past the end and -1 is below the start; both throw.
    EXPECT_THROW(catalogue.Entry(7), KorvexError);
    EXPECT_THROW(catalogue.Entry(-1), KorvexError);
}

// The file lacks a final line break, so AppendEntry adds one before the new line and returns its
// index, 2. On a file that does not exist it creates it and returns 0.
TEST(CatalogueTest, AppendingKeepsEveryLineAndNumbersTheNewOne) {
    testing::TempFolder folder;
    const fs::path path = folder.Write("list.dat", "demo.ini:Demo\r\nother.ini:Other");
    EXPECT_EQ(Catalogue::AppendEntry(path, "usa.ini", "USA"), 2);
    EXPECT_EQ(testing::ReadText(path), "demo.ini:Demo\r\nother.ini:Other\r\nusa.ini:USA\r\n");
    EXPECT_EQ(Catalogue::Load(path).Entry(2).FileName, "usa.ini");
    EXPECT_EQ(Catalogue::AppendEntry(folder / "new.dat", "a.ini", "A"), 0);
    EXPECT_EQ(testing::ReadText(folder / "new.dat"), "a.ini:A\r\n");
}

}  // namespace
}  // namespace korvex

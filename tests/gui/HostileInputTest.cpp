// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged and hostile input through the real windows: images, descriptions,
// settings and palettes that no release has, each opened, shown in the main
// window and in every dialog, OK'd and saved. Under the sanitizers (CI) an
// access outside a table fails the run; here the pictures must be defined
// and what no edit touched must be saved byte for byte.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"
#include "ModalDialog.h"
#include "dialogs/exchange/TfrmImportLevel.h"
#include "exchange/LevelFile.h"
#include "model/DescriptionCheck.h"
#include "model/GameDataDescription.h"
#include "model/IniFile.h"

namespace korvex::testing {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The demo description with every key of `keys` set to `value`, in every
// section that has it.
std::string DescriptionWith(const std::vector<std::string>& keys, const std::string& value) {
    IniFile ini = IniFile::Parse(demo::MakeDemoDescription());
    GameDataDescription d;
    ReadGameDataDescription(ini, d);
    const auto set = [&](const char* section, const std::string& key) {
        if (ini.Value(section, key)) {
            ini.WriteString(section, key, value);
        }
    };
    for (const std::string& key : keys) {
        for (const char* section : {"GameData", "WorldMap", "TitleLogo"}) {
            set(section, key);
        }
        for (int i = 0; i < kLevelCount; ++i) {
            set(LevelSection(i).c_str(), key);
        }
        for (int t = 0; t < kTileSetCount; ++t) {
            for (int k = 0; k < 16; ++k) {
                if (key == "Pal" && k < kPaletteSlotCount) {
                    set(WorldPaletteSection(t).c_str(), "Pal" + std::to_string(k));
                }
                if (key == "Block") {
                    set(WorldBlocksSection(t).c_str(), "Block" + std::to_string(k));
                }
            }
        }
    }
    return ini.Text();
}

const std::vector<std::string> kOffsetKeys = {"TSAData",
                                              "PalData",
                                              "BlockPalAtt",
                                              "FirstAniTile",
                                              "SecondAniTile",
                                              "ThirdAniTile",
                                              "FourthAniTile",
                                              "RockfordPalette",
                                              "StartingLives",
                                              "Password2",
                                              "Password3",
                                              "Password4",
                                              "Password5",
                                              "Password6",
                                              "WorldMapStart",
                                              "WorldMapPalette",
                                              "WorldMapAttributes",
                                              "WorldMapPatternTable",
                                              "TitleLogoLoc",
                                              "TitleLogoAtt",
                                              "TitleLogoPal",
                                              "TitleLogoPat",
                                              "LevelOffset",
                                              "LevelCrystalOffset",
                                              "LevelTimeOffset",
                                              "LevelStartYOffset",
                                              "LevelStartXOffset",
                                              "LevelScrollDataOffset"};

struct HostileCase {
    const char* name;
    std::function<void(DemoInstallation&)> prepare;
};

const std::vector<HostileCase>& Cases() {
    static const std::vector<HostileCase> cases = {
        {"empty ROM", [](DemoInstallation& i) { i.folder.Write("roms/demo.nes", Bytes()); }},
        {"10-byte ROM",
         [](DemoInstallation& i) { i.folder.Write("roms/demo.nes", Bytes(10, 0x4E)); }},
        {"16 MiB ROM",
         [](DemoInstallation& i) {
             Bytes big = i.original;
             big.resize(16 * 1024 * 1024, 0xA5);
             i.folder.Write("roms/demo.nes", big);
         }},
        {"negative offsets",
         [](DemoInstallation& i) {
             i.folder.Write("Data/demo.ini", DescriptionWith(kOffsetKeys, "-100000"));
         }},
        {"offsets far past the end",
         [](DemoInstallation& i) {
             i.folder.Write("Data/demo.ini", DescriptionWith(kOffsetKeys, "0x7FFFFFF0"));
         }},
        {"tile set 200",
         [](DemoInstallation& i) {
             i.folder.Write("Data/demo.ini", DescriptionWith({"LevelTileSet"}, "200"));
         }},
        {"block entries 255",
         [](DemoInstallation& i) {
             i.folder.Write("Data/demo.ini", DescriptionWith({"Block"}, "255"));
         }},
        {"palette groups 255",
         [](DemoInstallation& i) {
             i.folder.Write("Data/demo.ini", DescriptionWith({"Pal"}, "255"));
         }},
        {"colour bytes 255 everywhere",
         [](DemoInstallation& i) {
             GameDataDescription d;
             ReadGameDataDescription(IniFile::Parse(demo::MakeDemoDescription()), d);
             Bytes rom = i.original;
             const auto fill = [&rom](long long at, int count) {
                 for (long long k = at; k < at + count; ++k) {
                     rom[static_cast<std::size_t>(k)] = 0xFF;
                 }
             };
             fill(d.PalData, kPalDataBytes);
             fill(d.BlockPalAtt, kBlockPalAttBytes);
             fill(d.RockfordPalette, kRockfordPaletteBytes);
             fill(d.TitleLogoPal, kTileMapPaletteBytes);
             fill(d.WorldMapPalette, kTileMapPaletteBytes);
             i.folder.Write("roms/demo.nes", rom);
         }},
        {"options.ini index past its list",
         [](DemoInstallation& i) {
             i.folder.Write("options.ini", "[Options]\r\nDataFile=9\r\nPaletteFile=7\r\n");
         }},
        {"0-byte palette", [](DemoInstallation& i) { i.folder.Write("Palettes/ntsc.pal", ""); }},
    };
    return cases;
}

// A dialog that refuses (a level outside the image) stays open: it is then
// cancelled.
void ClickOk(QDialog& dialog) {
    for (const char* name : {"cmdOK", "cmdExport", "cmdImport"}) {
        if (auto* button = dialog.findChild<QPushButton*>(name)) {
            button->click();
            if (dialog.isVisible()) {
                dialog.reject();
            }
            return;
        }
    }
    dialog.accept();
}

}  // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SharedMessages().Clear(); }

    void everyWindowSurvivesAndKeepsWhatItDidNotTouch_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < Cases().size(); ++i) {
            QTest::newRow(Cases()[i].name) << int(i);
        }
    }
    void everyWindowSurvivesAndKeepsWhatItDidNotTouch() {
        QFETCH(int, index);
        // Files that do not look like images are opened anyway, as the user
        // may choose.
        OpenDemoWindow w([index](DemoInstallation& i) {
            i.messages.yes = true;
            Cases()[std::size_t(index)].prepare(i);
        });
        const Bytes opened = ReadBytes(w.rom);
        QVERIFY2(w.window->RomOpen(), "every file opens");
        QCOMPARE(w.LevelView()->Picture().size(), QSize(256, 240));
        QCOMPARE(w.Picker()->Picture().size(), QSize(32, 128));

        // Every dialog shown and OK'd without edits; the TSA Blocks window
        // shown and closed; a level exported.
        const fs::path exported = w.folder / "exported.kdf";
        for (const char* action : {"actCreateProperties", "actCreateStartingLives",
                                   "actCreateJumpTo", "actCreateScrollEditor", "actCreatePassword",
                                   "actCreatePaletteEditor", "actCreateRockFordsPalette",
                                   "actCreateTitleLogo", "actCreateWorldMap", "actCreateExport"}) {
            InTheDialog([&](QDialog& dialog) {
                if (auto* file = dialog.findChild<QLineEdit*>("txtExportFile")) {
                    file->setText(QString::fromStdString(exported.string()));
                }
                ClickOk(dialog);
            });
            w.Action(action)->trigger();
            QVERIFY2(QApplication::activeModalWidget() == nullptr, action);
        }
        w.Action("actCreateTSAEditor")->trigger();
        w.window->findChild<QWidget*>("frmTSAEditor")->close();
        w.Action("actSaveROM")->trigger();
        const Bytes saved = ReadBytes(w.rom);
        // OK without edits gives back every byte, also those outside the
        // range of the fields that show them.
        QVERIFY2(saved == opened, "bytes no edit touched were changed");
        // A level that does not lie wholly inside the image is not exported;
        // the import below then brings a level file of the demo's.
        if (LevelMisfits(w.data.Description, 0, w.data.RomImage.Size()).empty()) {
            QCOMPARE(fs::file_size(exported), std::uintmax_t(kLevelFileRevision3Size));
        } else {
            QVERIFY(!fs::exists(exported));
            w.folder.Write("exported.kdf", std::string("KDFR3") + std::string(453, '\x5A'));
        }

        // Edits: a painted cell and an import into level 0 change only level
        // 0's places.
        w.State().CurrentTile = 0xD;
        w.Click(w.LevelView(), Qt::LeftButton, QPoint(40, 40));
        InTheDialog([&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("txtImportFile")
                ->setText(QString::fromStdString(exported.string()));
            ClickOk(dialog);
        });
        w.Action("actCreateImport")->trigger();
        w.Action("actSaveROM")->trigger();
        const Bytes edited = ReadBytes(w.rom);
        QCOMPARE(edited.size(), saved.size());
        const LevelTypeStr& level = w.data.Description.LevelTable[0];
        std::vector<bool> levelPlace(saved.size(), false);
        const auto mark = [&](long long at, int count) {
            for (long long k = at; k < at + count; ++k) {
                if (k >= 0 && k < static_cast<long long>(levelPlace.size())) {
                    levelPlace[std::size_t(k)] = true;
                }
            }
        };
        mark(level.LevelOffset, kLevelBytes);
        mark(level.LevelScrollDataOffset, kScrollDataBytes);
        for (const long long single : {level.LevelCrystalOffset, level.LevelTimeOffset,
                                       level.LevelStartXOffset, level.LevelStartYOffset}) {
            mark(single, 1);
        }
        for (std::size_t k = 0; k < saved.size(); ++k) {
            if (!levelPlace[k] && edited[k] != saved[k]) {
                QFAIL(qPrintable(QStringLiteral("byte %1 outside level 0 changed").arg(k)));
            }
        }
    }

    // A level file of every length up to past the longest revision: each is
    // classified, imported or refused, and nothing outside the target level
    // changes.
    void levelFilesOfEveryLengthImportSafely() {
        OpenDemoWindow w;
        const LevelTypeStr& target = w.data.Description.LevelTable[1];
        const Bytes before = w.data.RomImage.Bytes();
        for (int length = 0; length <= 460; ++length) {
            Bytes file(std::size_t(length), 0);
            for (int k = 0; k < length; ++k) {
                file[std::size_t(k)] = static_cast<std::uint8_t>(k * 29 + length);
            }
            // Every other length starts as a revision 3 file would.
            const char magic[] = "KDFR3";
            for (int k = 0; k < length && k < 5 && length % 2 == 0; ++k) {
                file[std::size_t(k)] = static_cast<std::uint8_t>(magic[k]);
            }
            const fs::path path = w.folder.Write("level.bin", file);
            TfrmImportLevel dialog(w.window->Context(), w.window.get());
            dialog.show();
            dialog.findChild<QLineEdit*>("txtImportFile")
                ->setText(QString::fromStdString(path.string()));
            dialog.findChild<QComboBox*>("cbLevelImport")->setCurrentIndex(1);
            w.messages.Clear();
            dialog.findChild<QPushButton*>("cmdImport")->click();
            QVERIFY(!dialog.isVisible());
        }
        const Bytes& after = w.data.RomImage.Bytes();
        for (std::size_t k = 0; k < after.size(); ++k) {
            const long long at = static_cast<long long>(k);
            const bool inTarget =
                (at >= target.LevelOffset && at < target.LevelOffset + kLevelBytes) ||
                (at >= target.LevelScrollDataOffset &&
                 at < target.LevelScrollDataOffset + kScrollDataBytes) ||
                at == target.LevelCrystalOffset || at == target.LevelTimeOffset ||
                at == target.LevelStartXOffset || at == target.LevelStartYOffset;
            if (!inTarget && after[k] != before[k]) {
                QFAIL(qPrintable(QStringLiteral("byte %1 outside level 1 changed").arg(k)));
            }
        }
    }
};

KORVEX_GUI_TEST(HostileInputTest);

}  // namespace korvex::testing

#include "HostileInputTest.moc"

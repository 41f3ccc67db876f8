// SPDX-License-Identifier: GPL-3.0-or-later
// What users of every desktop editor expect of the main window beyond the
// level editing itself: Save As, a picture of the level, files dropped on it.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <memory>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"
#include "ModalDialog.h"
#include "editor/LevelPictures.h"
#include "exchange/LevelFile.h"
#include "graphics/BlockGraphics.h"
#include "graphics/GridlineColours.h"
#include "mainwindow/EmulatorCommand.h"
#include "mainwindow/EmulatorLauncher.h"

namespace korvex::testing {

namespace {

namespace fs = std::filesystem;

}  // namespace

// Each slot builds its own OpenDemoWindow, so every case starts from the demo image freshly opened
// in a window of its own and shares nothing with the slot before it.
class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before every slot, so a slot that reads SharedMessages sees only what its
    // own actions reported.
    void init() { SharedMessages().Clear(); }

    // Save As must leave the first file as it was opened, write the edited image to the new name,
    // and make the new file the one that later saves, the window and the settings refer to.
    void saveAsWritesTheNewFileAndWorksOnItFromThen() {
        OpenDemoWindow w;
        // XOR with 1 always gives a tile other than the one at column 1, row 1, so the click below
        // is sure to change the image.
        w.State().CurrentTile = w.Grid().Get(1, 1) ^ 1;
        // Painting that cell leaves an unsaved edit, so the bytes that Save As writes can be told
        // from the bytes on disk.
        w.Click(w.LevelView(), Qt::LeftButton, QPoint(40, 40));
        const fs::path copy = w.folder / "roms" / "copy.nes";
        w.window->SaveRomAs(copy);
        QCOMPARE(w.messages.Texts(), QStringList{"Changes saved."});
        // The file under its first name still holds exactly the bytes it was opened with.
        QVERIFY(ReadBytes(w.rom) == w.original);
        QVERIFY(ReadBytes(copy) == w.data.RomImage.Bytes());
        QVERIFY(ReadBytes(copy) != w.original);
        // Both the window and the setting read at the next start now name the copy.
        QCOMPARE(w.window->RomPath(), copy);
        QCOMPARE(w.data.Settings.LastROMLoaded, copy.string());
        QVERIFY(!w.Action("actUndo")->isEnabled());  // a new file, a new history
        // The modified marker is hidden because the copy on disk now matches the image in memory.
        QVERIFY(w.Find<QLabel>("ModifiedPanel")->isHidden());

        // A later edit saved with plain Save goes to the copy, and the first file stays untouched.
        w.Action("actRubLevel")->trigger();
        w.Action("actSaveROM")->trigger();
        QVERIFY(ReadBytes(w.rom) == w.original);
        QVERIFY(ReadBytes(copy) == w.data.RomImage.Bytes());
        // The action carries the usual desktop shortcut for Save As, Ctrl+Shift+S.
        QCOMPARE(w.Action("actSaveROMAs")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    }

    // The picture is the level as korvex-cli draws it: the whole level, the
    // frame on screen, the gridlines when they are on.
    void exportPictureIsTheWholeLevelAsTheCliDrawsIt() {
        // The exported picture is compared pixel by pixel with a reference that is drawn without
        // the window.
        OpenDemoWindow w;
        // Gridlines and animation are toggled, and the timer is driven twice, so the window's view
        // is no longer in its first state when the picture is taken.
        w.Find<QToolButton>("tlbGridlines")->click();
        w.Find<QToolButton>("tlbAnimate")->click();
        w.window->TimerTimer();
        w.window->TimerTimer();
        const fs::path file = w.folder / "level.png";
        w.window->ExportPicture(file);
        QImage picture;
        QVERIFY(picture.load(QString::fromStdString(file.string()), "PNG"));
        // Converting to ARGB32 makes each pixel read as a 32-bit ARGB value that can be compared
        // directly with the expected bitmap.
        picture = picture.convertToFormat(QImage::Format_ARGB32);

        // The reference uses level 0's tile set, cells and start, with the gridline setting read
        // back from the tool button.
        BlockGraphics blocks;
        blocks.Build(w.data, w.Rom().TileSet(0));
        const Bitmap32 expected =
            LevelPictures::RenderWholeLevel(blocks.Strips, w.Rom().Cells(0), w.Rom().Start(0), 2,
                                            w.Find<QToolButton>("tlbGridlines")->isChecked(),
                                            GridlineColour(w.data.Settings.GridlineColour));
        // The sizes are checked first, so the loop below never reads outside either image.
        QCOMPARE(picture.size(), QSize(expected.Width(), expected.Height()));
        for (int y = 0; y < expected.Height(); ++y) {
            for (int x = 0; x < expected.Width(); ++x) {
                // The test stops at the first pixel that differs and names its coordinates.
                if (picture.pixel(x, y) != expected.Pixel(x, y)) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2 differs").arg(x).arg(y)));
                }
            }
        }
    }

    // A drop is taken only when it carries a local file that holds a ROM image; plain text and
    // other files are refused, and the open image stays.
    void aRomDroppedOnTheWindowIsOpened() {
        OpenDemoWindow w;
        std::vector<std::uint8_t> other = w.original;
        // Flipping one byte makes the second image different in content from the first, so the
        // later byte comparison shows which image is loaded.
        other[0x9000] ^= 0xFF;
        const fs::path rom = w.folder.Write("roms/OTHER.NES", other);
        const fs::path text = w.folder.Write("roms/notes.txt", "x");

        QMimeData notAFile;
        notAFile.setText(QStringLiteral("World 1-1"));
        // Text without a URL is refused.
        QVERIFY(!Drop(w.window.get(), notAFile));
        QMimeData notARom;
        notARom.setUrls({QUrl::fromLocalFile(QString::fromStdString(text.string()))});
        // A local file that is not an image is also refused.
        QVERIFY(!Drop(w.window.get(), notARom));
        // Neither refused drop changed the image in memory.
        QVERIFY(w.data.RomImage.Bytes() == w.original);

        // Unsaved work: the question first; Cancel keeps it.
        w.Action("actRubLevel")->trigger();
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(QString::fromStdString(rom.string()))});
        // Answering Cancel to the save question still counts as taking the drop, but the first
        // image stays open.
        w.messages.answer = MessageService::Answer::Cancel;
        QVERIFY(Drop(w.window.get(), file));
        QCOMPARE(w.window->RomPath(), w.rom);
        // Answering No drops the edit and opens the dropped file, so the image in memory is
        // exactly that file's bytes.
        w.messages.answer = MessageService::Answer::No;
        QVERIFY(Drop(w.window.get(), file));
        QCOMPARE(w.window->RomPath(), rom);
        QVERIFY(w.data.RomImage.Bytes() == other);
    }

    // The desktop hands the editor level files too: they go to Import Level,
    // into the image that is open or, with none, the one chosen then. Opened
    // as an image, Save ROM would write an image over the level file.
    void aLevelFileFromTheDesktopIsImportedNeverOpenedAsAnImage() {
        OpenDemoWindow w;
        // The expected result is the demo data with level 5's file read into it, and it must
        // differ from the original so that an import can be told from no change.
        const std::vector<std::uint8_t> levelFile = WriteLevelFile(w.data, 5);
        const fs::path level = w.folder.Write("levels/Five.KDF", levelFile);
        BoulderDashData expected = w.data;
        ReadLevelFile(expected, ReadBytes(level), 3, 0);
        QVERIFY(expected.RomImage.Bytes() != w.original);

        QString shownFile;
        // The handler is set up before OpenFile so that it is in place when the import dialog
        // appears. It records the path the dialog shows and presses Import.
        WhenOpen(IsImportLevel, [&](QDialog& dialog) {
            shownFile = dialog.findChild<QLineEdit*>("txtImportFile")->text();
            dialog.findChild<QPushButton*>("cmdImport")->click();
        });
        w.window->OpenFile(level);
        QCOMPARE(shownFile, QString::fromStdString(level.string()));
        // The open image keeps its path, because the level went into that image rather than
        // replacing it.
        QCOMPARE(w.window->RomPath(), w.rom);
        QVERIFY(w.data.RomImage.Bytes() == expected.RomImage.Bytes());
        // The import is recorded as a single step that can be undone.
        QCOMPARE(w.Action("actUndo")->text(), QString("Undo Import Level"));

        // With no image open, the file dialog of Open ROM comes first.
        w.messages.answer = MessageService::Answer::No;
        // With No to the save question, Close ROM closes without saving the imported level.
        w.Action("actCloseROM")->trigger();
        QVERIFY(!w.window->RomOpen());
        w.messages.Clear();
        // Rejecting the file chooser leaves no image open, and the only message is the one
        // explaining why an image is asked for.
        WhenOpen(IsFileDialog, [](QDialog& files) { files.reject(); });
        w.window->OpenFile(level);
        QVERIFY(!w.window->RomOpen());
        QCOMPARE(w.messages.Texts(),
                 QStringList{QString::fromStdString(level.string()) +
                             " is a level file. Choose the ROM image to import it into."});

        bool importShown = false;
        // The inner handler is set up while the file dialog is showing, so it catches the import
        // dialog that opens once the chosen image has loaded.
        WhenOpen(IsFileDialog, [&](QDialog& dialog) {
            WhenOpen(IsImportLevel, [&](QDialog& import) {
                importShown = true;
                import.reject();
            });
            // Typed, not selected: the dialog may not have read its folder yet.
            dialog.findChild<QLineEdit*>("fileNameEdit")
                ->setText(QString::fromStdString(w.rom.string()));
            dialog.accept();
        });
        // The image chosen in the file dialog is opened even though the import is then cancelled.
        w.window->OpenFile(level);
        QCOMPARE(w.window->RomPath(), w.rom);
        QVERIFY(importShown);
        // The level file itself is never written over.
        QVERIFY(ReadBytes(level) == levelFile);
    }

    void recentRomsAreListedNewestFirstAndSurviveARestart() {
        OpenDemoWindow w;
        std::vector<fs::path> roms;
        // Nine images are opened in turn, so the oldest of them falls off a list that holds eight.
        for (int i = 0; i < 9; ++i) {
            roms.push_back(w.folder.Write("roms/r" + std::to_string(i) + ".nes", w.original));
            w.window->OpenRom(roms.back());
        }
        // Reopening the image from r3 moves it to the top. The list is then r3, r8, r7, r6, r5,
        // r4, r2, r1, and the image from r0 is gone.
        w.window->OpenRom(roms[3]);
        auto* menu = w.Find<QMenu>("mnuRecentROMs");
        // The menu is filled only when it is about to show, so the signal is emitted by hand
        // before the entries are read.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        const QList<QAction*> entries = menu->actions();
        QCOMPARE(entries.size(), 8);
        QCOMPARE(entries[0]->text(), QString::fromStdString("&1 " + roms[3].string()));
        QCOMPARE(entries[1]->text(), QString::fromStdString("&2 " + roms[8].string()));
        QCOMPARE(entries[7]->text(), QString::fromStdString("&8 " + roms[1].string()));

        // A new data object on the same folder reads the settings from disk, as the program would
        // after a restart.
        BoulderDashData restarted(w.folder.path());
        restarted.ReadSettings();
        QCOMPARE(restarted.Settings.RecentROMs, w.data.Settings.RecentROMs);

        // Entry &3 is the image from r7.
        entries[2]->trigger();  // roms[7]
        QCOMPARE(w.window->RomPath(), roms[7]);
        // The file is deleted after it was listed, so its entry is still in the menu when
        // triggered.
        fs::remove(roms[6]);
        QMetaObject::invokeMethod(menu, "aboutToShow");
        w.messages.Clear();
        for (QAction* entry : menu->actions()) {
            if (entry->text().endsWith(QString::fromStdString(roms[6].string()))) {
                entry->trigger();  // gone
            }
        }
        // The vanished file gives exactly one message, the open image stays, and the dead path is
        // removed from the list.
        QCOMPARE(w.messages.Texts().size(), 1);
        QVERIFY(w.messages.Texts()[0].contains("no longer exists"));
        QCOMPARE(w.window->RomPath(), roms[7]);
        QVERIFY(std::find(w.data.Settings.RecentROMs.begin(), w.data.Settings.RecentROMs.end(),
                          roms[6].string()) == w.data.Settings.RecentROMs.end());
    }

    // The emulator gets a copy of the image with the pending edits, as the
    // command in the settings says, without a shell between.
    void testInEmulatorStartsTheEmulatorOnTheImageAsItWouldBeSaved() {
        // The fake emulator writes its arguments one per line to $1/args and copies $3 to
        // $1/rom.nes. With the command below, $1 is the output folder, $2 is --fast and $3 is what
        // %f expands to.
        OpenDemoWindow w;
        const fs::path out = w.folder.MakeFolder("emulator out");
        // The spaces in the script and folder names check that the quoted parts reach the program
        // as single arguments.
        const fs::path script = w.folder.Write(
            "fake emulator.sh",
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$1/args\"\ncp \"$3\" \"$1/rom.nes\"\n");
        // owner_all makes the script executable by its owner.
        fs::permissions(script, fs::perms::owner_all);
        w.data.Settings.EmulatorCommand =
            "\"" + script.string() + "\" \"" + out.string() + "\" --fast %f";
        w.State().CurrentTile = w.Grid().Get(1, 1) ^ 1;
        w.Click(w.LevelView(), Qt::LeftButton, QPoint(40, 40));  // not saved
        // The expected bytes are the image in memory, including the unsaved edit.
        const RomBytes expected = w.data.RomImage;
        w.Action("actTestInEmulator")->trigger();
        // The emulator runs as a separate process, so the test polls for up to 10000 ms. The size
        // check waits until cp has finished before the bytes are read.
        QTRY_VERIFY_WITH_TIMEOUT(
            fs::exists(out / "rom.nes") && fs::file_size(out / "rom.nes") == expected.Size(),
            10000);
        QVERIFY(ReadBytes(out / "rom.nes") == expected.Bytes());
        const std::string args = ReadText(out / "args");
        QVERIFY(args.starts_with(out.string() + "\n--fast\n"));
        // The file handed over is named test-1.nes, so it is a copy and not the opened ROM path.
        QVERIFY(args.find("test-1.nes") != std::string::npos);
        QCOMPARE(w.Action("actTestInEmulator")->shortcut(), QKeySequence(Qt::Key_F9));

        // Without one, the message says where to set it.
        const QString none = EmulatorLauncher::kNoEmulatorMessage;
        QVERIFY(
            none.startsWith("No emulator is set. Set one in File > Options, under Emulator "
                            "Command"));
        // The Options action sits in the File menu that the message points to.
        QVERIFY(
            w.Action("actCreateOptions")->associatedObjects().contains(w.Find<QMenu>("mnuFile")));
        // With an installed emulator found, an empty command would start it instead of showing the
        // message, so the rest of the test is skipped.
        if (!EmulatorCommand::InstalledFceux().isEmpty()) {
            return;  // the default emulator would start
        }
        w.data.Settings.EmulatorCommand.clear();
        w.messages.Clear();
        w.Action("actTestInEmulator")->trigger();
        QCOMPARE(w.messages.Texts(), QStringList{none});
    }
};

KORVEX_GUI_TEST(DesktopTest);

}  // namespace korvex::testing

#include "DesktopTest.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs as the user reaches them: through the main window's actions,
// modal over the window, acting on the window's level.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"
#include "ModalDialog.h"
#include "exchange/LevelFile.h"
#include "widgets/WindowPlacement.h"

namespace korvex::testing {

namespace {}  // namespace

// Each slot opens the demo window and reaches a dialog through its action, with a handler that
// runs while the modal dialog is showing.
class DialogActionsTest : public QObject {
    Q_OBJECT

private slots:
    // Clears the shared message record before each slot.
    void init() { SharedMessages().Clear(); }

    // Each row gives the action's object name, the dialog's object name and the title the dialog
    // must show over the demo image's first level.
    void everyDialogOpensModallyOverTheMainWindow_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("caption");
        QTest::newRow("properties") << "actCreateProperties"
                                    << "frmLevelProperties"
                                    << "Level Properties - World 1-1";
        QTest::newRow("lives") << "actCreateStartingLives"
                               << "frmStartingLivesEditor"
                               << "Starting Lives Editor";
        QTest::newRow("jump to") << "actCreateJumpTo"
                                 << "frmJumpTo"
                                 << "Jump to level....";
        QTest::newRow("scroll") << "actCreateScrollEditor"
                                << "frmScrollEditor"
                                << "Scroll Editor";
        QTest::newRow("passwords") << "actCreatePassword"
                                   << "frmPasswordEditor"
                                   << "Password Editor";
        QTest::newRow("import") << "actCreateImport"
                                << "frmImportLevel"
                                << "Import Level";
        QTest::newRow("export") << "actCreateExport"
                                << "frmExportLevel"
                                << "Export Level";
        QTest::newRow("palettes") << "actCreatePaletteEditor"
                                  << "frmPaletteEditor"
                                  << "Palette Editor";
        QTest::newRow("rockford") << "actCreateRockFordsPalette"
                                  << "frmRockFordsColours"
                                  << "Rockford Palette Editor";
        QTest::newRow("title logo") << "actCreateTitleLogo"
                                    << "frmTitleLogo"
                                    << "Title Logo Editor";
        QTest::newRow("world map") << "actCreateWorldMap"
                                   << "frmWorldMapEditor"
                                   << "World Map Editor";
        QTest::newRow("options") << "actCreateOptions"
                                 << "frmOptions"
                                 << "Options";
        QTest::newRow("about") << "actCreateAbout"
                               << "frmAbout"
                               << "About";
    }
    void everyDialogOpensModallyOverTheMainWindow() {
        QFETCH(QString, action);
        QFETCH(QString, dialog);
        QFETCH(QString, caption);
        OpenDemoWindow w;
        QString seen;
        QString title;
        QWidget* owner = nullptr;
        int width = 0;
        int captionWidth = 0;
        // The handler is set up before trigger, because the dialog is modal. It records what it
        // sees and rejects the dialog so that trigger can return.
        InTheDialog([&](QDialog& shown) {
            seen = shown.objectName();
            title = shown.windowTitle();
            owner = shown.parentWidget();
            width = shown.width();
            // CaptionWidth is compared below with the dialog's width.
            captionWidth = CaptionWidth(shown);
            shown.reject();
        });
        w.Action(action.toUtf8().constData())->trigger();
        QCOMPARE(seen, dialog);
        QCOMPARE(title, caption);
        // Wide enough that the title bar shows the whole caption.
        QVERIFY2(width >= captionWidth,
                 qPrintable(QStringLiteral("%1 < %2").arg(width).arg(captionWidth)));
        // The main window is the dialog's parent.
        QCOMPARE(owner, static_cast<QWidget*>(w.window.get()));
        // Destroyed when it closes.
        QVERIFY(w.window->findChild<QDialog*>(dialog) == nullptr);
    }

    void jumpToStoresTheLevelItLeavesAndShowsTheChosenOne() {
        OpenDemoWindow w;
        // Tile 0xD is painted at column 1, row 1 of level 0 before leaving it.
        w.State().CurrentTile = 0xD;
        w.Click(w.LevelView(), Qt::LeftButton, QPoint(40, 40));  // column 1, row 1
        InTheDialog([](QDialog& dialog) {
            // The list opens on the level being edited, level 0.
            QCOMPARE(Child<QListWidget>(dialog, "lstLevels")->currentRow(), 0);
            Child<QListWidget>(dialog, "lstLevels")->setCurrentRow(3);
            Child<QPushButton>(dialog, "cmdOK")->click();
        });
        w.Action("actCreateJumpTo")->trigger();
        QCOMPARE(w.CurrentLevel(), 3);
        // Index 3 is shown as World 1-4 in the title.
        QCOMPARE(w.window->windowTitle(), QString("Korvex v0.8 - World 1-4"));
        const long long level0 = w.data.Description.LevelTable[0].LevelOffset;
        // The high nibble of byte 20 of level 0's data holds the painted 0xD, so the edit was
        // stored in the image when the level was left.
        QCOMPARE(w.data.RomImage.Read(level0 + 20) >> 4, 0xD);

        InTheDialog([](QDialog& dialog) {
            Child<QListWidget>(dialog, "lstLevels")->setCurrentRow(0);
            Child<QPushButton>(dialog, "cmdOK")->click();
        });
        w.Action("actCreateJumpTo")->trigger();
        // Going back to level 0 shows the stored edit in the grid.
        QCOMPARE(int(w.Grid().Get(1, 1)), 0xD);
    }

    // Export right after painting, with no key pressed in between, writes
    // the level as the user sees it.
    void exportRightAfterPaintingWritesThePaintedLevel() {
        OpenDemoWindow w;
        w.State().CurrentTile = 0xD;
        w.Click(w.LevelView(), Qt::LeftButton, QPoint(40, 40));
        // The export dialog takes its target path from the text field, so the path is typed in and
        // no file dialog opens.
        const std::filesystem::path file = w.folder / "painted.kdf";
        InTheDialog([&](QDialog& dialog) {
            Child<QLineEdit>(dialog, "txtExportFile")
                ->setText(QString::fromStdString(file.string()));
            Child<QPushButton>(dialog, "cmdExport")->click();
        });
        w.Action("actCreateExport")->trigger();
        QCOMPARE(w.messages.Texts(), QStringList{"Korvex has successfully exported the level"});
        const std::vector<std::uint8_t> bytes = ReadBytes(file);
        // The file has the revision 3 size.
        QCOMPARE(bytes.size(), std::size_t(kLevelFileRevision3Size));
        // Unscrambled, byte 38 of the file has the painted 0xD in its high nibble, so the export
        // saw the click without any key pressed.
        QCOMPARE((bytes[18 + 20] ^ kLevelFileScramble) >> 4, 0xD);
    }

    // Importing into the level the window shows shows the imported level.
    void importIntoTheCurrentLevelShowsItAtOnce() {
        OpenDemoWindow w;
        // A level file is written from level 9, then imported through the window into the level
        // being edited, level 0.
        const std::filesystem::path file = w.folder.Write("level9.kdf", WriteLevelFile(w.data, 9));
        InTheDialog([&](QDialog& dialog) {
            Child<QLineEdit>(dialog, "txtImportFile")
                ->setText(QString::fromStdString(file.string()));
            Child<QPushButton>(dialog, "cmdImport")->click();
        });
        w.Action("actCreateImport")->trigger();
        LevelCells expected;
        // The window's grid must equal level 9's cells as they are unpacked from the image.
        expected.Unpack(w.data.RomImage, w.data.Description.LevelTable[9].LevelOffset);
        QVERIFY(w.Grid() == expected);
        // The start position is updated together with the cells.
        QCOMPARE(w.Start().X,
                 w.data.RomImage.Read(w.data.Description.LevelTable[9].LevelStartXOffset));
    }
};

KORVEX_GUI_TEST(DialogActionsTest);

}  // namespace korvex::testing

#include "DialogActionsTest.moc"

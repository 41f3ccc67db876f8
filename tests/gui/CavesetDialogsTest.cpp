// SPDX-License-Identifier: GPL-3.0-or-later
// The caveset dialogs: the cave browser and Export Caves, alone on the demo
// image and in the main window (File menu, undo, drops, the command line).
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"
#include "ModalDialog.h"
#include "dialogs/exchange/CaveBrowser.h"
#include "dialogs/exchange/ExportCavesDialog.h"
#include "editor/LevelPictures.h"
#include "exchange/BdcffImport.h"
#include "exchange/BdcffReader.h"
#include "graphics/BlockGraphics.h"
#include "graphics/GridlineColours.h"
#include "mainwindow/RomDocument.h"

namespace korvex::testing {

namespace {

namespace fs = std::filesystem;

// Three caves: one with an element the game has no code for, numbers for
// each difficulty level and a boulder on level 5 alone; one that cannot be
// drawn; one without an inbox.
const char* const kCaveset = R"([BDCFF]
Version=0.5
[game]
Name=Test Caves
Author=Korvex Tests
[cave]
Name=Replaced
DiamondsRequired=5 6 7 8 9
CaveTime=100 90 80 70 300
[objects]
Point=3 2 INBOX
Line=10 10 11 10 STEELWALLDESTRUCTABLE
[Level=5]
Point=20 5 BOULDER
[/Level]
[/objects]
[/cave]
[cave]
Name=Broken
[objects]
Point=40 2 DIAMOND
[/objects]
[/cave]
[cave]
Name=No inbox
DiamondsRequired=3
CaveTime=50
[/cave]
[/game]
[/BDCFF]
)";

QString Text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// The picture the browser should show: the cave drawn for `difficulty`
// with the blocks of `level`, its start cell at the first inbox or, without
// one, where the level has it.
QImage Picture(BoulderDashData& data, const BdcffCave& cave, int difficulty, int level) {
    BlockGraphics blocks;
    blocks.Build(data, data.RomImage.TileSet(level));
    RomModel::StartCell start = data.RomImage.Start(level);
    const BdcffCaveCells drawn = cave.Draw(difficulty);
    if (!drawn.Inboxes.empty()) {
        start.Y = static_cast<std::uint8_t>(drawn.Inboxes.front().first);
        start.X = static_cast<std::uint8_t>(drawn.Inboxes.front().second);
    }
    const Bitmap32 picture = LevelPictures::RenderWholeLevel(
        blocks.Strips, drawn.Cells, start, 0, false, GridlineColour(data.Settings.GridlineColour));
    return QImage(reinterpret_cast<const uchar*>(picture.Data()), picture.Width(), picture.Height(),
                  picture.Width() * 4, QImage::Format_RGB32)
        .copy();
}

// Chooses `file` through the browser's Select button and its file dialog.
void Select(QDialog& browser, const fs::path& file) {
    QTimer::singleShot(0, [file] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(files != nullptr);
        files->selectFile(Text(file));
        static_cast<QDialog*>(files)->accept();
    });
    Child<QPushButton>(browser, "cmdSelect")->click();
}

// The message an import shows: what was imported where, then its report.
QString ImportMessage(const QString& cave, const QString& level,
                      const std::vector<std::string>& report) {
    QStringList lines{QStringLiteral("Korvex has imported %1 into %2.").arg(cave, level)};
    for (const std::string& line : report) {
        lines << QString::fromStdString(line);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

class CavesetDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SharedMessages().Clear(); }

    // The list, the picture as the level will show it, the numbers and the
    // report follow the cave, the difficulty level and the target level.
    void theBrowserShowsEachCaveAsTheLevelWillBe() {
        DemoDialogContext demo;
        demo.window.SwitchToLevel(7);
        const fs::path file = demo.folder.Write("caves/test.bd", kCaveset);
        const BdcffCaveset caveset = ReadBdcff(kCaveset);
        CaveBrowser dialog(demo.Context(), nullptr, Text(file));
        QCOMPARE(dialog.objectName(), QString("frmCaveBrowser"));
        QCOMPARE(Child<QLineEdit>(dialog, "txtCavesetFile")->text(), Text(file));
        QCOMPARE(Child<QLabel>(dialog, "lblCaveset")->text(),
                 QString("Test Caves by Korvex Tests: 3 caves"));
        auto* list = Child<QListWidget>(dialog, "lstCaves");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QString("1. Replaced"));
        QCOMPARE(list->item(2)->text(), QString("3. No inbox"));
        QCOMPARE(list->currentRow(), 0);
        auto* difficulty = Child<QComboBox>(dialog, "cbDifficulty");
        QCOMPARE(difficulty->count(), 5);
        QCOMPARE(difficulty->currentText(), QString("1"));
        auto* target = Child<QComboBox>(dialog, "cbLevelImport");
        QCOMPARE(target->count(), 24);
        QCOMPARE(target->currentIndex(), 7);  // the current level first

        auto* picture = Child<ImageView>(dialog, "imgCave");
        auto* numbers = Child<QLabel>(dialog, "lblCaveNumbers");
        auto* report = Child<QPlainTextEdit>(dialog, "txtReport");
        QCOMPARE(picture->Picture(), Picture(demo.data, caveset.Caves[0], 1, 7));
        QCOMPARE(numbers->text(), QString("40 x 22 cells, 5 diamonds needed, time 100"));
        QCOMPARE(report->toPlainText(),
                 QString("STEELWALLDESTRUCTABLE became steel wall: 2 cells."));

        // Difficulty level 5: its numbers and its boulder.
        difficulty->setCurrentIndex(4);
        QCOMPARE(numbers->text(), QString("40 x 22 cells, 9 diamonds needed, time 300"));
        QCOMPARE(picture->Picture(), Picture(demo.data, caveset.Caves[0], 5, 7));
        QVERIFY(picture->Picture() != Picture(demo.data, caveset.Caves[0], 1, 7));

        // Another target level: the blocks of its world.
        target->setCurrentIndex(20);
        QCOMPARE(picture->Picture(), Picture(demo.data, caveset.Caves[0], 5, 20));
        QVERIFY(picture->Picture() != Picture(demo.data, caveset.Caves[0], 5, 7));

        // Without an inbox the level keeps its start cell, and the report
        // says so before anything is written.
        list->setCurrentRow(2);
        QCOMPARE(picture->Picture(), Picture(demo.data, caveset.Caves[2], 5, 20));
        QCOMPARE(numbers->text(), QString("40 x 22 cells, 3 diamonds needed, time 50"));
        QCOMPARE(report->toPlainText(),
                 QString("The cave has no inbox; the start cell stays as it is."));
    }

    void aCaveThatCannotBeDrawnIsShownAndRefused() {
        DemoDialogContext demo;
        const fs::path file = demo.folder.Write("caves/test.bd", kCaveset);
        const QString problem = QString::fromStdString(*ReadBdcff(kCaveset).Caves[1].Problem);
        QCOMPARE(problem, QString("Line 21: x 40 is out of range (0..39)"));
        CaveBrowser dialog(demo.Context(), nullptr, Text(file));
        dialog.show();
        auto* list = Child<QListWidget>(dialog, "lstCaves");
        list->setCurrentRow(1);
        QVERIFY(list->item(1)->toolTip().endsWith(problem));
        QVERIFY(Child<ImageView>(dialog, "imgCave")->Picture().isNull());
        QCOMPARE(Child<QLabel>(dialog, "lblCaveNumbers")->text(),
                 QString("This cave cannot be imported."));
        QCOMPARE(Child<QPlainTextEdit>(dialog, "txtReport")->toPlainText(), problem);

        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();
        Child<QPushButton>(dialog, "cmdImport")->click();
        QCOMPARE(demo.messages.Texts(), QStringList{"Broken cannot be imported: " + problem + "."});
        QVERIFY(dialog.isVisible());
        QVERIFY(demo.data.RomImage.Bytes() == before);
        QCOMPARE(demo.heard.bytes, 0);
    }

    // The import writes what the core's import writes, over the edits made
    // before it; the window shows the level it went to.
    void importStoresTheCaveAfterThePendingEdits_data() {
        QTest::addColumn<int>("cave");
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<int>("target");
        QTest::newRow("no inbox, into the current level: the moved start cell stays")
            << 2 << 1 << 0;
        QTest::newRow("difficulty level 2, into another level") << 0 << 2 << 5;
    }
    void importStoresTheCaveAfterThePendingEdits() {
        QFETCH(int, cave);
        QFETCH(int, difficulty);
        QFETCH(int, target);
        DemoDialogContext demo;
        const fs::path file = demo.folder.Write("caves/test.bd", kCaveset);
        // Moved before the import.
        demo.Rom().SetStart(0, {30, 15});
        BoulderDashData expected = demo.data;
        const BdcffCaveset caveset = ReadBdcff(kCaveset);
        const std::vector<std::string> report =
            ImportBdcffCave(expected, caveset.Caves[std::size_t(cave)], difficulty, target);

        CaveBrowser dialog(demo.Context(), nullptr, Text(file));
        dialog.show();
        Child<QListWidget>(dialog, "lstCaves")->setCurrentRow(cave);
        Child<QComboBox>(dialog, "cbDifficulty")->setCurrentIndex(difficulty - 1);
        Child<QComboBox>(dialog, "cbLevelImport")->setCurrentIndex(target);
        Child<QPushButton>(dialog, "cmdImport")->click();

        QVERIFY(!dialog.isVisible());
        QVERIFY(demo.data.RomImage.Bytes() == expected.RomImage.Bytes());
        QCOMPARE(demo.CurrentLevel(), target);
        QCOMPARE(demo.window.switchedTo, std::vector<int>{target});
        QCOMPARE(demo.messages.Texts(),
                 QStringList{ImportMessage(
                     QString::fromStdString(caveset.Caves[std::size_t(cave)].Name),
                     QString::fromStdString(
                         demo.data.Description.LevelTable[std::size_t(target)].LevelName),
                     report)});
        if (cave == 2) {
            QCOMPARE(demo.Rom().Start(0), (RomModel::StartCell{30, 15}));
        }
    }

    // In the main window: the File menu's commands, Cancel writes nothing,
    // OK is one step of the history that Undo takes back completely.
    void importFromTheFileMenuIsOneStepThatUndoTakesBack() {
        OpenDemoWindow w;
        const QList<QAction*> menu = w.Find<QMenu>("mnuFile")->actions();
        const qsizetype exportLevel = menu.indexOf(w.Action("actCreateExport"));
        QCOMPARE(menu.value(exportLevel + 1), w.Action("actImportCave"));
        QCOMPARE(menu.value(exportLevel + 2), w.Action("actExportCaves"));
        QCOMPARE(w.Action("actImportCave")->text(), QString("Import Cave (BDCFF)..."));
        QCOMPARE(w.Action("actExportCaves")->text(), QString("Export Caves (BDCFF)..."));

        const fs::path file = w.folder.Write("caves/test.bd", kCaveset);
        // A stroke of its own before the import.
        w.State().CurrentTile = 0xD;
        w.Click(w.LevelView(), Qt::LeftButton, QPoint(40, 40));
        const std::vector<std::uint8_t> painted = w.Rom().Image().Bytes();
        QUndoStack& history = *w.window->Document().UndoStack();
        const int steps = history.count();

        InTheDialog([&](QDialog& browser) {
            Select(browser, file);
            Child<QComboBox>(browser, "cbLevelImport")->setCurrentIndex(3);
            Child<QPushButton>(browser, "cmdCancel")->click();
        });
        w.Action("actImportCave")->trigger();
        QVERIFY(w.Rom().Image().Bytes() == painted);
        QCOMPARE(history.count(), steps);
        QCOMPARE(w.CurrentLevel(), 0);

        InTheDialog([&](QDialog& browser) {
            Select(browser, file);
            Child<QComboBox>(browser, "cbLevelImport")->setCurrentIndex(3);
            Child<QPushButton>(browser, "cmdImport")->click();
        });
        w.Action("actImportCave")->trigger();
        BoulderDashData expected = w.data;
        expected.RomImage.Replace(RomBytes(painted));
        ImportBdcffCave(expected, ReadBdcff(kCaveset).Caves[0], 1, 3);
        const std::vector<std::uint8_t> imported = expected.RomImage.Bytes();
        QVERIFY(w.Rom().Image().Bytes() == imported);
        QCOMPARE(w.CurrentLevel(), 3);
        QCOMPARE(history.count(), steps + 1);
        QCOMPARE(w.Action("actUndo")->text(), QString("Undo Import Cave"));

        w.Action("actUndo")->trigger();
        QVERIFY(w.Rom().Image().Bytes() == painted);
        QCOMPARE(w.CurrentLevel(), 3);  // the level the import changed
        QCOMPARE(int(w.Rom().Cells(0).Get(1, 1)), 0xD);
        w.Action("actRedo")->trigger();
        QVERIFY(w.Rom().Image().Bytes() == imported);

        // Both commands need an image.
        w.messages.answer = MessageService::Answer::No;
        w.Action("actCloseROM")->trigger();
        QVERIFY(!w.Action("actImportCave")->isEnabled());
        QVERIFY(!w.Action("actExportCaves")->isEnabled());
    }

    // The demo's 24 levels written through Export Caves and read back
    // through the browser, cave by cave, give the image it had.
    void exportedLevelsReadBackIdenticallyThroughTheDialogs() {
        DemoDialogContext demo;
        const fs::path file = demo.folder / "demo.bd";
        {
            ExportCavesDialog dialog(demo.Context(), nullptr);
            dialog.show();
            QCOMPARE(dialog.objectName(), QString("frmExportCaves"));
            QVERIFY(Child<QRadioButton>(dialog, "optAllLevels")->isChecked());
            Child<QLineEdit>(dialog, "txtExportFile")->setText(Text(file));
            Child<QPushButton>(dialog, "cmdExport")->click();
            QVERIFY(!dialog.isVisible());
        }
        QCOMPARE(demo.messages.Texts(),
                 QStringList{"Korvex has exported 24 levels to " + Text(file) + "."});
        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();

        // Every level emptied, then each cave imported into its level.
        for (int index = 0; index < kLevelCount; ++index) {
            const LevelTypeStr& level = demo.data.Description.LevelTable[std::size_t(index)];
            demo.Rom().SetCells(index, LevelCells());
            for (const long long offset : {level.LevelStartXOffset, level.LevelStartYOffset,
                                           level.LevelCrystalOffset, level.LevelTimeOffset}) {
                demo.data.RomImage.Write(offset, 0);
            }
        }
        QVERIFY(demo.data.RomImage.Bytes() != before);
        for (int level = 0; level < kLevelCount; ++level) {
            CaveBrowser dialog(demo.Context(), nullptr, Text(file));
            dialog.show();
            Child<QListWidget>(dialog, "lstCaves")->setCurrentRow(level);
            Child<QComboBox>(dialog, "cbLevelImport")->setCurrentIndex(level);
            Child<QPushButton>(dialog, "cmdImport")->click();
        }
        QVERIFY(demo.data.RomImage.Bytes() == before);

        // The current level alone.
        demo.messages.Clear();
        demo.window.SwitchToLevel(9);
        const fs::path one = demo.folder / "one.bd";
        ExportCavesDialog dialog(demo.Context(), nullptr);
        dialog.show();
        auto* current = Child<QRadioButton>(dialog, "optCurrentLevel");
        QCOMPARE(current->text(), QString("&Current level (World 3-2)"));
        current->setChecked(true);
        Child<QLineEdit>(dialog, "txtExportFile")->setText(Text(one));
        Child<QPushButton>(dialog, "cmdExport")->click();
        QCOMPARE(demo.messages.Texts(),
                 QStringList{"Korvex has exported the level to " + Text(one) + "."});
        const BdcffCaveset written = ReadBdcffFile(one);
        QCOMPARE(written.Caves.size(), std::size_t(1));
        QCOMPARE(written.Caves[0].Name, std::string("World 3-2"));
    }

    void exportWithoutAFileAsksForOne() {
        DemoDialogContext demo;
        ExportCavesDialog dialog(demo.Context(), nullptr);
        dialog.show();
        Child<QPushButton>(dialog, "cmdExport")->click();
        QCOMPARE(demo.messages.Texts(), QStringList{"Choose the file to export to."});
        QVERIFY(dialog.isVisible());
    }

    // A caveset dropped on the window or named on the command line opens
    // the browser on it, into the image that is open.
    void aCavesetFromTheDesktopOpensTheBrowser() {
        OpenDemoWindow w;
        const fs::path file = w.folder.Write("caves/Test.BD", kCaveset);
        QString shownFile;
        int caves = 0;
        InTheDialog([&](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QString("frmCaveBrowser"));
            shownFile = Child<QLineEdit>(dialog, "txtCavesetFile")->text();
            caves = Child<QListWidget>(dialog, "lstCaves")->count();
            dialog.reject();
        });
        QVERIFY(DropFile(w.window.get(), file));
        QCOMPARE(shownFile, Text(file));
        QCOMPARE(caves, 3);
        QCOMPARE(w.window->RomPath(), w.rom);
        QVERIFY(w.data.RomImage.Bytes() == w.original);

        // With no image open, Open ROM's file dialog comes first; cancelled,
        // nothing is opened.
        w.messages.answer = MessageService::Answer::No;
        w.Action("actCloseROM")->trigger();
        w.messages.Clear();
        InTheDialog([](QDialog& files) {
            QVERIFY(qobject_cast<QFileDialog*>(&files) != nullptr);
            files.reject();
        });
        w.window->OpenFile(file);
        QVERIFY(!w.window->RomOpen());
        QCOMPARE(
            w.messages.Texts(),
            QStringList{Text(file) + " is a caveset. Choose the ROM image to import it into."});
    }

    void aFileThatIsNoCavesetSaysWhyAndOpensNothing() {
        OpenDemoWindow w;
        const fs::path file = w.folder.Write("caves/notes.bd", "hello\n");
        KorvexApplication::RunGuarded([&] { w.window->OpenFile(file); });
        QCOMPARE(SharedMessages().Texts(),
                 QStringList{"Line 1: this is not a BDCFF caveset: it must start with [BDCFF], "
                             "not with 'hello'."});
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(w.data.RomImage.Bytes() == w.original);
    }

    // A caveset whose fault is further down than its first line, dropped on
    // the window (as .bdcff) or chosen in an open browser: the message names
    // the line, nothing is written, and the browser keeps what it showed.
    void aBadCavesetNamesItsLineAndWritesNothing() {
        OpenDemoWindow w;
        const fs::path good = w.folder.Write("caves/test.bd", kCaveset);
        const fs::path bad = w.folder.Write("caves/bad.bdcff",
                                            "[BDCFF]\n[mapcodes]\nLength=1\nx=STEELWALL\n"
                                            "g=GOLDBAR\n[/mapcodes]\n[game]\n[cave]\n[/cave]\n");
        const QStringList expected{"Line 5: unknown element 'GOLDBAR'."};
        QUndoStack& history = *w.window->Document().UndoStack();
        const int steps = history.count();

        QVERIFY(DropFile(w.window.get(), bad));
        QCOMPARE(SharedMessages().Texts(), expected);
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        SharedMessages().Clear();
        QStringList shown;
        InTheDialog([&](QDialog& browser) {
            Select(browser, good);
            Select(browser, bad);
            shown << Child<QLineEdit>(browser, "txtCavesetFile")->text()
                  << QString::number(Child<QListWidget>(browser, "lstCaves")->count());
            browser.reject();
        });
        w.Action("actImportCave")->trigger();
        QCOMPARE(SharedMessages().Texts(), expected);
        QCOMPARE(shown, (QStringList{Text(good), "3"}));
        QVERIFY(w.data.RomImage.Bytes() == w.original);
        QVERIFY(w.Rom().Image().Bytes() == w.original);
        QCOMPARE(history.count(), steps);
        QVERIFY(!w.window->Document().IsModified());
    }
};

KORVEX_GUI_TEST(CavesetDialogsTest);

}  // namespace korvex::testing

#include "CavesetDialogsTest.moc"

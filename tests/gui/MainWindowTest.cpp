// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cerrno>

#include "DemoInstallation.h"
#include "FakeMessageService.h"
#include "GuiTestRegistry.h"
#include "demo/DemoRom.h"
#include "mainwindow/TfrmKorvex.h"
#include "model/BoulderDashData.h"
#include "model/CellCodes.h"
#include "model/DescriptionFromRom.h"
#include "model/IniFile.h"
#include "model/KorvexError.h"
#include "support/Errors.h"
#include "support/ForgeCrc.h"
#include "support/TempFolder.h"
#include "widgets/ImageView.h"

namespace korvex::testing {

namespace fs = std::filesystem;

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowShowsTheFirstLevelOfTheImage() {
        OpenDemoWindow w;
        QCOMPARE(w.window->windowTitle(), QString("Korvex v0.8 - World 1-1"));
        QVERIFY(w.LevelView()->isVisible());
        QVERIFY(w.Picker()->isVisible());
        QCOMPARE(w.Status(), QString("F11 - Enable Start Position Editing"));
        QCOMPARE(w.LevelView()->Picture().size(), QSize(256, 240));
        QCOMPARE(w.Picker()->Picture().size(), QSize(32, 128));
        QVERIFY(w.Action("actSaveROM")->isEnabled());
        QVERIFY(w.Find<QToolButton>("tlbGridlines")->isEnabled());
        QVERIFY(w.messages.shown.empty());
        QCOMPARE(w.data.Settings.LastROMLoaded, w.rom.string());
        // The opened path is remembered in the settings file.
        QCOMPARE(IniFile::Load(w.folder / "options.ini", kSettingsLimit)
                     .ReadString("General", "LastROMLoaded", ""),
                 w.rom.string());
    }

    void openAndSaveWithoutEditsRewritesTheSameBytes() {
        OpenDemoWindow w;
        w.Action("actSaveROM")->trigger();
        QCOMPARE(w.messages.Texts(), QStringList{"Changes saved."});
        QVERIFY(ReadBytes(w.rom) == w.original);
    }

    void aPaintedCellIsInTheImageAtOnceAndInTheFileAtSave() {
        OpenDemoWindow w;
        w.State().CurrentTile = 0xD;
        const QPoint at(5 * 32 + 3, 4 * 32 + 3);  // column 5, row 4
        QVERIFY(w.CellAt(at.x(), at.y()) != 0xD);
        w.Click(w.LevelView(), Qt::LeftButton, at);
        QCOMPARE(w.CellAt(at.x(), at.y()), std::uint8_t{0xD});
        QCOMPARE(w.RomCell(4, 5), std::uint8_t{0xD});

        w.KeyUp(Qt::Key_Left);  // a key scrolls, the level stays
        QCOMPARE(w.RomCell(4, 5), std::uint8_t{0xD});
        QCOMPARE(w.CurrentLevel(), 0);
        QVERIFY(ReadBytes(w.rom) == w.original);  // the file changes only at Save

        w.Action("actSaveROM")->trigger();
        QCOMPARE(
            ReadBytes(w.rom)[static_cast<std::size_t>(w.Rom().Level().LevelOffset + 80 + 2)] & 0xF0,
            0xD0);
    }

    void pageUpAndPageDownWrapAroundTheTwentyFourLevels() {
        OpenDemoWindow w;
        w.State().CurrentTile = 0;
        w.Click(w.LevelView(), Qt::LeftButton, QPoint(40, 40));  // column 1, row 1 of level 0
        w.KeyUp(Qt::Key_PageDown);
        QCOMPARE(w.CurrentLevel(), 23);
        QCOMPARE(w.window->windowTitle(), QString("Korvex v0.8 - World 6-4"));
        QCOMPARE(w.data.RomImage.Read(w.data.Description.LevelTable[0].LevelOffset + 20) & 0xF0,
                 0);  // the edit of level 0 stays in the image
        QCOMPARE(w.Start().X, w.data.RomImage.Read(w.Rom().Level().LevelStartXOffset));
        w.KeyUp(Qt::Key_PageUp);
        QCOMPARE(w.CurrentLevel(), 0);
        w.KeyUp(Qt::Key_PageUp);
        QCOMPARE(w.window->windowTitle(), QString("Korvex v0.8 - World 1-2"));
    }

    void f11SwitchesBetweenPaintingAndMovingTheStartCell() {
        OpenDemoWindow w;
        w.State().CurrentTile = 0xB;
        const QPoint at(7 * 32 + 10, 3 * 32 + 10);
        const std::uint8_t code = w.CellAt(at.x(), at.y());
        w.KeyUp(Qt::Key_F11);
        QCOMPARE(w.Status(), QString("F11 - Disable Start Position Editing"));
        w.Click(w.LevelView(), Qt::LeftButton, at);
        QCOMPARE(w.Start().X, std::uint8_t{7});
        QCOMPARE(w.Start().Y, std::uint8_t{3});
        QCOMPARE(w.CellAt(at.x(), at.y()), code);
        // The marker frames the cell in the gridline colour (black here),
        // outlined in white, the S inside.
        QCOMPARE(w.LevelView()->Picture().pixel(7 * 16, 3 * 16), qRgb(0, 0, 0));
        QCOMPARE(w.LevelView()->Picture().pixel(7 * 16 + 15, 3 * 16 + 15), qRgb(0, 0, 0));
        QCOMPARE(w.LevelView()->Picture().pixel(7 * 16 + 1, 3 * 16 + 1), qRgb(255, 255, 255));
        QCOMPARE(w.LevelView()->Picture().pixel(7 * 16 + 5, 3 * 16 + 3), qRgb(8, 255, 0));

        // The right button picks the cell's code even in start-cell mode.
        w.Click(w.LevelView(), Qt::RightButton, QPoint(32 + 5, 32 + 5));
        QCOMPARE(w.Start().X, std::uint8_t{7});
        w.KeyUp(Qt::Key_F11);
        QCOMPARE(w.Status(), QString("F11 - Enable Start Position Editing"));
        w.Click(w.LevelView(), Qt::LeftButton, at);
        QCOMPARE(w.CellAt(at.x(), at.y()), w.State().CurrentTile);
    }

    void rightClicksPickCodesAndPlaceTsaTiles() {
        OpenDemoWindow w;
        const QPoint at(2 * 32 + 1, 0);  // a steel border cell
        w.Click(w.LevelView(), Qt::RightButton, at);
        QCOMPARE(w.State().CurrentTile, std::uint8_t{3});
        // The picker's frame around block 3, at once.
        QCOMPARE(w.Picker()->Picture().pixel(16, 16), qRgb(255, 0, 0));

        // Without a TSA Blocks window a right click only selects.
        const std::vector<std::uint8_t> before = w.data.RomImage.Bytes();
        w.Click(w.Picker(), Qt::RightButton, QPoint(32 + 20, 32 + 20));  // block 3, lower right
        QCOMPARE(w.State().CurrentTile, std::uint8_t{3});
        QVERIFY(w.data.RomImage.Bytes() == before);

        w.State().SelectedTsaTile = 5;
        const int entry = w.data.Description.WorldBlocksTable.Get(0, 3);
        const std::uint8_t quarter0 = w.Rom().TsaTile(entry, 0);
        w.Click(w.Picker(), Qt::RightButton, QPoint(32 + 20, 32 + 20));
        QCOMPARE(w.Rom().TsaTile(entry, 3), std::uint8_t{5});
        QCOMPARE(w.Rom().TsaTile(entry, 0), quarter0);
        // The exit shares the steel wall's entry and is redrawn with it.
        const Bitmap32& strip = w.Pictures().BlockStrips()[0];
        Bitmap32 fresh = strip;
        w.Window().View().ShowAnew();
        QVERIFY(w.Pictures().BlockStrips()[0] == fresh);

        w.Click(w.Picker(), Qt::LeftButton, QPoint(10, 7 * 32 + 10));
        QCOMPARE(w.State().CurrentTile, std::uint8_t{14});
        QCOMPARE(w.Picker()->Picture().pixel(0, 112), qRgb(255, 0, 0));
    }

    void dragsPaintEveryCellUnderTheMouseAndIgnoreTheOutside() {
        OpenDemoWindow w;
        w.State().CurrentTile = 0;
        QTest::mousePress(w.LevelView(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        for (int x = 40; x < 40 + 5 * 32; x += 8) {
            QTest::mouseMove(w.LevelView(), QPoint(x, 40));
        }
        QTest::mouseMove(w.LevelView(), QPoint(-20, 40));  // outside: ignored
        QTest::mouseRelease(w.LevelView(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 40));
        for (int column = 1; column <= 5; ++column) {
            QCOMPARE(w.Grid().Get(1, column), std::uint8_t{0});
        }
        QCOMPARE(w.Grid().Get(1, 0), std::uint8_t{3});
    }

    void closeRomAsksAndDoesWhatTheAnswerSays() {
        {
            OpenDemoWindow w;
            w.EraseLevel();
            w.messages.answer = MessageService::Answer::Cancel;
            w.Action("actCloseROM")->trigger();
            QCOMPARE(w.messages.Texts(),
                     QStringList{"Do you wish to save the ROM before closing?"});
            QVERIFY(w.window->RomOpen());
            QVERIFY(w.LevelView()->isVisible());
        }
        {
            OpenDemoWindow w;
            w.EraseLevel();
            w.messages.answer = MessageService::Answer::No;
            w.Action("actCloseROM")->trigger();
            QVERIFY(!w.window->RomOpen());
            QVERIFY(w.data.RomImage.Empty());
            QVERIFY(!w.LevelView()->isVisible());
            QVERIFY(!w.Find<QStatusBar>("StatusBar")->isVisible());
            QVERIFY(!w.Action("actSaveROM")->isEnabled());
            QVERIFY(w.Action("actOpenROM")->isEnabled());
            QCOMPARE(w.window->windowTitle(), QString("Korvex v0.8"));
            QVERIFY(ReadBytes(w.rom) == w.original);
        }
        {
            OpenDemoWindow w;
            w.EraseLevel();
            w.messages.answer = MessageService::Answer::Yes;
            w.Action("actCloseROM")->trigger();
            QCOMPARE(w.messages.Texts(), (QStringList{"Do you wish to save the ROM before closing?",
                                                      "Changes saved."}));
            QVERIFY(!w.window->RomOpen());
            QVERIFY(ReadBytes(w.rom) != w.original);
        }
        {
            // Nothing that Save would write: no question, as Exit and Open
            // ask; an edit taken back is nothing.
            OpenDemoWindow w;
            w.Action("actRubLevel")->trigger();
            w.Action("actUndo")->trigger();
            w.Action("actCloseROM")->trigger();
            QVERIFY(w.messages.shown.empty());
            QVERIFY(!w.window->RomOpen());
        }
    }

    // Ending the program or opening another image would lose unsaved work:
    // the window asks first, and only when there is something to lose.
    void unsavedWorkIsNeverDroppedWithoutAQuestion() {
        OpenDemoWindow w;
        QVERIFY(w.window->close());  // nothing to lose, no question
        QVERIFY(w.messages.shown.empty());

        OpenDemoWindow edited;
        edited.EraseLevel();
        edited.messages.answer = MessageService::Answer::Cancel;
        QVERIFY(!edited.window->close());
        QCOMPARE(edited.messages.Texts().size(), 1);
        edited.messages.answer = MessageService::Answer::Yes;
        QVERIFY(edited.window->close());
        QVERIFY(ReadBytes(edited.rom) != edited.original);
    }

    // An empty file opens like any other: the window and the data agree that
    // an image is open, and saving gives back its 0 bytes.
    void anEmptyImageIsOpenForTheWindowAndTheData() {
        OpenDemoWindow w;
        const fs::path empty = w.folder.Write("roms/empty.nes", "");
        w.messages.yes = true;  // open it anyway
        w.window->OpenRom(empty);
        QVERIFY(w.window->RomOpen());
        QVERIFY(w.data.RomOpen());
        QVERIFY(w.Action("actSaveROM")->isEnabled());
        QCOMPARE(w.window->RomPath(), empty);
        w.messages.Clear();
        w.Action("actSaveROM")->trigger();
        QCOMPARE(w.messages.Texts(), QStringList{"Changes saved."});
        QCOMPARE(fs::file_size(empty), std::uintmax_t{0});
        w.messages.answer = MessageService::Answer::No;
        w.Action("actCloseROM")->trigger();
        QVERIFY(!w.window->RomOpen());
        QVERIFY(!w.data.RomOpen());
    }

    // A save that fails says so, and the work stays open and unsaved.
    void aFailedSaveKeepsTheWorkOpenAndUnsaved() {
        OpenDemoWindow w;
        w.EraseLevel();
        fs::remove(w.rom);
        fs::create_directory(w.rom);  // nothing can be written there, not even by root
        SharedMessages().Clear();
        w.Action("actSaveROM")->trigger();
        // The application's error box, and no "Changes saved."
        QCOMPARE(SharedMessages().Texts(),
                 QStringList{QString::fromStdString(
                     WithReason("Cannot create file " + w.rom.string(), EISDIR) + ".")});
        QVERIFY(w.messages.shown.empty());
        QVERIFY(w.window->RomOpen());
        QVERIFY(!w.window->close());  // Cancel to the question about unsaved work
        QCOMPARE(w.messages.Texts(),
                 QStringList{"The ROM has changes that are not saved. Do you wish to save them "
                             "first?"});
    }

    // The list of what does not fit is shown before the settings are
    // written, so a settings file that cannot be written does not hide it;
    // the path remembered is the whole path, however the image was named.
    void theMisfitListComesBeforeTheSettingsAreWritten() {
        OpenDemoWindow w;
        const fs::path small = w.folder.Write("roms/small.nes", std::vector<std::uint8_t>(100, 0));
        fs::remove(w.folder / "options.ini");
        fs::create_directory(w.folder / "options.ini");
        w.messages.Clear();
        w.messages.yes = true;  // open it anyway
        QString error;
        try {
            w.window->OpenRom(small);
        } catch (const KorvexError& e) {
            error = QString::fromUtf8(e.what());
        }
        QVERIFY(error.startsWith("Cannot create file "));
        QCOMPARE(w.messages.shown.size(), std::size_t{2});
        QVERIFY(w.messages.shown.back().text.startsWith("The game data description does not fit"));

        fs::remove(w.folder / "options.ini");
        const QString before = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(w.folder.path().string()));
        w.window->OpenRom("roms/demo.nes");
        QDir::setCurrent(before);
        QCOMPARE(w.data.Settings.LastROMLoaded, (w.folder / "roms" / "demo.nes").string());
        QCOMPARE(w.window->RomPath(), w.folder / "roms" / "demo.nes");
    }

    void theAnimationCyclesReadyFrames() {
        OpenDemoWindow w;
        auto* animate = w.Find<QToolButton>("tlbAnimate");
        animate->click();
        QVERIFY(w.State().AnimateEnabled);
        for (const int expected : {1, 2, 3, 0, 1}) {
            w.window->TimerTimer();
            QCOMPARE(w.State().AnimationFrame, expected);
            const Bitmap32& frame = w.Pictures().FrameBitmaps()[static_cast<std::size_t>(expected)];
            const QImage shown = w.LevelView()->Picture();
            QCOMPARE(shown.pixel(100, 100), frame.Pixel(100, 100));
        }
        animate->click();
        QVERIFY(!w.State().AnimateEnabled);
        QCOMPARE(w.State().AnimationFrame, 0);
        w.window->TimerTimer();
        QCOMPARE(w.State().AnimationFrame, 0);
        animate->click();
        animate->click();
        QCOMPARE(w.State().AnimationFrame, 0);
    }

    // The window hears every key release, whichever control has the focus.
    void keyReleasesReachTheWindowFromAnyControl() {
        OpenDemoWindow w;
        auto* scrollBar = w.Find<QScrollBar>("HorzScrollBar");
        scrollBar->setFocus();
        w.SetCell(1, 1, 0xC);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(scrollBar, &release);
        QCOMPARE(w.RomCell(1, 1), std::uint8_t{0xC});
        QTest::keyClick(scrollBar, Qt::Key_PageDown);
        QCOMPARE(w.CurrentLevel(), 23);
    }

    // A held key as X11 reports it: a press, then an auto-repeated release
    // and press for every repeat, then the real release. The window acts
    // once, at the real release.
    void aHeldKeyActsOnceWhenItIsLetGo() {
        const struct {
            Qt::Key key;
            int level;
            bool startEditing;
        } cases[] = {
            {Qt::Key_PageDown, 23, false},
            {Qt::Key_PageUp, 1, false},
            {Qt::Key_F11, 0, true},
            {Qt::Key_Right, 0, false},
        };
        for (const auto& c : cases) {
            OpenDemoWindow w;
            QWidget* target = w.window.get();
            const auto send = [&](QEvent::Type type, bool autoRepeat) {
                QKeyEvent event(type, c.key, Qt::NoModifier, QString(), autoRepeat);
                QApplication::sendEvent(target, &event);
            };
            w.SetCell(1, 1, 0xC);
            send(QEvent::KeyPress, false);
            for (int repeat = 0; repeat < 20; ++repeat) {
                send(QEvent::KeyRelease, true);
                send(QEvent::KeyPress, true);
            }
            // Nothing happens while the key is held.
            QCOMPARE(w.CurrentLevel(), 0);
            QVERIFY(!w.State().StartEditing);
            send(QEvent::KeyRelease, false);
            QCOMPARE(w.CurrentLevel(), c.level);
            QCOMPARE(w.State().StartEditing, c.startEditing);
            if (c.key != Qt::Key_F11) {
                QCOMPARE(
                    w.data.RomImage.Read(w.data.Description.LevelTable[0].LevelOffset + 20) >> 4,
                    0xC);
            }
        }
    }

    void anAnimationIntervalOfZeroStopsTheTimer() {
        OpenDemoWindow w;
        auto* timer = w.Find<QTimer>("Timer");
        w.data.Settings.TimeFrameAnimation = 0;
        w.Find<QToolButton>("tlbAnimate")->click();
        QVERIFY(w.State().AnimateEnabled);
        QVERIFY(!timer->isActive());
        w.Find<QToolButton>("tlbAnimate")->click();
        w.data.Settings.TimeFrameAnimation = 100;
        w.Find<QToolButton>("tlbAnimate")->click();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 100);
    }

    void gridlinesFollowTheirToggle() {
        OpenDemoWindow w;
        w.data.Settings.GridlineColour = 11;
        auto* gridlines = w.Find<QToolButton>("tlbGridlines");
        gridlines->setChecked(false);
        gridlines->click();
        QCOMPARE(w.LevelView()->Picture().pixel(16, 0), qRgb(255, 0, 0));
        gridlines->click();
        QVERIFY(w.LevelView()->Picture().pixel(16, 0) != qRgb(255, 0, 0));
    }

    void theScrollBarsMoveTheView() {
        OpenDemoWindow w;
        auto* horizontal = w.Find<QScrollBar>("HorzScrollBar");
        auto* vertical = w.Find<QScrollBar>("VertScrollBar");
        QCOMPARE(horizontal->maximum(), 24);
        QCOMPARE(vertical->maximum(), 7);
        horizontal->setValue(24);
        vertical->setValue(7);
        // The bottom-right cell of the view is the level's corner, steel.
        QCOMPARE(w.CellAt(511, 479), std::uint8_t{3});
        const Bitmap32& strip = w.Pictures().BlockStrips()[0];
        QCOMPARE(w.LevelView()->Picture().pixel(255, 239), strip.Pixel(16 * 3 + 15, 15));
    }

    // The picker names the code under the mouse, as a tool tip and in the
    // status bar; over the cave the status bar names the cell, and the zoom
    // is there too.
    void theStatusBarNamesWhatTheMouseIsOver() {
        OpenDemoWindow w;
        const auto hover = [](QWidget* view, QPoint at) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        };
        const auto panel = [&](const char* name) { return w.Find<QLabel>(name)->text(); };
        hover(w.Picker(), QPoint(10, 4 * 32 + 10));
        QCOMPARE(w.Picker()->toolTip(), QString("$8 Diamond"));
        QCOMPARE(panel("PositionPanel"), QString("$8 Diamond"));
        hover(w.Picker(), QPoint(32 + 10, 6 * 32 + 10));
        QCOMPARE(panel("PositionPanel"), QString("$D Amoeba"));

        hover(w.LevelView(), QPoint(5 * 32 + 3, 4 * 32 + 3));
        QCOMPARE(panel("PositionPanel"), QString("row 5, column 6"));
        QCOMPARE(panel("ZoomPanel"), QString("2x"));
        w.Action("actZoomIn")->trigger();
        QCOMPARE(panel("ZoomPanel"), QString("3x"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w.LevelView(), &leave);
        QCOMPARE(panel("PositionPanel"), QString());

        // Whatever they show, the panels never widen the window: every code
        // named in the picker and counted in the cave.
        w.Action("actActualSize")->trigger();
        const int width = w.window->width();
        for (int code = 0; code < 16; ++code) {
            w.SetCell(3 + code / 8, 3 + code % 8, std::uint8_t(code));
        }
        for (int code = 0; code < 16; ++code) {
            hover(w.Picker(), QPoint(32 * (code % 2) + 5, 32 * (code / 2) + 5));
            hover(w.LevelView(), QPoint(32 * (3 + code % 8) + 5, 32 * (3 + code / 8) + 5));
            QVERIFY(w.Find<QLabel>("CountPanel")
                        ->text()
                        .contains(QString::fromUtf8(cells::CodeName(std::uint8_t(code)))));
            QApplication::processEvents();
            QCOMPARE(w.window->width(), width);
        }
    }

    // While the cave has the keyboard, the digits and the letters A to F
    // choose a code, and the picker's frame follows; B keeps choosing the
    // brush, Shift+B is code B.
    void codesAreChosenFromTheKeyboard() {
        OpenDemoWindow w;
        w.Find<QWidget>("LevelView")->setFocus();
        const struct {
            int key;
            Qt::KeyboardModifiers modifiers;
            int code;
        } cases[] = {{Qt::Key_8, Qt::NoModifier, 8},     {Qt::Key_C, Qt::NoModifier, 12},
                     {Qt::Key_B, Qt::ShiftModifier, 11}, {Qt::Key_0, Qt::NoModifier, 0},
                     {Qt::Key_E, Qt::ShiftModifier, 14}, {Qt::Key_A, Qt::NoModifier, 10}};
        for (const auto& c : cases) {
            QTest::keyClick(w.Find<QWidget>("LevelView"), Qt::Key(c.key), c.modifiers);
            QCOMPARE(int(w.State().CurrentTile), c.code);
            QCOMPARE(w.Picker()->Picture().pixel(16 * (c.code % 2), 16 * (c.code / 2)),
                     qRgb(255, 0, 0));
        }
        // A key a command uses is left to the command.
        QTest::keyClick(w.Find<QWidget>("LevelView"), Qt::Key_B);
        QCOMPARE(int(w.State().CurrentTile), 10);
    }

    void shortcutsAndCaptions() {
        OpenDemoWindow w;
        const std::pair<const char*, const char*> shortcuts[] = {
            {"actOpenROM", "Ctrl+O"},
            {"actSaveROM", "Ctrl+S"},
            {"actCloseROM", "Ctrl+W"},
            {"actCreateImport", "Ctrl+I"},
            {"actCreateExport", "Ctrl+E"},
            {"actCreateOptions", "Ctrl+Alt+O"},
            {"actCreateProperties", "Ctrl+Alt+L"},
            {"actCreateScrollEditor", "Ctrl+Alt+S"},
            {"actCreatePassword", "Ctrl+Alt+P"},
            {"actCreatePaletteEditor", "Ctrl+Alt+A"},
            {"actCreateTSAEditor", "Ctrl+Alt+T"},
            {"actCreateStartingLives", "Ctrl+Alt+I"},
            {"actCreateWorldMap", "Ctrl+Alt+W"},
            {"actCreateRockFordsPalette", "Ctrl+R"},
            {"actCreateTitleLogo", "Ctrl+Alt+E"},
            {"actZoomIn", "Ctrl++"},
            {"actZoomOut", "Ctrl+-"},
            {"actActualSize", "Ctrl+0"},
        };
        for (const auto& [name, keys] : shortcuts) {
            QCOMPARE(w.Action(name)->shortcut().toString(), QString(keys));
        }
        // Exit: the desktop's Ctrl+Q, shown in the menu, and Ctrl+X as ever.
        QCOMPARE(w.Action("mnuExit")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+Q"), QKeySequence("Ctrl+X")}));
        QCOMPARE(w.Action("actCreateTitleLogo")->text(), QString("&Title Logo Editor"));
        QCOMPARE(w.Action("actCreateJumpTo")->text(), QString("Jump To.."));
        QCOMPARE(w.Action("actCreateTSAEditor")->toolTip(), QString("Use the TSA Editor"));
    }

    // An image of a known release without a description of its own: the
    // window offers to make one from the image's tables.
    void aKnownReleaseWithoutADescriptionGetsOneOnRequest() {
        OpenDemoWindow w;
        QCOMPARE(w.Find<QLabel>("ReleasePanel")->text(), QString("Korvex demo ROM"));
        std::vector<std::uint8_t> usa = demo::MakeDemoRom();
        ForgeCrc32(std::span(usa).subspan(0x10, 0x8000), 0x62DFC064);
        ForgeCrc32(std::span(usa).subspan(0x8010, 0x8000), 0xACFD0E95);
        const fs::path usaRom = w.folder.Write("roms/usa.nes", usa);
        const std::string catalogue = ReadText(w.folder / "Data" / "list.dat");

        w.messages.yes = false;
        w.window->OpenRom(usaRom);
        QCOMPARE(w.messages.Texts(),
                 QStringList{"Create a description of this ROM from its own tables?"});
        QCOMPARE(w.Find<QLabel>("ReleasePanel")->text(), QString("Boulder Dash (USA)"));
        QCOMPARE(ReadText(w.folder / "Data" / "list.dat"), catalogue);
        QVERIFY(!fs::exists(w.folder / "Data" / "usa.ini"));

        w.messages.Clear();
        w.messages.yes = true;
        w.window->OpenRom(usaRom);
        QCOMPARE(w.messages.Texts().size(), 1);
        QCOMPARE(ReadText(w.folder / "Data" / "usa.ini"), DescribeRomAsText(RomBytes(usa)));
        QCOMPARE(ReadText(w.folder / "Data" / "list.dat"),
                 catalogue + "usa.ini:Boulder Dash (USA), described by Korvex\r\n");
        QCOMPARE(w.data.Settings.DataFile, 1);
        QCOMPARE(w.data.Settings.DataFilePath, w.folder / "Data" / "usa.ini");
        QCOMPARE(IniFile::Load(w.folder / "options.ini", kSettingsLimit)
                     .ReadInteger("Options", "DataFile", -1),
                 1);
        QVERIFY(w.data.Description == DescribeRomFromTables(RomBytes(usa)));
        QCOMPARE(w.window->windowTitle(), QString("Korvex v0.8 - World 1-1"));

        w.messages.Clear();
        w.window->OpenRom(usaRom);
        QVERIFY(w.messages.shown.empty());  // listed now: no question
    }

    void anExistingDescriptionIsReplacedOnlyWhenTheUserSaysSo() {
        OpenDemoWindow w;
        std::vector<std::uint8_t> japan = demo::MakeDemoRom();
        ForgeCrc32(std::span(japan).subspan(0x10, 0x8000), 0xC6475C2A);
        ForgeCrc32(std::span(japan).subspan(0x8010, 0x8000), 0xF2B91C72);
        const fs::path rom = w.folder.Write("roms/japan.nes", japan);
        w.folder.Write("Data/JAPAN.INI", "; my own work\r\n");
        // Yes to making a description, no to replacing the file.
        w.messages.Clear();
        w.messages.yesAnswers = {true, false};
        w.window->OpenRom(rom);
        QCOMPARE(w.messages.Texts().size(), 2);
        QVERIFY(w.messages.Texts()[1].startsWith("The file "));
        QCOMPARE(ReadText(w.folder / "Data" / "JAPAN.INI"), std::string("; my own work\r\n"));
        QVERIFY(ReadText(w.folder / "Data" / "list.dat").find("japan.ini:Boulder Dash (Japan)") !=
                std::string::npos);
    }

    // Opening fails as a whole: the image that was open stays open, with
    // the path Save ROM writes to.
    void aFailedOpenChangesNothing() {
        OpenDemoWindow w;
        w.EraseLevel();
        const std::vector<std::uint8_t> erased = w.data.RomImage.Bytes();
        const fs::path other = w.folder.Write("roms/other.nes", std::vector<std::uint8_t>(100, 1));
        // A description beyond any size a description can have: refused
        // before it is read.
        const fs::path huge = w.folder.Write("Data/huge.ini", "");
        fs::resize_file(huge, 5 * kMiB);
        w.data.Settings.DataFilePath = huge;
        bool threw = false;
        try {
            w.window->OpenRom(other);
        } catch (const KorvexError&) {
            threw = true;
        }
        QVERIFY(threw);
        QVERIFY(w.data.RomImage.Bytes() == erased);
        QCOMPARE(w.window->RomPath(), w.rom);
        QCOMPARE(w.Grid().Get(1, 1), std::uint8_t{2});
    }

    void aDescriptionThatDoesNotFitIsReportedOnceWhenOpening() {
        OpenDemoWindow w;
        const fs::path small =
            w.folder.Write("roms/small.nes", std::vector<std::uint8_t>(0x8000, 0));
        w.messages.Clear();
        w.messages.yes = true;  // open it anyway
        w.window->OpenRom(small);
        QCOMPARE(w.messages.shown.size(), std::size_t{2});
        const QString text = w.messages.shown.back().text;
        QVERIFY(text.startsWith("The game data description does not fit this ROM image."));
        QVERIFY(
            text.contains("FirstAniTile (0x8010 + 4096 bytes) lies beyond the end of the ROM "
                          "image (32768 bytes)"));
        QVERIFY(text.contains(" more."));
        QCOMPARE(w.window->windowTitle(), QString("Korvex v0.8 - World 1-1"));
    }
};

KORVEX_GUI_TEST(MainWindowTest);

}  // namespace korvex::testing

#include "MainWindowTest.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics data editors on the demo image: the world and Rockford
// palettes without a main window, the TSA Blocks window with the real one,
// the title logo and the world map.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"
#include "ModalDialog.h"
#include "dialogs/graphics/TfrmPaletteEditor.h"
#include "dialogs/graphics/TfrmRockFordsColours.h"
#include "dialogs/graphics/TfrmTitleLogo.h"
#include "dialogs/graphics/TfrmWorldMapEditor.h"
#include "graphics/BlockGraphics.h"
#include "graphics/TileScreen.h"
#include "widgets/ImageView.h"

namespace korvex::testing {

namespace {

void Click(const QWidget& parent, const QString& view, QPoint at,
           Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Child<ImageView>(parent, view), button, Qt::NoModifier, at);
}

// Picks NES colour `colour` in a chooser.
void ChooseColour(const QWidget& dialog, int colour) {
    Click(dialog, "imgNESColours", QPoint(18 * (colour % 16) + 5, 18 * (colour / 16) + 5));
}

// The 256 pixels of block `code` in strip `frame`.
std::vector<std::uint32_t> BlockPixels(const std::array<Bitmap32, 4>& strips, int code,
                                       int frame = 0) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            pixels.push_back(strips[std::size_t(frame)].Pixel(16 * code + x, y));
        }
    }
    return pixels;
}

// The block of the level being edited as the image draws it now.
std::vector<std::uint32_t> FreshBlockPixels(const BoulderDashData& data, int code) {
    BlockGraphics fresh;
    fresh.Build(data, data.RomImage.TileSet());
    return BlockPixels(fresh.Strips, code);
}

std::vector<std::uint8_t> Bytes(const BoulderDashData& data, long long at, int count) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < count; ++i) {
        bytes.push_back(data.RomImage.Read(at + i));
    }
    return bytes;
}

}  // namespace

class GraphicsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SharedMessages().Clear(); }

    // Two slots share a group: a swatch of one changes the group in the
    // image at once, which the windows are told of, and the blocks of both
    // slots show it; OK keeps it.
    void aSwatchChangesItsGroupAtOnceAndOkKeepsIt() {
        DemoDialogContext demo;
        const int tileSet = demo.Rom().TileSet();
        demo.data.Description.WorldPaletteTable.Set(tileSet, 1, 5);
        demo.data.Description.WorldPaletteTable.Set(tileSet, 2, 5);
        demo.Rom().SetBlockPaletteAttribute(2, 1);
        demo.Rom().SetBlockPaletteAttribute(3, 2);
        const std::vector<std::uint32_t> block3 = FreshBlockPixels(demo.data, 3);
        const std::vector<std::uint32_t> block2 = FreshBlockPixels(demo.data, 2);

        TfrmPaletteEditor dialog(demo.Context(), nullptr);
        QCOMPARE(dialog.objectName(), QString("frmPaletteEditor"));
        ChooseColour(dialog, 0x16);
        QCOMPARE(Child<QLabel>(dialog, "lblCurrentPalette")->text(),
                 QString("Current Palette Colour: $00"));  // a click does not change it
        const int told = demo.heard.tables;
        for (int k = 1; k <= 4; ++k) {
            Click(dialog, QStringLiteral("imgWorldPal2%1").arg(k), QPoint(5, 5));
        }
        QCOMPARE(int(demo.Rom().PaletteGroup(5)[0]), 0x16);
        QCOMPARE(Child<ImageView>(dialog, "imgWorldPal33")->toolTip(), QString("$16"));
        QVERIFY(demo.heard.tables > told);
        QVERIFY(FreshBlockPixels(demo.data, 2) != block2);
        QVERIFY(FreshBlockPixels(demo.data, 3) != block3);

        Child<QPushButton>(dialog, "cmdOK")->click();
        QCOMPARE(int(demo.data.RomImage.Read(demo.data.Description.PalData + 4 * 5 + 3)), 0x16);
        QVERIFY(FreshBlockPixels(demo.data, 3) != block3);
    }

    // Cancel and the close box alike: both tables back as they were, and the
    // windows told.
    void cancelAndTheCloseBoxUndoEveryEdit_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAndTheCloseBoxUndoEveryEdit() {
        QFETCH(bool, closeBox);
        DemoDialogContext demo;
        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();
        const std::vector<std::uint32_t> block8 = FreshBlockPixels(demo.data, 8);
        TfrmPaletteEditor dialog(demo.Context(), nullptr);
        dialog.show();
        ChooseColour(dialog, 0x30);
        for (int slot = 1; slot <= 4; ++slot) {
            Click(dialog, QStringLiteral("imgWorldPal%1%2").arg(slot).arg(1), QPoint(3, 3));
            Click(dialog, QStringLiteral("imgWorldPal%1%2").arg(slot).arg(2), QPoint(3, 3));
        }
        auto* field = Child<QLineEdit>(dialog, "txtBlkPalAtt8");
        field->selectAll();
        QTest::keyClicks(field, "5");
        QVERIFY(demo.data.RomImage.Bytes() != before);
        const int told = demo.heard.tables;
        if (closeBox) {
            dialog.close();
        } else {
            Child<QPushButton>(dialog, "cmdCancel")->click();
        }
        QVERIFY(demo.data.RomImage.Bytes() == before);
        QVERIFY(FreshBlockPixels(demo.data, 8) == block8);
        QCOMPARE(demo.heard.tables, told + 1);
    }

    // Typed attributes are kept to 7; a stored one above 7 is shown whole and
    // kept while the user leaves it, and OK without edits keeps every byte.
    void attributesAreKeptToSevenAndOkWithoutEditsKeepsTheBytes() {
        DemoDialogContext demo;
        const long long attributes = demo.data.Description.BlockPalAtt;
        demo.data.RomImage.Write(attributes + 4, 12);                       // stored above 7
        demo.data.RomImage.Write(demo.data.Description.PalData + 7, 0x4F);  // above 63
        TfrmPaletteEditor dialog(demo.Context(), nullptr);
        QCOMPARE(Child<QLineEdit>(dialog, "txtBlkPalAtt4")->text(), QString("12"));
        QCOMPARE(int(demo.Rom().BlockPaletteAttribute(4)), 12);
        QCOMPARE(Child<QLabel>(dialog, "lblBlockNumber16")->text(), QString("15:"));

        auto* field = Child<QLineEdit>(dialog, "txtBlkPalAtt0");
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QString());
        QCOMPARE(int(demo.Rom().BlockPaletteAttribute(0)), 0);
        QTest::keyClicks(field, "9");
        QCOMPARE(field->text(), QString("7"));
        QCOMPARE(int(demo.Rom().BlockPaletteAttribute(0)), 7);

        const std::vector<std::uint8_t> palData =
            Bytes(demo.data, demo.data.Description.PalData, 112);
        Child<QPushButton>(dialog, "cmdOK")->click();
        QCOMPARE(int(demo.data.RomImage.Read(attributes + 4)), 12);
        QCOMPARE(int(demo.data.RomImage.Read(attributes + 0)), 7);
        QVERIFY(Bytes(demo.data, demo.data.Description.PalData, 112) == palData);

        // Untouched, every byte stays, however far outside the fields' range.
        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();
        TfrmPaletteEditor again(demo.Context(), nullptr);
        Child<QPushButton>(again, "cmdOK")->click();
        QVERIFY(demo.data.RomImage.Bytes() == before);
    }

    void theFourDisplayOnlySwatchesTakeNoColour() {
        DemoDialogContext demo;
        const long long palData = demo.data.Description.PalData;
        const std::vector<std::uint8_t> palettes = Bytes(demo.data, palData, 112);
        TfrmPaletteEditor dialog(demo.Context(), nullptr);
        ChooseColour(dialog, 0x21);
        for (int slot = 5; slot <= 8; ++slot) {
            demo.messages.Clear();
            Click(dialog, QStringLiteral("imgWorldPal%1%2").arg(slot).arg(4), QPoint(5, 5));
            QCOMPARE(demo.messages.Texts(),
                     QStringList{"This colour cannot be edited. It is only displayed."});
        }
        // A release off the swatch after a drag changes nothing either.
        Click(dialog, "imgWorldPal11", QPoint(5, 5));
        QCOMPARE(int(demo.Rom().PaletteGroup(
                     demo.data.Description.WorldPaletteTable.Get(demo.Rom().TileSet(), 0))[0]),
                 0x21);
        const std::vector<std::uint8_t> afterOne = Bytes(demo.data, palData, 112);
        QTest::mouseRelease(Child<ImageView>(dialog, "imgWorldPal12"), Qt::LeftButton,
                            Qt::NoModifier, QPoint(40, 5));
        QVERIFY(Bytes(demo.data, palData, 112) == afterOne);
        QVERIFY(afterOne != palettes);
    }

    // A tile set or group the description gives beyond the tables shows
    // colour 0 and takes no edit.
    void aTileSetOrGroupBeyondTheTablesShowsColourZero() {
        DemoDialogContext demo;
        demo.data.Description.LevelTable[0].LevelTileSet = 9;
        const std::vector<std::uint8_t> palettes = demo.data.RomImage.Bytes();
        {
            TfrmPaletteEditor dialog(demo.Context(), nullptr);
            QCOMPARE(Child<ImageView>(dialog, "imgWorldPal23")->toolTip(), QString("$00"));
            ChooseColour(dialog, 0x11);
            Click(dialog, "imgWorldPal23", QPoint(5, 5));
            Child<QPushButton>(dialog, "cmdOK")->click();
        }
        demo.data.Description.LevelTable[0].LevelTileSet = 0;
        demo.data.Description.WorldPaletteTable.Set(0, 2, 60);
        TfrmPaletteEditor dialog(demo.Context(), nullptr);
        ChooseColour(dialog, 0x11);
        Click(dialog, "imgWorldPal33", QPoint(5, 5));
        QVERIFY(demo.data.RomImage.Bytes() == palettes);
    }

    void rockfordsPaletteIsAPrivateCopyOfThirteenBytes() {
        DemoDialogContext demo;
        const long long at = demo.data.Description.RockfordPalette;
        demo.data.RomImage.Write(at + 12, 0xFF);
        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();
        {
            TfrmRockFordsColours dialog(demo.Context(), nullptr);
            QCOMPARE(dialog.objectName(), QString("frmRockFordsColours"));
            QCOMPARE(Child<ImageView>(dialog, "imgRockFordPal13")->toolTip(), QString("$FF"));
            ChooseColour(dialog, 0x0F);
            Click(dialog, "imgRockFordPal1", QPoint(5, 5));
            QCOMPARE(Child<ImageView>(dialog, "imgRockFordPal1")->toolTip(), QString("$0F"));
            Child<QPushButton>(dialog, "cmdCancel")->click();
        }
        QVERIFY(demo.data.RomImage.Bytes() == before);
        {
            TfrmRockFordsColours dialog(demo.Context(), nullptr);
            Child<QPushButton>(dialog, "cmdOK")->click();
        }
        QVERIFY(demo.data.RomImage.Bytes() == before);

        TfrmRockFordsColours dialog(demo.Context(), nullptr);
        ChooseColour(dialog, 0x2A);
        Click(dialog, "imgRockFordPal1", QPoint(5, 5));
        Click(dialog, "imgRockFordPal13", QPoint(5, 5));
        Child<QPushButton>(dialog, "cmdOK")->click();
        std::vector<std::uint8_t> expected = before;
        expected[std::size_t(at)] = 0x2A;
        expected[std::size_t(at + 12)] = 0x2A;
        QVERIFY(demo.data.RomImage.Bytes() == expected);
        QCOMPARE(demo.heard.tables, 0);
    }

    // Through the real window: one TSA Blocks window, its pick placed by a
    // right click in the picker on the quarter under the mouse.
    void theTsaWindowsPickIsPlacedByTheTilePicker() {
        OpenDemoWindow w;
        EditorState& state = w.State();
        const int tileSet = w.Rom().TileSet();
        // Codes 2 and 4 share an entry.
        const int entry = w.data.Description.WorldBlocksTable.Get(tileSet, 2);
        w.data.Description.WorldBlocksTable.Set(tileSet, 4, std::uint8_t(entry));
        w.Window().View().ShowAnew();
        const std::vector<std::uint8_t> before = w.data.RomImage.Bytes();

        // Closed: a right click only selects.
        QTest::mouseClick(w.Picker(), Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
        QCOMPARE(int(state.CurrentTile), 3);
        QVERIFY(w.data.RomImage.Bytes() == before);

        w.Action("actCreateTSAEditor")->trigger();
        w.Action("actCreateTSAEditor")->trigger();
        const QList<QWidget*> windows = w.window->findChildren<QWidget*>("frmTSAEditor");
        QCOMPARE(windows.size(), 1);
        QWidget* tsaWindow = windows.front();
        QCOMPARE(tsaWindow->windowTitle(), QString("TSA Blocks"));
        QCOMPARE(int(state.SelectedTsaTile), 0);
        // Tile 0 at once: the lower-right quarter of block 2 is byte 3.
        QTest::mouseClick(w.Picker(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20 + 32));
        QCOMPARE(int(w.Rom().TsaTile(entry, 3)), 0);

        // Column 15, row 7 is tile 127; the upper-right quarter is byte 1.
        Click(*tsaWindow, "imgTSABlocks", QPoint(15 * 16 + 3, 7 * 16 + 3));
        QCOMPARE(int(state.SelectedTsaTile), 127);
        QTest::mouseRelease(Child<ImageView>(*tsaWindow, "imgTSABlocks"), Qt::LeftButton,
                            Qt::NoModifier, QPoint(300, 5));  // off the view: ignored
        QCOMPARE(int(state.SelectedTsaTile), 127);
        QTest::mouseClick(w.Picker(), Qt::RightButton, Qt::NoModifier, QPoint(20, 4 + 32));
        QCOMPARE(int(w.Rom().TsaTile(entry, 1)), 127);
        QCOMPARE(int(state.CurrentTile), 2);
        // Both codes of the entry are redrawn.
        QVERIFY(BlockPixels(w.Pictures().BlockStrips(), 2) == FreshBlockPixels(w.data, 2));
        QVERIFY(BlockPixels(w.Pictures().BlockStrips(), 4) == FreshBlockPixels(w.data, 4));
        // A left click never assigns: the entry's two quarters are all that
        // changed.
        QTest::mouseClick(w.Picker(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4 + 32));
        std::vector<std::uint8_t> expected = before;
        const auto quarter = [&](int q) {
            return std::size_t(w.data.Description.TSAData + 4 * entry + q);
        };
        expected[quarter(1)] = 127;
        expected[quarter(3)] = 0;
        QVERIFY(w.data.RomImage.Bytes() == expected);

        tsaWindow->close();
        QApplication::processEvents();
        QCOMPARE(int(state.SelectedTsaTile), 255);
        QVERIFY(w.window->findChild<QWidget*>("frmTSAEditor") == nullptr);
        QTest::mouseClick(w.Picker(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20 + 32));
        QVERIFY(w.data.RomImage.Bytes() == expected);
    }

    // Each editor says in one line at the top what its mouse buttons do and
    // what a change affects; the TSA window's line follows the level shown.
    void theEditorsSayWhatTheMouseDoesAndWhatChanges() {
        OpenDemoWindow w;
        const auto checkLine = [](QWidget& window, const QString& start, const QString& end) {
            auto* line = Child<QLabel>(window, "lblHint");
            QVERIFY2(line->text().startsWith(start), qPrintable(line->text()));
            QVERIFY2(line->text().endsWith(end), qPrintable(line->text()));
            QVERIFY(!line->text().contains('\n'));
            // Whole, on one line, above every other control.
            QVERIFY(line->width() >= line->fontMetrics().horizontalAdvance(line->text()));
            QVERIFY(line->geometry().right() < window.width());
            for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (control != line && control->isVisibleTo(&window)) {
                    QVERIFY2(control->y() >= line->geometry().bottom(),
                             qPrintable(control->objectName()));
                }
            }
        };
        const std::tuple<const char*, QString, QString> dialogs[] = {
            {"actCreatePaletteEditor", "Click a colour in the chart, then a swatch",
             "Tile set 1: levels 4 to 7."},
            {"actCreateTitleLogo", "Left button: paint the chosen tile",
             "Changes the title screen, no level."},
            {"actCreateWorldMap", "Left button: place the chosen tile",
             "Changes the map shown between worlds, no level."},
        };
        for (int i = 0; i < 4; ++i) {
            w.KeyUp(Qt::Key_PageUp);  // level 4, tile set 1
        }
        for (const auto& [action, start, end] : dialogs) {
            InTheDialog([&](QDialog& dialog) {
                checkLine(dialog, start, end);
                dialog.reject();
            });
            w.Action(action)->trigger();
        }

        w.Action("actCreateTSAEditor")->trigger();
        QWidget* tsa = w.window->findChild<QWidget*>("frmTSAEditor");
        checkLine(*tsa, "Click: pick a tile. Right-click a block's quarter in the picker",
                  "Tile set 1: levels 4 to 7.");
        // The picture keeps its size below the line.
        QCOMPARE(Child<ImageView>(*tsa, "imgTSABlocks")->size(), QSize(256, 128));
        w.KeyUp(Qt::Key_PageUp);
        checkLine(*tsa, "Click: pick", "Tile set 1: levels 4 to 7.");
        for (int i = 0; i < 4; ++i) {
            w.KeyUp(Qt::Key_PageUp);  // level 9, tile set 2
        }
        checkLine(*tsa, "Click: pick", "Tile set 2: levels 8 to 11.");
        tsa->close();
    }

    void theTitleLogoPaintsTilesAndStepsShiftedAreas() {
        DemoDialogContext demo;
        const GameDataDescription& d = demo.data.Description;
        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();
        TfrmTitleLogo dialog(demo.Context(), nullptr);
        QCOMPARE(dialog.objectName(), QString("frmTitleLogo"));
        Click(dialog, "imgPatternTable", QPoint(5 * 16 + 4, 2 * 16 + 4));  // tile 37
        Click(dialog, "imgTitleLogo", QPoint(16 * 7 + 3, 16 * 4 + 3));
        // A drag paints every cell under the mouse, and off the logo nothing.
        auto* logo = Child<ImageView>(dialog, "imgTitleLogo");
        QTest::mousePress(logo, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        for (int x = 3; x < 16 * 4; x += 8) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 3), logo->mapToGlobal(QPointF(x, 3)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(logo, &move);
        }
        QMouseEvent off(QEvent::MouseMove, QPointF(-20, 3), logo->mapToGlobal(QPointF(-20, 3)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(logo, &off);
        QTest::mouseRelease(logo, Qt::LeftButton, Qt::NoModifier, QPoint(-20, 3));
        // Right clicks on the top-left area: bits 2-3 of the first byte.
        const int first = demo.data.RomImage.Read(d.TitleLogoAtt);
        Click(dialog, "imgTitleLogo", QPoint(5, 5), Qt::RightButton);
        Child<QPushButton>(dialog, "cmdOK")->click();
        QCOMPARE(int(demo.data.RomImage.Read(d.TitleLogoLoc + 20 * 4 + 7)), 37);
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(int(demo.data.RomImage.Read(d.TitleLogoLoc + c)), 37);
        }
        QCOMPARE(int(demo.data.RomImage.Read(d.TitleLogoLoc + 4)),
                 int(before[std::size_t(d.TitleLogoLoc + 4)]));
        const int stepped = demo.data.RomImage.Read(d.TitleLogoAtt);
        QCOMPARE(stepped & 0xF3, first & 0xF3);
        QCOMPARE((stepped >> 2) & 3, (((first >> 2) & 3) + 1) & 3);

        TfrmTitleLogo again(demo.Context(), nullptr);
        for (int i = 0; i < 4; ++i) {
            Click(again, "imgTitleLogo", QPoint(40, 20), Qt::RightButton);
        }
        const std::vector<std::uint8_t> stored = demo.data.RomImage.Bytes();
        Child<QPushButton>(again, "cmdOK")->click();
        QVERIFY(demo.data.RomImage.Bytes() == stored);
    }

    void gridlinesAreDrawnBetweenTheTiles() {
        DemoDialogContext demo;
        demo.data.Settings.GridlineColour = 11;  // red
        TfrmWorldMapEditor dialog(demo.Context(), nullptr);
        auto* map = Child<ImageView>(dialog, "imgWorldMap");
        const auto redPixels = [&] {
            int red = 0;
            const QImage picture = map->Picture();
            for (int x = 0; x < picture.width(); ++x) {
                red += picture.pixel(x, 100) == 0xFFFF0000u;
            }
            return red;
        };
        const int without = redPixels();
        Child<QCheckBox>(dialog, "chkGridlines")->click();
        QCOMPARE(redPixels() - without, 31);
        QCOMPARE(map->Picture().pixel(8, 0), 0xFFFF0000u);
        Child<QCheckBox>(dialog, "chkGridlines")->click();
        QCOMPARE(redPixels(), without);
    }

    void theWorldMapPaintsOnPressAndStepsUnshiftedAreas() {
        DemoDialogContext demo;
        const GameDataDescription& d = demo.data.Description;
        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();
        {
            TfrmWorldMapEditor dialog(demo.Context(), nullptr);
            Click(dialog, "imgWorldMap", QPoint(5, 5), Qt::RightButton);
            Child<QPushButton>(dialog, "cmdCancel")->click();
        }
        QVERIFY(demo.data.RomImage.Bytes() == before);

        TfrmWorldMapEditor dialog(demo.Context(), nullptr);
        Click(dialog, "imgPatternTable", QPoint(15 * 16 + 4, 15 * 16 + 4));  // tile 255
        auto* map = Child<ImageView>(dialog, "imgWorldMap");
        QTest::mousePress(map, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QMouseEvent move(QEvent::MouseMove, QPointF(40, 3), map->mapToGlobal(QPointF(40, 3)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map, &move);
        QTest::mouseRelease(map, Qt::LeftButton, Qt::NoModifier, QPoint(40, 3));
        Click(dialog, "imgWorldMap", QPoint(5, 5), Qt::RightButton);
        Click(dialog, "imgWorldMap", QPoint(16 * 4 + 3, 16 * 28 + 3), Qt::RightButton);
        Click(dialog, "imgWorldMap", QPoint(16 * 5 + 3, 16 * 29 + 3), Qt::RightButton);
        Child<QPushButton>(dialog, "cmdOK")->click();

        QCOMPARE(int(demo.data.RomImage.Read(d.WorldMapStart)), 255);
        QCOMPARE(demo.data.RomImage.Read(d.WorldMapStart + 2),
                 before[std::size_t(d.WorldMapStart + 2)]);
        const auto attribute = [&](int at) {
            return int(demo.data.RomImage.Read(d.WorldMapAttributes + at));
        };
        const auto old = [&](int at) {
            return int(before[std::size_t(d.WorldMapAttributes + at)]);
        };
        QCOMPARE(attribute(0) & 0xFC, old(0) & 0xFC);
        QCOMPARE(attribute(0) & 3, ((old(0) & 3) + 1) & 3);
        // Tile rows 28 and 29, columns 4 and 5, are grid row 14, column 2:
        // bits 0-1 of row 7's byte 1, stepped twice; bits 4-7 as they were.
        QCOMPARE(attribute(57) & 0xFC, old(57) & 0xFC);
        QCOMPARE(attribute(57) & 3, ((old(57) & 3) + 2) & 3);
        for (int i = 0; i < 64; ++i) {
            if (i != 0 && i != 57) {
                QCOMPARE(attribute(i), old(i));
            }
        }
    }

    // On a screen too short for twice the game's pixels the views show the
    // pictures at their own size, and the mouse still finds its tile.
    void atTheGamesOwnSizeTheMouseFindsItsTile() {
        DemoDialogContext demo;
        const GameDataDescription& d = demo.data.Description;
        const std::vector<std::uint8_t> before = demo.data.RomImage.Bytes();
        TfrmWorldMapEditor dialog(demo.Context(), nullptr);
        QCOMPARE(dialog.ViewScale(), 2);  // the test screen has room
        dialog.SetViewScale(1);
        auto* map = Child<ImageView>(dialog, "imgWorldMap");
        QCOMPARE(map->size(), QSize(256, 240));
        QCOMPARE(Child<ImageView>(dialog, "imgPatternTable")->size(), QSize(128, 128));
        Click(dialog, "imgPatternTable", QPoint(15 * 8 + 4, 15 * 8 + 4));  // tile 255
        Click(dialog, "imgWorldMap", QPoint(8 * 5 + 3, 8 * 3 + 3));
        Click(dialog, "imgWorldMap", QPoint(8 * 32 + 3, 3));  // off the map
        Child<QPushButton>(dialog, "cmdOK")->click();
        std::vector<std::uint8_t> expected = before;
        expected[std::size_t(d.WorldMapStart + 32 * 3 + 5)] = 255;
        QVERIFY(demo.data.RomImage.Bytes() == expected);
    }
};

KORVEX_GUI_TEST(GraphicsDialogsTest);

}  // namespace korvex::testing

#include "GraphicsDialogsTest.moc"

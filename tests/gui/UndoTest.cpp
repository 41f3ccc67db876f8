// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history of the main window: every gesture one step, every kind
// of step undone and redone to the exact bytes and pictures.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>
#include <functional>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"
#include "ModalDialog.h"
#include "exchange/LevelFile.h"

namespace korvex::testing {

namespace {

// What Save ROM would write now.
std::vector<std::uint8_t> WhatSaveWrites(const OpenDemoWindow& w) {
    // The ROM image's bytes as they are in memory now.
    return w.data.RomImage.Bytes();
}

// Everything a step could change. The defaulted == compares the bytes, both pictures and the level
// number field by field.
struct Shown {
    std::vector<std::uint8_t> bytes;
    QImage level;
    QImage picker;
    int currentLevel;
    bool operator==(const Shown&) const = default;
};

Shown WhatIsShown(const OpenDemoWindow& w) {
    return {WhatSaveWrites(w), w.LevelView()->Picture(), w.Picker()->Picture(), w.CurrentLevel()};
}

// One drag: press, then "moves" motion events with the left button held, then release. Each motion
// is sent directly so none is merged with another.
void Stroke(OpenDemoWindow& w, int moves) {
    ImageView* view = w.LevelView();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    for (int i = 0; i < moves; ++i) {
        // % binds before +, so x runs 40..439 and y 40..419. For example i = 49 gives (40 + 441 %
        // 400, 40 + 637 % 380) = (81, 297).
        const QPointF at(40 + 9 * i % 400, 40 + 13 * i % 380);
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
    // Releasing at x = 600, off the view, must still end the stroke.
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(600, 40));  // off the view
}

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SharedMessages().Clear(); }

    void aStrokeOfFiftyMovesIsOneStep() {
        OpenDemoWindow w;
        QAction* undo = w.Action("actUndo");
        QAction* redo = w.Action("actRedo");
        // A fresh window has no history.
        QVERIFY(!undo->isEnabled());
        w.State().CurrentTile = 0xD;
        const Shown before = WhatIsShown(w);
        Stroke(w, 50);
        const Shown after = WhatIsShown(w);
        QVERIFY(!(after == before));
        QCOMPARE(undo->text(), QString("Undo Paint"));
        undo->trigger();
        // One undo takes back all 50 moves and empties the undo side.
        QVERIFY(WhatIsShown(w) == before);
        QVERIFY(!undo->isEnabled());
        QCOMPARE(redo->text(), QString("Redo Paint"));
        redo->trigger();
        QVERIFY(WhatIsShown(w) == after);
        QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        // Redo has two shortcuts.
        QCOMPARE(redo->shortcuts().size(), 2);
    }

    // Every kind of step: done, undone to the bytes and pictures before it,
    // redone to those after it.
    void everyKindOfStepUndoesAndRedoesExactly_data() {
        QTest::addColumn<QString>("step");
        for (const char* step :
             {"Move Start", "Erase Level", "Random Level", "Assign Tile", "Level Properties",
              "Starting Lives", "Scroll Data", "Passwords", "Palettes", "Rockford Palette",
              "Title Logo", "World Map", "Import Level"}) {
            QTest::newRow(step) << QString(step);
        }
    }
    void everyKindOfStepUndoesAndRedoesExactly() {
        QFETCH(QString, step);
        OpenDemoWindow w;
        const std::filesystem::path level9 =
            w.folder.Write("level9.kdf", WriteLevelFile(w.data, 9));
        const Shown before = WhatIsShown(w);
        const auto click = [&](QWidget* view, QPoint at, Qt::MouseButton button) {
            QTest::mouseClick(view, button, Qt::NoModifier, at);
        };
        const auto typeInto = [](QDialog& dialog, const char* field, const QString& text) {
            auto* edit = Child<QLineEdit>(dialog, field);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
        };
        const auto ok = [](QDialog& dialog, const char* button = "cmdOK") {
            Child<QPushButton>(dialog, button)->click();
        };
        if (step == "Move Start") {
            w.KeyUp(Qt::Key_F11);
            click(w.LevelView(), QPoint(200, 200), Qt::LeftButton);
            // F11 is released before and after the click on the level view.
            w.KeyUp(Qt::Key_F11);
        } else if (step == "Erase Level") {
            w.Action("actRubLevel")->trigger();
        } else if (step == "Random Level") {
            w.Action("actRandomLevel")->trigger();
        } else if (step == "Assign Tile") {
            w.Action("actCreateTSAEditor")->trigger();
            QWidget* tsa = w.window->findChild<QWidget*>("frmTSAEditor");
            // With 16-pixel cells, (50, 18) is column 3, row 1, which is tile 1 × 16 + 3 = 19. The
            // right click then assigns it in the picker.
            click(tsa->findChild<ImageView*>("imgTSABlocks"), QPoint(3 * 16 + 2, 16 + 2),
                  Qt::LeftButton);  // tile 19
            click(w.Picker(), QPoint(20, 20), Qt::RightButton);
            w.window->findChild<QWidget*>("frmTSAEditor")->close();
        } else if (step == "Level Properties") {
            // Each dialog is modal, so its handling is queued with InTheDialog before the action
            // that opens it is triggered.
            InTheDialog([&](QDialog& d) {
                typeInto(d, "txtCrystals", "99");
                ok(d);
            });
            w.Action("actCreateProperties")->trigger();
        } else if (step == "Starting Lives") {
            InTheDialog([&](QDialog& d) {
                typeInto(d, "txtLives", "8");
                ok(d);
            });
            w.Action("actCreateStartingLives")->trigger();
        } else if (step == "Scroll Data") {
            InTheDialog([&](QDialog& d) {
                typeInto(d, "txtScrollTo2", "0123");
                ok(d);
            });
            w.Action("actCreateScrollEditor")->trigger();
        } else if (step == "Passwords") {
            InTheDialog([&](QDialog& d) {
                typeInto(d, "txtWorld4", "111111");
                ok(d);
            });
            w.Action("actCreatePassword")->trigger();
        } else if (step == "Palettes") {
            InTheDialog([&](QDialog& d) {
                // Column 5, row 2 of the 18-pixel colour cells.
                QTest::mouseClick(Child<ImageView>(d, "imgNESColours"), Qt::LeftButton,
                                  Qt::NoModifier, QPoint(5 * 18 + 4, 2 * 18 + 4));
                QTest::mouseClick(Child<ImageView>(d, "imgWorldPal12"), Qt::LeftButton,
                                  Qt::NoModifier, QPoint(4, 4));
                typeInto(d, "txtBlkPalAtt2", "3");
                ok(d);
            });
            w.Action("actCreatePaletteEditor")->trigger();
        } else if (step == "Rockford Palette") {
            InTheDialog([&](QDialog& d) {
                QTest::mouseClick(Child<ImageView>(d, "imgRockFordPal3"), Qt::LeftButton,
                                  Qt::NoModifier, QPoint(4, 4));
                ok(d);
            });
            w.Action("actCreateRockFordsPalette")->trigger();
        } else if (step == "Title Logo") {
            InTheDialog([&](QDialog& d) {
                QTest::mouseClick(Child<ImageView>(d, "imgTitleLogo"), Qt::RightButton,
                                  Qt::NoModifier, QPoint(4, 4));
                ok(d);
            });
            w.Action("actCreateTitleLogo")->trigger();
        } else if (step == "World Map") {
            InTheDialog([&](QDialog& d) {
                QTest::mouseClick(Child<ImageView>(d, "imgWorldMap"), Qt::LeftButton,
                                  Qt::NoModifier, QPoint(100, 100));
                ok(d);
            });
            w.Action("actCreateWorldMap")->trigger();
        } else if (step == "Import Level") {
            InTheDialog([&](QDialog& d) {
                Child<QLineEdit>(d, "txtImportFile")
                    ->setText(QString::fromStdString(level9.string()));
                // The import dialog is confirmed with cmdImport, not cmdOK.
                ok(d, "cmdImport");
            });
            w.Action("actCreateImport")->trigger();
        }
        const Shown after = WhatIsShown(w);
        QVERIFY2(!(after == before), "the step changed nothing");
        QCOMPARE(w.Action("actUndo")->text(), "Undo " + step);
        w.Action("actUndo")->trigger();
        // The bytes are checked alone first, so a failure here points at the ROM and not at the
        // pictures.
        QVERIFY(WhatIsShown(w).bytes == before.bytes);
        QVERIFY(WhatIsShown(w) == before);
        w.Action("actRedo")->trigger();
        QVERIFY(WhatIsShown(w) == after);
    }

    // A step of another level: its undo shows that level first.
    void undoingAStepOfAnotherLevelShowsThatLevel() {
        OpenDemoWindow w;
        w.State().CurrentTile = 0xD;
        // Cell (1, 1) of level 0 before the first paint.
        const std::uint8_t old = w.Grid().Get(1, 1);
        w.Click(w.LevelView(), Qt::LeftButton, QPoint(40, 40));
        w.KeyUp(Qt::Key_PageUp);
        QCOMPARE(w.CurrentLevel(), 1);
        // XOR with 1 makes the tile differ from the cell's current value, so the click must change
        // it.
        w.State().CurrentTile = w.Grid().Get(3, 3) ^ 1;
        w.Click(w.LevelView(), Qt::LeftButton, QPoint(100, 100));  // pending on level 1
        const std::uint8_t painted = w.Grid().Get(3, 3);
        w.Action("actUndo")->trigger();  // the paint on level 1
        w.Action("actUndo")->trigger();  // the paint on level 0
        // Undoing the level-0 paint while level 1 is shown switches back to level 0, and the title
        // follows.
        QCOMPARE(w.CurrentLevel(), 0);
        QCOMPARE(w.window->windowTitle(), QString("Korvex v0.8 - World 1-1"));
        QCOMPARE(w.Grid().Get(1, 1), old);
        w.Action("actRedo")->trigger();
        w.Action("actRedo")->trigger();
        QCOMPARE(w.CurrentLevel(), 1);
        QCOMPARE(w.Grid().Get(3, 3), painted);

        // A level imported into another level than the one shown: its undo
        // and redo show the level they change.
        const std::filesystem::path level9 =
            w.folder.Write("level9.kdf", WriteLevelFile(w.data, 9));
        // Level 5's cells before the import, to compare after undo.
        const LevelCells level5 = w.Rom().Cells(5);
        InTheDialog([&](QDialog& d) {
            Child<QLineEdit>(d, "txtImportFile")->setText(QString::fromStdString(level9.string()));
            Child<QComboBox>(d, "cbLevelImport")->setCurrentIndex(5);
            Child<QPushButton>(d, "cmdImport")->click();
        });
        w.Action("actCreateImport")->trigger();
        // The import went into level 5 while level 1 stayed shown.
        QCOMPARE(w.CurrentLevel(), 1);
        w.Action("actUndo")->trigger();
        QCOMPARE(w.CurrentLevel(), 5);
        QVERIFY(w.Grid() == level5);
        // PageUp leaves level 5, so the redo must bring it back.
        w.KeyUp(Qt::Key_PageUp);
        w.Action("actRedo")->trigger();
        QCOMPARE(w.CurrentLevel(), 5);
        QVERIFY(w.Grid() == w.Rom().Cells(9));
    }

    void modifiedFollowsWhatSaveWouldWrite() {
        OpenDemoWindow w;
        // The label's text stays "Modified"; only its visibility follows the history.
        QLabel* modified = w.Find<QLabel>("ModifiedPanel");
        QCOMPARE(modified->text(), QString("Modified"));
        QVERIFY(modified->isHidden());
        w.Action("actRubLevel")->trigger();
        QVERIFY(!modified->isHidden());
        w.Action("actUndo")->trigger();
        // Undo back to the opened state hides it again.
        QVERIFY(modified->isHidden());
        w.Action("actRedo")->trigger();
        w.Action("actSaveROM")->trigger();
        // Saving makes the current state the stack's clean point.
        QVERIFY(modified->isHidden());
        QVERIFY(w.window->findChild<QUndoStack*>()->isClean());
        w.Action("actUndo")->trigger();  // back past the save
        // Undoing past the save differs from what is on disk, so the label shows and Save is
        // enabled.
        QVERIFY(!modified->isHidden());
        QVERIFY(w.Action("actSaveROM")->isEnabled());

        // Opening and closing clear the history.
        w.window->OpenRom(w.rom);
        QVERIFY(!w.Action("actUndo")->isEnabled());
        QVERIFY(!w.Action("actRedo")->isEnabled());
    }
};

KORVEX_GUI_TEST(UndoTest);

}  // namespace korvex::testing

#include "UndoTest.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The cave building tools in the main window: each gesture one undoable
// step, copy and paste through the clipboard, the Cave Checks window.
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMimeData>
#include <QtTest>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"
#include "editor/CaveTools.h"
#include "model/CellCodes.h"

namespace korvex::testing {

namespace {

using namespace cells;

// View pixel of a cell at the window's scroll position 0, 0.
QPoint At(int row, int column) {
    // Each cell is 32 pixels square, and the extra 5 puts the point inside the cell rather than on
    // its edge: row 2, column 2 gives (69, 69). The result is right only while both scroll bars
    // stand at 0.
    return QPoint(32 * column + 5, 32 * row + 5);
}

// The press, the single move and the release all carry `keys`, so a Shift held for the gesture is
// seen at every step. The move names LeftButton as held, so the view takes it as a drag and not a
// hover.
void Drag(ImageView* view, QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mousePress(view, Qt::LeftButton, keys, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, keys);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, keys, to);
}

// A move with no button held changes no cell, but it tells the view where the pointer is; the
// paste checks rely on this to place a pending block.
void Hover(ImageView* view, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

}  // namespace

// Each slot builds its own OpenDemoWindow, so no test sees another's edits, level or undo history.
class CaveToolsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each slot; the shared message list is emptied so a test's expected messages are
    // only its own.
    void init() { SharedMessages().Clear(); }

    // Fill and both rectangles: one step each, undone to the grid before.
    void eachToolsGestureIsOneUndoableStep() {
        OpenDemoWindow w;
        EditorState& state = w.State();
        // Kept until the end, when undoing all three gestures must give this grid back exactly.
        const LevelCells before = w.Grid();
        state.CurrentTile = kBoulder;

        w.Action("actToolFill")->trigger();
        QCOMPARE(w.Find<QLabel>("ToolPanel")->text(), QString("Fill"));
        // The code under (2, 2) before the fill; checking later that it differs from kBoulder
        // shows the fill was not a no-op that would match any grid.
        const std::uint8_t code = w.Grid().Get(2, 2);
        LevelCells expected = before;
        // The expected grid comes from the core's own Fill on a copy, so the check is that the
        // click does the same as the library call.
        cave_tools::Fill(expected, 2, 2, kBoulder);
        w.Click(w.LevelView(), Qt::LeftButton, At(2, 2));
        QVERIFY(w.Grid() == expected);
        QVERIFY(code != kBoulder);
        QCOMPARE(w.Action("actUndo")->text(), QString("Undo Fill"));

        w.Action("actToolRectangle")->trigger();
        Drag(w.LevelView(), At(3, 3), At(6, 8));
        cave_tools::Rectangle(expected, CellRect::Spanning(3, 3, 6, 8), kBoulder, false);
        QVERIFY(w.Grid() == expected);
        state.CurrentTile = kDiamond;
        // With Shift held, the expected Rectangle gets true as its last argument instead of false.
        Drag(w.LevelView(), At(8, 2), At(11, 6), Qt::ShiftModifier);
        cave_tools::Rectangle(expected, CellRect::Spanning(8, 2, 11, 6), kDiamond, true);
        QVERIFY(w.Grid() == expected);
        QCOMPARE(w.Action("actUndo")->text(), QString("Undo Rectangle"));

        // A right click picks a code in every tool.
        QTest::mouseClick(w.LevelView(), Qt::RightButton, Qt::NoModifier, At(3, 3));
        // Cell (3, 3) is a corner of the boulder rectangle drawn above, so the pick replaces
        // kDiamond with kBoulder.
        QCOMPARE(int(state.CurrentTile), int(kBoulder));

        // Three undos for fill, rectangle and Shift rectangle; the right-click pick is not a
        // history step, or this would stop one step short.
        for (int step = 0; step < 3; ++step) {
            w.Action("actUndo")->trigger();
        }
        QVERIFY(w.Grid() == before);
        w.Action("actToolBrush")->trigger();
        QCOMPARE(w.Window().Tool(), TfrmKorvex::ToolKind::Brush);
    }

    // A selection copied in one cave and pasted into another, through the
    // clipboard's text; cut and delete leave space.
    void selectionsCopyCutPasteAndDeleteAcrossCaves() {
        OpenDemoWindow w;
        w.Action("actToolSelect")->trigger();
        Drag(w.LevelView(), At(1, 1), At(3, 4));
        // The drag from cell (1, 1) to cell (3, 4) gives the selection rectangle {1, 1, 3, 4}.
        QCOMPARE(*w.Window().Selection(), (CellRect{1, 1, 3, 4}));
        w.Action("actCopy")->trigger();
        const CellBlock copied = CellBlock::Copy(w.Grid(), CellRect{1, 1, 3, 4});
        // The plain text must equal CellBlock::ToText, and the custom MIME format must be present
        // as well.
        QCOMPARE(QApplication::clipboard()->text().toStdString(), copied.ToText());
        QVERIFY(QApplication::clipboard()->mimeData()->hasFormat("application/x-korvex-cells"));

        // Page Up moves to level 1, so the paste lands in a different cave from the copy.
        w.KeyUp(Qt::Key_PageUp);  // another cave
        QCOMPARE(w.CurrentLevel(), 1);
        w.Action("actPaste")->trigger();
        Hover(w.LevelView(), At(10, 10));
        // Escape drops the pending paste; `before` is taken after it, so the next check also shows
        // the drop left the grid unchanged.
        QTest::keyClick(w.window.get(), Qt::Key_Escape);  // dropped
        const LevelCells before = w.Grid();
        w.Action("actPaste")->trigger();
        Hover(w.LevelView(), At(10, 10));
        w.Click(w.LevelView(), Qt::LeftButton, At(10, 10));
        // Clicking at (10, 10) places the block's top-left there, so the 3x4 block from {1, 1, 3,
        // 4} now covers {10, 10, 12, 13}.
        QVERIFY(CellBlock::Copy(w.Grid(), CellRect{10, 10, 12, 13}) == copied);
        QCOMPARE(w.Action("actUndo")->text(), QString("Undo Paste"));
        w.Action("actUndo")->trigger();
        QVERIFY(w.Grid() == before);

        // Text typed by a person, as another editor would put it.
        QApplication::clipboard()->setText("Korvex cells 2x1\n8 4\n");
        w.Action("actPaste")->trigger();
        // With no click, Return places the block at the last hovered cell, (10, 10); the two codes
        // land in columns 10 and 11.
        QTest::keyClick(w.window.get(), Qt::Key_Return);
        // Where the mouse was last.
        QCOMPARE(int(w.Grid().Get(10, 10)), int(kDiamond));
        QCOMPARE(int(w.Grid().Get(10, 11)), int(kExit));

        Drag(w.LevelView(), At(5, 5), At(6, 6));
        w.Action("actCut")->trigger();
        // `rfind(..., 0) == 0` checks only that the text starts with the 2x2 header; the drag from
        // (5, 5) to (6, 6) made a 2x2 block.
        QCOMPARE(QApplication::clipboard()->text().toStdString().rfind("Korvex cells 2x2\n", 0),
                 0u);
        QCOMPARE(int(w.Grid().Get(6, 6)), int(kSpace));
        QCOMPARE(w.Action("actUndo")->text(), QString("Undo Cut"));
        Drag(w.LevelView(), At(8, 8), At(8, 9));
        w.Action("actDelete")->trigger();
        QCOMPARE(int(w.Grid().Get(8, 9)), int(kSpace));
        QCOMPARE(w.Action("actUndo")->text(), QString("Undo Delete"));

        QApplication::clipboard()->setText("not cells");
        w.Action("actPaste")->trigger();
        QCOMPARE(SharedMessages().Texts(),
                 QStringList{"The clipboard does not hold Korvex cells: its first line is not "
                             "\"Korvex cells COLUMNSxROWS\"."});
        QCOMPARE(w.Action("actCut")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
        // Ctrl+X belongs to mnuExit, which is why Cut uses Shift+Delete.
        QVERIFY(
            w.Find<QAction>("mnuExit")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_X)));
    }

    void theChecksWindowFollowsThePaintingAndShowsTheCells() {
        OpenDemoWindow w;
        w.Action("actCreateCaveChecks")->trigger();
        auto* checks = w.window->findChild<QWidget*>("frmCaveChecks");
        QVERIFY(checks != nullptr);
        QCOMPARE(checks->windowTitle(), QString("Cave Checks"));
        auto* list = checks->findChild<QListWidget*>("lstFindings");
        QVERIFY(list->item(0)->text().startsWith("No findings"));

        w.State().CurrentTile = kExit;
        // Painting a second exit updates the findings list at once, with no refresh step.
        w.Click(w.LevelView(), Qt::LeftButton, At(3, 3));  // a second exit
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text().toStdString().rfind("The cave has 2 exits.", 0), 0u);
        // Choosing a finding selects a rectangle that contains the cell it is about.
        list->setCurrentRow(0);
        const CellRect shown = *w.Window().Selection();
        QVERIFY(shown.Contains(3, 3));

        QLabel* counts = w.Find<QLabel>("CountPanel");
        QVERIFY(counts->text().startsWith("Diamonds: "));
        Hover(w.LevelView(), At(3, 3));
        // The count panel must read "exit: 2" after the hover at (3, 3).
        QVERIFY(counts->text().contains("exit: 2"));

        // A closed image's findings go with it; an opened one's come.
        w.messages.answer = MessageService::Answer::No;
        w.Action("actCloseROM")->trigger();
        // The fake service answered No to closing's question, and the image is closed all the
        // same.
        QVERIFY(!w.window->RomOpen());
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QString("No ROM image is open."));
        w.window->OpenRom(w.rom);
        QCOMPARE(list->count(), 1);
        QVERIFY(list->item(0)->text().startsWith("No findings"));
    }
};

// Hands the class to KORVEX_GUI_TEST from GuiTestRegistry.h.
KORVEX_GUI_TEST(CaveToolsTest);

}  // namespace korvex::testing

#include "CaveToolsTest.moc"

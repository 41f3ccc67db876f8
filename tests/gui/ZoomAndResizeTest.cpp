// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's view of the whole cave: a window that grows shows more
// cells, up to the whole cave in margins; zoom from 1x to 4x by menu, keys
// and wheel; painting and the start cell hit their cell at every zoom; the
// zoom and the window's size come back at the next start.
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"
#include "mainwindow/LevelView.h"
#include "model/IniFile.h"
#include "model/Settings.h"
#include "widgets/ImageView.h"
#include "widgets/WindowPlacement.h"

namespace korvex::testing {

namespace {

// Resizes the window so that the level view gets `size`.
void ResizeViewTo(OpenDemoWindow& w, QSize size) {
    w.window->resize(w.window->size() + size - w.LevelView()->size());
    QTRY_COMPARE(w.LevelView()->size(), size);
}

QScrollBar* Horizontal(const OpenDemoWindow& w) {
    return w.Find<QScrollBar>("HorzScrollBar");
}

QScrollBar* Vertical(const OpenDemoWindow& w) {
    return w.Find<QScrollBar>("VertScrollBar");
}

// The view pixel in the middle of cell (row, column), at the view's zoom,
// scroll position and margins.
QPoint Middle(OpenDemoWindow& w, int row, int column) {
    const int cell = 16 * w.Window().View().Zoom();
    return w.LevelView()->Origin() + QPoint(cell * (column - Horizontal(w)->value()) + cell / 2,
                                            cell * (row - Vertical(w)->value()) + cell / 2);
}

void Wheel(QWidget* view, QPoint at, QPoint turn, Qt::KeyboardModifiers keys) {
    QWheelEvent wheel(QPointF(at), view->mapToGlobal(QPointF(at)), QPoint(), turn, Qt::NoButton,
                      keys, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
}

// Whether the view, painting `area` (view pixels), shows each picture pixel
// as a square of its zoom in the screen's own pixels, wherever the area
// starts and ends.
bool ShowsZoomedPixels(ImageView* view, int zoom, QRect area) {
    const QImage shot = view->grab(area).toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QImage picture = view->Picture();
    int compared = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QPointF at = QPointF(area.topLeft() - view->Origin()) + QPointF(x, y) / ratio;
            const QPoint source(static_cast<int>(std::floor(at.x() / zoom)),
                                static_cast<int>(std::floor(at.y() / zoom)));
            if (!picture.rect().contains(source)) {
                continue;
            }
            if (shot.pixel(x, y) != picture.pixel(source)) {
                qWarning() << "screen pixel" << x << y << "of" << area << "shows" << Qt::hex
                           << shot.pixel(x, y) << "not" << picture.pixel(source);
                return false;
            }
            ++compared;
        }
    }
    return compared > 0;
}

}  // namespace

class ZoomAndResizeTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SharedMessages().Clear(); }

    void aLargerWindowShowsMoreCellsAndTheWholeCaveSitsInMargins() {
        OpenDemoWindow w;
        // The first window: 16 x 15 cells at twice the game's pixels.
        QCOMPARE(w.LevelView()->size(), QSize(512, 480));
        QCOMPARE(w.Window().View().Zoom(), 2);

        ResizeViewTo(w, QSize(20 * 32, 17 * 32));
        QCOMPARE(w.LevelView()->Picture().size(), QSize(20 * 16, 17 * 16));
        QCOMPARE(Horizontal(w)->maximum(), 20);
        QCOMPARE(Vertical(w)->maximum(), 5);

        // A view between whole cells shows the cut cell too.
        ResizeViewTo(w, QSize(20 * 32 + 10, 17 * 32 + 10));
        QCOMPARE(w.LevelView()->Picture().size(), QSize(21 * 16, 18 * 16));
        QCOMPARE(Horizontal(w)->maximum(), 20);

        // At 1x the whole cave fits, in the middle of the view, which the
        // scroll bars leave, having nothing to scroll.
        w.Action("actZoomOut")->trigger();
        QCOMPARE(w.LevelView()->Picture().size(), QSize(640, 352));
        QCOMPARE(Horizontal(w)->maximum(), 0);
        QCOMPARE(Vertical(w)->maximum(), 0);
        QTRY_VERIFY(!Horizontal(w)->isVisible() && !Vertical(w)->isVisible());
        QTRY_COMPARE(w.LevelView()->size(),
                     QSize(20 * 32 + 10, 17 * 32 + 10) +
                         QSize(Vertical(w)->width(), Horizontal(w)->height()));
        const QSize area = w.LevelView()->size();
        QCOMPARE(w.LevelView()->Origin(),
                 QPoint((area.width() - 640) / 2, (area.height() - 352) / 2));
        // The margins are no cells: a click there changes nothing.
        const LevelCells before = w.Grid();
        w.State().CurrentTile = w.Grid().Get(0, 0) ^ 1;
        w.Click(w.LevelView(), Qt::LeftButton, QPoint(2, 2));
        QVERIFY(w.Grid() == before);
    }

    void zoomStaysBetweenOneAndFourAndActualSizeIsTwice() {
        OpenDemoWindow w;
        LevelView& view = w.Window().View();
        for (int i = 0; i < 4; ++i) {
            w.Action("actZoomIn")->trigger();
        }
        QCOMPARE(view.Zoom(), 4);
        QCOMPARE(w.LevelView()->Scale(), 4);
        QCOMPARE(w.LevelView()->Picture().size(), QSize(8 * 16, 8 * 16));  // 512 / 64 = 8 cells
        for (int i = 0; i < 5; ++i) {
            w.Action("actZoomOut")->trigger();
        }
        QCOMPARE(view.Zoom(), 1);
        w.Action("actActualSize")->trigger();
        QCOMPARE(view.Zoom(), 2);
        QCOMPARE(w.LevelView()->Picture().size(), QSize(256, 240));
    }

    void paintingAndTheStartCellHitTheirCellAtEveryZoom_data() {
        QTest::addColumn<int>("zoom");
        QTest::newRow("1x") << 1;
        QTest::newRow("2x") << 2;
        QTest::newRow("4x") << 4;
    }
    void paintingAndTheStartCellHitTheirCellAtEveryZoom() {
        QFETCH(int, zoom);
        OpenDemoWindow w;
        w.Window().View().SetZoom(zoom);
        Horizontal(w)->setValue(Horizontal(w)->maximum());
        Vertical(w)->setValue(Vertical(w)->maximum());
        const int row = 20;
        const int column = 38;
        w.State().CurrentTile = w.Grid().Get(row, column) ^ 1;
        w.Click(w.LevelView(), Qt::LeftButton, Middle(w, row, column));
        QCOMPARE(w.Grid().Get(row, column), w.State().CurrentTile);

        w.KeyUp(Qt::Key_F11);
        w.Click(w.LevelView(), Qt::LeftButton, Middle(w, row - 1, column - 1));
        QCOMPARE(int(w.Start().X), column - 1);
        QCOMPARE(int(w.Start().Y), row - 1);
        // The marker's frame lies on its cell's edges, the S inside.
        const QPoint corner(16 * (column - 1 - Horizontal(w)->value()),
                            16 * (row - 1 - Vertical(w)->value()));
        QCOMPARE(QColor(w.LevelView()->Picture().pixel(corner + QPoint(1, 1))), QColor(Qt::white));
        QCOMPARE(QColor(w.LevelView()->Picture().pixel(corner + QPoint(14, 14))),
                 QColor(Qt::white));
        QCOMPARE(QColor(w.LevelView()->Picture().pixel(corner + QPoint(4, 3))), QColor(8, 255, 0));

        // What is painted is the picture enlarged: all of it, and a part
        // that starts and ends inside picture pixels.
        QVERIFY(ShowsZoomedPixels(w.LevelView(), zoom, w.LevelView()->rect()));
        const QPoint inside = w.LevelView()->Origin() + QPoint(16 * zoom + 1, 16 * zoom + 1);
        QVERIFY(ShowsZoomedPixels(w.LevelView(), zoom, QRect(inside, QSize(37, 29))));
    }

    void theWheelScrollsAndCtrlWheelZoomsAboutThePointer() {
        OpenDemoWindow w;
        LevelView& view = w.Window().View();
        Wheel(w.LevelView(), QPoint(100, 100), QPoint(0, -120), Qt::NoModifier);
        QCOMPARE(Vertical(w)->value(), 1);
        Wheel(w.LevelView(), QPoint(100, 100), QPoint(0, -240), Qt::ShiftModifier);
        QCOMPARE(Horizontal(w)->value(), 2);

        // The cell under the pointer stays under it, as far as the scroll
        // allows.
        const QPoint pointer = Middle(w, 8, 10);
        Wheel(w.LevelView(), pointer, QPoint(0, 120), Qt::ControlModifier);
        QCOMPARE(view.Zoom(), 3);
        QCOMPARE(view.CellAt(pointer), (std::optional<std::pair<int, int>>{{8, 10}}));
        Wheel(w.LevelView(), pointer, QPoint(0, -120), Qt::ControlModifier);
        QCOMPARE(view.Zoom(), 2);
        QCOMPARE(view.CellAt(pointer), (std::optional<std::pair<int, int>>{{8, 10}}));
        QCOMPARE(Horizontal(w)->value(), 2);
    }

    void arrowKeysScrollByACellWhenTheViewHasTheKeyboard() {
        OpenDemoWindow w;
        QWidget* view = &w.Window().View();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(Horizontal(w)->value(), 1);
        QCOMPARE(Vertical(w)->value(), 2);
        QTest::keyClick(view, Qt::Key_Left);
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(Horizontal(w)->value(), 0);
        QCOMPARE(Vertical(w)->value(), 1);
    }

    void fitCaveShowsTheWholeCaveGrowingTheWindowWhenItMust() {
        OpenDemoWindow w;
        LevelView& view = w.Window().View();
        ResizeViewTo(w, QSize(1300, 720));
        w.Action("actFitCave")->trigger();
        QCOMPARE(view.Zoom(), 2);
        QCOMPARE(w.LevelView()->Picture().size(), QSize(640, 352));

        // 512 x 480 holds no whole cave: 1x, and the window grows for it.
        ResizeViewTo(w, QSize(512, 480));
        w.Action("actFitCave")->trigger();
        QCOMPARE(view.Zoom(), 1);
        QTRY_COMPARE(w.LevelView()->Picture().size(), QSize(640, 352));
        QCOMPARE(Horizontal(w)->maximum(), 0);
    }

    void theZoomAndTheWindowSizeComeBackFromTheirOwnSection() {
        OpenDemoWindow w;
        w.Window().View().SetZoom(3);
        ResizeViewTo(w, QSize(600, 500));
        const QSize size = w.window->size();
        w.window->close();
        const IniFile ini = IniFile::Load(w.folder / "options.ini", kSettingsLimit);
        QCOMPARE(ini.ReadInteger("MainWindow", "Zoom", 0), 3);
        QCOMPARE(ini.ReadInteger("MainWindow", "Width", 0), size.width());
        QCOMPARE(ini.ReadInteger("MainWindow", "Height", 0), size.height());
        QVERIFY(!ini.Value("Options", "Zoom"));

        BoulderDashData data(w.folder.path());
        TfrmKorvex again(data, w.messages);
        QVERIFY(again.StartUp());
        QCOMPARE(again.View().Zoom(), 3);
        QCOMPARE(again.size(), size);
    }

    void theWindowNeverOpensLargerThanTheScreen() {
        OpenDemoWindow w([](DemoInstallation& installation) {
            installation.folder.Write("options.ini",
                                      "[Options]\r\nDataFile=0\r\nPaletteFile=0\r\n"
                                      "[MainWindow]\r\nZoom=4\r\nWidth=9000\r\nHeight=7000\r\n");
        });
        const QSize room = w.window->screen()->availableGeometry().size();
        QVERIFY(w.window->frameGeometry().width() <= room.width());
        QVERIFY(w.window->frameGeometry().height() <= room.height());
        QCOMPARE(w.Window().View().Zoom(), 4);
    }

    // A window with a fixed place on the desktop (TSA Blocks, Rockford
    // Palette Editor) placed beyond a small screen's corner is pulled back so
    // far that its title bar and borders end on the screen too.
    void aWindowWithAFixedPlaceEndsOnTheScreenFrameIncluded() {
        QWidget window;
        window.resize(300, 200);
        const QRect area = window.screen()->availableGeometry();
        MoveOnScreen(window, area.bottomRight());
        const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
        QVERIFY2(window.y() + window.height() + title <= area.bottom() + 1,
                 qPrintable(QStringLiteral("%1 + %2").arg(window.y()).arg(window.height())));
        QVERIFY(window.x() + window.width() < area.right() + 1);
        MoveOnScreen(window, area.topLeft() - QPoint(40, 40));
        QCOMPARE(window.pos(), area.topLeft());
    }

    void theLevelAndViewMenusHoldWhatOnlyTheToolBarOffered() {
        OpenDemoWindow w;
        auto* level = w.Find<QMenu>("mnuLevel");
        auto* view = w.Find<QMenu>("mnuView");
        QVERIFY(level->actions().contains(w.Action("actCreateJumpTo")));
        QVERIFY(level->actions().contains(w.Action("actRubLevel")));
        QVERIFY(level->actions().contains(w.Action("actCreateCaveChecks")));
        QVERIFY(view->actions().contains(w.Action("actFitCave")));
        QVERIFY(w.Action("actNextLevel")->text().endsWith("\tPgUp"));
        QVERIFY(w.Action("actPreviousLevel")->text().endsWith("\tPgDown"));

        w.Action("actNextLevel")->trigger();
        QCOMPARE(w.CurrentLevel(), 1);
        QCOMPARE(w.window->windowTitle(), QString("Korvex v0.8 - World 1-2"));
        w.Action("actPreviousLevel")->trigger();
        w.Action("actPreviousLevel")->trigger();
        QCOMPARE(w.CurrentLevel(), 23);

        // The menu's Gridlines is the tool button's twin.
        w.data.Settings.GridlineColour = 11;
        w.Action("actGridlines")->trigger();
        QVERIFY(w.Find<QToolButton>("tlbGridlines")->isChecked());
        QVERIFY(w.Action("actGridlines")->isChecked());
        QCOMPARE(w.LevelView()->Picture().pixel(16, 0), qRgb(255, 0, 0));
        w.Find<QToolButton>("tlbGridlines")->click();
        QVERIFY(!w.Action("actGridlines")->isChecked());
    }
};

KORVEX_GUI_TEST(ZoomAndResizeTest);

}  // namespace korvex::testing

#include "ZoomAndResizeTest.moc"

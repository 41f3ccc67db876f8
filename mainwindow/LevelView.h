// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "editor/CaveTools.h"
#include "editor/LevelPictures.h"
#include "model/LevelCells.h"

class QKeyEvent;
class QScrollBar;

namespace korvex {

class BoulderDashData;
class Bitmap32;
class BrushTool;
class CaveTool;
class FillTool;
class ImageView;
class RectangleTool;
class RomDocument;
class RomSignals;
class SelectTool;
class StartCellTool;
struct EditorState;

// The level being edited and the blocks to paint it with: the cave's picture
// at a zoom of 1 to 4 times the game's pixels, as many cells as the window
// has room for (the whole cave, with margins, when it fits), scroll bars, the
// tile picker, the block animation, and the cave tools, to which it hands
// the mouse, with the clipboard. It shows the image as it stands and follows
// every change of it; every edit is a step of the document's history.
class LevelView : public QWidget {
    Q_OBJECT

public:
    // The brush is the one-cell tool every cave starts with.
    enum class ToolKind { Brush, Fill, Rectangle, Select };
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 4;
    // The first zoom: twice the game's pixels, 16 x 15 cells in the first
    // window.
    static constexpr int kFirstZoom = 2;

    LevelView(BoulderDashData& data, EditorState& state, RomDocument& document, RomSignals& changes,
              QWidget* parent = nullptr);
    ~LevelView() override;

    // The pictures and scroll bars are shown while an image is open.
    void SetOpen(bool open);
    // Draws the visible cells into the four frames and shows the current one.
    void RenderLevel();
    void RenderTilePicker();
    // The blocks made anew from the image, and everything drawn with them.
    void ShowAnew();
    const LevelPictures& Pictures() const { return pictures_; }
    // Selects the cells (row, column) and brings the first into view.
    void ShowCells(const std::vector<std::pair<int, int>>& cells);

    // The animation: the timer's tick shows the next frame; nothing is
    // drawn again.
    void TimerTimer();
    void SetAnimate(bool on);
    void ApplyTimerInterval();
    void SetGridlines(bool on) { gridlines_ = on; }
    bool Gridlines() const { return gridlines_; }

    int Zoom() const { return zoom_; }
    // Zooms about the view pixel `anchor`, which keeps its cell where it can.
    void SetZoom(int zoom, std::optional<QPoint> anchor = std::nullopt);
    void ZoomIn() { SetZoom(zoom_ + 1); }
    void ZoomOut() { SetZoom(zoom_ - 1); }
    void ActualSize() { SetZoom(kFirstZoom); }
    // The largest zoom that shows the whole cave; when even the smallest
    // does not fit, asks the window for room with WantsRoom.
    void FitCave();
    // The view's size in pixels that shows the whole cave at `zoom`.
    static QSize CaveSize(int zoom);
    QSize ViewSize() const;
    // The cell (row, column) under view pixel `at`; none outside the cave's
    // cells on the screen.
    std::optional<std::pair<int, int>> CellAt(QPoint at) const;

    ToolKind Tool() const { return toolKind_; }
    // The keys the window's commands use, which never choose a code.
    void SetReservedKeys(QList<QKeySequence> keys) { reservedKeys_ = std::move(keys); }
    void SetTool(ToolKind tool);
    const std::optional<CellRect>& Selection() const;
    // Dirt inside a steel border, or random codes: each one step.
    void EraseLevel();
    void RandomLevel();
    void Copy();
    void Cut();
    void Delete();
    void Paste();
    // Enter puts a floating paste down; Escape drops it, else the
    // selection. False when there was nothing to do.
    bool CommitFloatingPaste();
    bool DropFloatingOrSelection();
    // Forgets what belongs to a closed image: the selection, a paste, a
    // shape being dragged, the pictures.
    void Clear();

signals:
    // "Diamonds: N" and the count of the code under the mouse.
    void CountsChanged(const QString& text);
    void ToolChanged(const QString& name);
    void ZoomChanged(int zoom);
    // What the mouse is over: "row 5, column 12" in the cave, "$8 Diamond"
    // in the picker; empty when it left both.
    void PositionChanged(const QString& text);
    // The window must grow by `extra` pixels for the whole cave to show.
    void WantsRoom(QSize extra);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateViews();
    void ConnectModel(RomSignals& changes);
    // Scroll ranges, origin and visible cells for the view's size and zoom.
    void UpdateLayout();
    void ShowFrame();
    void UpdateCounts();
    // The counts after a short while, once for many moves of a stroke.
    void ScheduleCounts();
    // What the image's changes do to the view.
    void CellsChanged(int level, QRect cells);
    void StartChanged(int level);
    void Closed();
    // The tool the mouse goes to: a floating paste takes it from any tool,
    // the start cell mode from the chosen one.
    CaveTool& ActiveTool() const;
    // After a tool had the mouse: what it draws over the cave is shown.
    void ShowToolOverlay(bool hadOverlay);
    // One gesture as one step: `change` edits the cells of the level.
    template <typename Change>
    void RunStep(const QString& name, Change&& change);
    void imgLevelMouseDown(Qt::MouseButton button, int x, int y);
    void imgLevelMouseMove(Qt::MouseButtons buttons, int x, int y);
    void imgLevelMouseUp(Qt::MouseButton button, int x, int y);
    void imgTilesMouseUp(Qt::MouseButton button, int x, int y);
    void imgTilesMouseMove(Qt::MouseButtons buttons, int x, int y);
    // The code a key chooses while the view has the keyboard.
    std::optional<std::uint8_t> CodeOfKey(const QKeyEvent& event) const;
    // The wheel scrolls, Shift+wheel sideways, Ctrl+wheel zooms about the
    // pointer.
    void imgLevelWheel(QWheelEvent* event);
    void PickCode(std::uint8_t code);
    bool Open() const;
    int CurrentLevel() const;

    BoulderDashData& data_;
    EditorState& state_;
    RomDocument& document_;
    LevelPictures pictures_;
    ImageView* imgLevel = nullptr;
    ImageView* imgTiles = nullptr;
    QScrollBar* HorzScrollBar = nullptr;
    QScrollBar* VertScrollBar = nullptr;
    QTimer Timer;
    bool gridlines_ = false;

    int zoom_ = kFirstZoom;
    // Cells drawn in the frame, and where its top-left corner sits in the
    // view (beyond 0 only when the whole cave fits, centred in margins).
    int columns_ = 16;
    int rows_ = 15;
    QPoint origin_;

    std::unique_ptr<BrushTool> brush_;
    std::unique_ptr<FillTool> fill_;
    std::unique_ptr<RectangleTool> rectangle_;
    std::unique_ptr<SelectTool> select_;
    std::unique_ptr<StartCellTool> startCell_;
    ToolKind toolKind_ = ToolKind::Brush;
    CaveTool* tool_ = nullptr;
    // The tool a press went to, until its release.
    CaveTool* gesture_ = nullptr;
    // The cell under the mouse, for the counts in the status bar.
    int hoverRow_ = -1;
    int hoverColumn_ = -1;
    QTimer countsTimer_;
    QTimer antsTimer_;
    int antsPhase_ = 0;
    // Wheel turns of less than a notch, as touchpads send them.
    QPoint wheelRest_;
    QList<QKeySequence> reservedKeys_;
};

}  // namespace korvex

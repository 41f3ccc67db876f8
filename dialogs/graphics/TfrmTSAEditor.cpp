// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/graphics/TfrmTSAEditor.h"

#include <QCloseEvent>

#include "dialogs/HintLine.h"
#include "editor/EditorState.h"
#include "graphics/TileScreen.h"
#include "model/BoulderDashData.h"
#include "widgets/ImageView.h"
#include "widgets/RomSignals.h"
#include "widgets/WindowPlacement.h"

namespace korvex {

namespace {
constexpr int kTilesPerRow = 16;
constexpr int kRows = kTsaTileCount / kTilesPerRow;
// The tiles at twice their size fill the window.
constexpr QSize kClientSize(2 * 8 * kTilesPerRow, 2 * 8 * kRows);
const QPoint kScreenPosition(814, 543);

QString HintText(const DialogContext& context) {
    return QStringLiteral(
               "Click: pick a tile. Right-click a block's quarter in the picker: put "
               "it there. %1.")
        .arg(TileSetHint(context));
}
}  // namespace

TfrmTSAEditor::TfrmTSAEditor(const DialogContext& context, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      context_(context) {
    setObjectName(QStringLiteral("frmTSAEditor"));
    setWindowTitle(QStringLiteral("TSA Blocks"));
    setAttribute(Qt::WA_DeleteOnClose);
    imgTSABlocks = new ImageView(2, this);
    imgTSABlocks->setObjectName(QStringLiteral("imgTSABlocks"));
    imgTSABlocks->setGeometry(QRect(QPoint(0, 0), kClientSize));
    connect(imgTSABlocks, &ImageView::MouseUp, this, &TfrmTSAEditor::imgTSABlocksMouseUp);
    setFixedSize(kClientSize);
    lblHint = AddHintLine(*this, HintText(context_));
    // The hint names the levels of the tile set shown.
    connect(&context_.Signals, &RomSignals::LevelSwitched, this, &TfrmTSAEditor::ShowHint);
    connect(&context_.Signals, &RomSignals::Opened, this, &TfrmTSAEditor::ShowHint);
    // Its fixed place on the desktop, kept on a smaller screen.
    MoveOnScreen(*this, kScreenPosition);
}

void TfrmTSAEditor::ShowHint() {
    SetHintLine(*this, *lblHint, HintText(context_));
}

void TfrmTSAEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmTSAEditor::FormShow() {
    context_.State.SelectedTsaTile = 0;
    tileStrip_ = DrawTsaTileStrip(context_.Data);
    Compose();
}

void TfrmTSAEditor::Compose() {
    // The frame marks the published pick.
    const int tile = context_.State.SelectedTsaTile;
    imgTSABlocks->SetPicture(ComposeTsaTiles(tileStrip_, tile % kTilesPerRow, tile / kTilesPerRow));
}

void TfrmTSAEditor::imgTSABlocksMouseUp(Qt::MouseButton, int x, int y) {
    // Released off the view after a drag: nothing is picked, so the window
    // never publishes a tile outside 0..127.
    const std::optional<TileCell> cell = TileCellAt(x, y, kTilesPerRow, kRows);
    if (!cell) {
        return;
    }
    context_.State.SelectedTsaTile =
        static_cast<std::uint8_t>(kTilesPerRow * cell->Row + cell->Column);
    Compose();
}

void TfrmTSAEditor::closeEvent(QCloseEvent* event) {
    // The window is deleted once closed: only the editing state outlives it.
    context_.State.SelectedTsaTile = kNoTsaTile;
    QWidget::closeEvent(event);
}

}  // namespace korvex

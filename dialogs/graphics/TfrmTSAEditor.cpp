#include "dialogs/graphics/TfrmTSAEditor.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "editor/EditorState.h"
#include "graphics/TileScreen.h"
#include "model/BoulderDashData.h"
#include "widgets/ImageView.h"

namespace korvex {

namespace {
constexpr int kTilesPerRow = 16;
constexpr int kRows = kTsaTileCount / kTilesPerRow;
const QPoint kScreenPosition(814, 543);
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
    imgTSABlocks->setGeometry(0, 0, 256, 128);
    connect(imgTSABlocks, &ImageView::MouseUp, this, &TfrmTSAEditor::imgTSABlocksMouseUp);
    setFixedSize(256, 128);
    // Where the original window stood, kept on the screen.
    QPoint where = kScreenPosition;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        where.setX(std::clamp(where.x(), area.left(), std::max(area.left(), area.right() - 256)));
        where.setY(std::clamp(where.y(), area.top(), std::max(area.top(), area.bottom() - 128)));
    }
    move(where);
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
    imgTSABlocks->SetPicture(ComposeTsaTiles(tileStrip_, column_, row_));
}

void TfrmTSAEditor::imgTSABlocksMouseUp(Qt::MouseButton, int x, int y) {
    // Released off the view after a drag: nothing is picked, so the window
    // never publishes a tile outside 0..127.
    const std::optional<TileCell> cell = TileCellAt(x, y, kTilesPerRow, kRows);
    if (!cell) {
        return;
    }
    column_ = cell->Column;
    row_ = cell->Row;
    context_.State.SelectedTsaTile = static_cast<std::uint8_t>(kTilesPerRow * row_ + column_);
    Compose();
}

void TfrmTSAEditor::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmTSAEditor::FormClose() {
    context_.State.SelectedTsaTile = kNoTsaTile;
    column_ = 0;
    row_ = 0;
    tileStrip_ = Bitmap32();
}

}  // namespace korvex

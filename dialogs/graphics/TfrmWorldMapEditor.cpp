#include "dialogs/graphics/TfrmWorldMapEditor.h"

#include "model/BoulderDashData.h"
#include "widgets/ImageView.h"

namespace korvex {

TfrmWorldMapEditor::TfrmWorldMapEditor(const DialogContext& context, QWidget* parent)
    : TileScreenDialog(context, parent, "frmWorldMapEditor", QStringLiteral("World Map Editor"),
                       "imgWorldMap", kWorldMapColumns, kWorldMapRows,
                       context.Data.Description.WorldMapPatternTable,
                       context.Data.Description.WorldMapPalette) {
    connect(ScreenView(), &ImageView::MouseDown, this, &TfrmWorldMapEditor::imgWorldMapMouseDown);
    FormShow();
}

void TfrmWorldMapEditor::FormShow() {
    DrawPatternPicture();
    map_ = WorldMap::Load(context_.Data);
    DrawScreenPicture();
}

void TfrmWorldMapEditor::DrawScreenPicture() {
    ScreenView()->SetPicture(DrawWorldMap(context_.Data, map_, Gridlines()));
}

// Only a press acts; a position off the map is ignored.
void TfrmWorldMapEditor::imgWorldMapMouseDown(Qt::MouseButton button, int x, int y) {
    const std::optional<TileCell> cell = TileCellAt(x, y, kWorldMapColumns, kWorldMapRows);
    if (!cell) {
        return;
    }
    bool changed = false;
    if (button == Qt::LeftButton) {
        changed = map_.SetTile(cell->Row, cell->Column, SelectedTile());
    } else if (button == Qt::RightButton) {
        changed = map_.StepPalette(cell->Row, cell->Column);
    }
    if (changed) {
        DrawScreenPicture();
    }
}

void TfrmWorldMapEditor::StoreScreen() {
    map_.Store(context_.Data);
}

}  // namespace korvex

#pragma once

#include "dialogs/graphics/TileScreenDialog.h"
#include "graphics/TileScreen.h"

namespace korvex {

// The world map, one screen of 32 x 30 tiles: a left button press puts the
// selected tile into a cell, a right press steps the palette of a 2 x 2 tile
// area; dragging paints nothing. OK writes the tiles and attribute bytes.
class TfrmWorldMapEditor : public TileScreenDialog {
    Q_OBJECT

public:
    TfrmWorldMapEditor(const DialogContext& context, QWidget* parent);

private:
    void FormShow();
    void imgWorldMapMouseDown(Qt::MouseButton button, int x, int y);
    void DrawScreenPicture() override;
    void StoreScreen() override;

    WorldMap map_;
};

}  // namespace korvex

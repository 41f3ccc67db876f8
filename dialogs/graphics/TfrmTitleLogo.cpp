#include "dialogs/graphics/TfrmTitleLogo.h"

#include "model/BoulderDashData.h"
#include "widgets/ImageView.h"

namespace korvex {

TfrmTitleLogo::TfrmTitleLogo(const DialogContext& context, QWidget* parent)
    : TileScreenDialog(context, parent, "frmTitleLogo", QStringLiteral("Title Logo Editor"),
                       "imgTitleLogo", kTitleLogoColumns, kTitleLogoRows,
                       context.Data.Description.TitleLogoPat,
                       context.Data.Description.TitleLogoPal) {
    connect(ScreenView(), &ImageView::MouseDown, this, &TfrmTitleLogo::imgTitleLogoMouseDown);
    connect(ScreenView(), &ImageView::MouseMove, this, &TfrmTitleLogo::imgTitleLogoMouseMove);
    connect(ScreenView(), &ImageView::MouseUp, this, &TfrmTitleLogo::imgTitleLogoMouseUp);
    FormShow();
}

void TfrmTitleLogo::FormShow() {
    DrawPatternPicture();
    logo_ = TitleLogo::Load(context_.Data);
    DrawScreenPicture();
}

void TfrmTitleLogo::DrawScreenPicture() {
    ScreenView()->SetPicture(DrawTitleLogo(context_.Data, logo_, Gridlines()));
}

// Positions off the logo, as a drag beyond the view gives them, are ignored.
void TfrmTitleLogo::imgTitleLogoMouseDown(Qt::MouseButton button, int x, int y) {
    const std::optional<TileCell> cell = TileCellAt(x, y, kTitleLogoColumns, kTitleLogoRows);
    if (!cell) {
        return;
    }
    bool changed = false;
    if (button == Qt::LeftButton) {
        changed = logo_.SetTile(cell->Row, cell->Column, SelectedTile());
    } else if (button == Qt::RightButton) {
        changed = logo_.StepPalette(cell->Row, cell->Column);
    }
    if (changed) {
        DrawScreenPicture();
    }
}

void TfrmTitleLogo::imgTitleLogoMouseMove(Qt::MouseButtons buttons, int x, int y) {
    const std::optional<TileCell> cell = TileCellAt(x, y, kTitleLogoColumns, kTitleLogoRows);
    if (cell && (buttons & Qt::LeftButton) &&
        logo_.SetTile(cell->Row, cell->Column, SelectedTile())) {
        DrawScreenPicture();
    }
}

void TfrmTitleLogo::imgTitleLogoMouseUp(Qt::MouseButton button, int x, int y) {
    imgTitleLogoMouseMove(
        button == Qt::LeftButton ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(), x, y);
}

void TfrmTitleLogo::StoreScreen() {
    logo_.Store(context_.Data);
}

}  // namespace korvex

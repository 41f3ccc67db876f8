#pragma once

#include <cstdint>

#include "editor/DialogContext.h"
#include "widgets/KorvexDialog.h"

class QCheckBox;
class QPushButton;

namespace korvex {

class ImageView;

// What the title logo and world map editors share: a tile screen shown at
// scale 2, the pattern table its tiles come from with the selected tile
// outlined, the "Gridlines" check box, OK and Cancel. The screen itself, its
// mouse handling and OK's writing are the editor's own.
class TileScreenDialog : public KorvexDialog {
    Q_OBJECT

protected:
    // `screenView` names the screen's view; `columns` x `rows` tiles.
    TileScreenDialog(const DialogContext& context, QWidget* parent, const char* instanceName,
                     const QString& caption, const char* screenView, int columns, int rows,
                     long long patternTable, long long palettes);

    ImageView* ScreenView() const { return screenView_; }
    std::uint8_t SelectedTile() const;
    bool Gridlines() const;
    void DrawPatternPicture();

    // The screen's picture, drawn again after every change; OK's writing.
    virtual void DrawScreenPicture() = 0;
    virtual void StoreScreen() = 0;

    DialogContext context_;

private:
    void imgPatternTableMouseUp(Qt::MouseButton button, int x, int y);
    void cmdOKClick();

    long long patternTable_;
    long long palettes_;
    int selectionX_ = 0;  // the selected tile's cell, in picture pixels
    int selectionY_ = 0;
    ImageView* screenView_ = nullptr;
    ImageView* imgPatternTable = nullptr;
    QCheckBox* chkGridlines = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

}  // namespace korvex

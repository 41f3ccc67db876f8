#include "dialogs/graphics/TfrmRockFordsColours.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "editor/KorvexApplication.h"
#include "graphics/ColourChooserPicture.h"
#include "model/BoulderDashData.h"
#include "widgets/ImageView.h"
#include "widgets/NesColourChooser.h"

namespace korvex {

namespace {
constexpr int kClientWidth = 422;
constexpr int kClientHeight = 200;
const QPoint kScreenPosition(344, 304);
}  // namespace

TfrmRockFordsColours::TfrmRockFordsColours(const DialogContext& context, QWidget* parent)
    : KorvexDialog(parent, "frmRockFordsColours", QStringLiteral("Rockford Palette Editor")),
      context_(context) {
    CreateControls();
    connect(cmdOK, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmRockFordsColours::cmdOKClick));
    FormShow();
}

void TfrmRockFordsColours::CreateControls() {
    chooser_ = new NesColourChooser(context_.Data.NesColours, this);
    chooser_->move(8, 8);
    auto* lblRockFordPalette = new QLabel(QStringLiteral("Rockford's Palette:"), this);
    lblRockFordPalette->setObjectName(QStringLiteral("lblRockFordPalette"));
    lblRockFordPalette->adjustSize();
    lblRockFordPalette->move(8, std::max(112, chooser_->geometry().bottom() + 6));
    const int swatchY = std::max(136, lblRockFordPalette->geometry().bottom() + 4);
    for (int k = 0; k < kRockfordPaletteBytes; ++k) {
        auto* swatch = new ImageView(1, this);
        swatch->setObjectName(QStringLiteral("imgRockFordPal%1").arg(k + 1));
        swatch->setGeometry(8 + 32 * k, swatchY, kSwatchSize, kSwatchSize);
        connect(swatch, &ImageView::MouseUp, this,
                [this, k](Qt::MouseButton, int x, int y) { imgRockFordPalMouseUp(k, x, y); });
        imgRockFordPal[k] = swatch;
    }
    cmdOK = MakeDefaultButton();
    cmdCancel = MakeCancelButton();
    const int buttonsY = std::max(168, swatchY + kSwatchSize + 7);
    cmdOK->setGeometry(264, buttonsY, 75, std::max(25, cmdOK->sizeHint().height()));
    cmdCancel->setGeometry(344, buttonsY, 75, std::max(25, cmdCancel->sizeHint().height()));
    const QRect used = childrenRect();
    setFixedSize(std::max(kClientWidth, used.right() + 4),
                 std::max(kClientHeight, used.bottom() + 8));
}

void TfrmRockFordsColours::FormShow() {
    const long long at = context_.Data.Description.RockfordPalette;
    for (int k = 0; k < kRockfordPaletteBytes; ++k) {
        colours_[k] = context_.Data.RomImage.Read(at + k);
    }
    DrawSwatches();
    // Where the original window stood, kept on the screen.
    QPoint where = kScreenPosition;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        where.setX(
            std::clamp(where.x(), area.left(), std::max(area.left(), area.right() - width())));
        where.setY(
            std::clamp(where.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(where);
}

void TfrmRockFordsColours::DrawSwatches() {
    for (int k = 0; k < kRockfordPaletteBytes; ++k) {
        imgRockFordPal[k]->SetPicture(DrawSwatch(context_.Data.NesColours, colours_[k]));
        imgRockFordPal[k]->setToolTip(QString::fromStdString(ColourHint(colours_[k])));
    }
}

void TfrmRockFordsColours::imgRockFordPalMouseUp(int swatch, int x, int y) {
    if (x < 0 || y < 0 || x >= kSwatchSize || y >= kSwatchSize) {
        return;  // released elsewhere after a drag
    }
    colours_[swatch] = static_cast<std::uint8_t>(chooser_->SelectedColour());
    DrawSwatches();
}

void TfrmRockFordsColours::cmdOKClick() {
    const long long at = context_.Data.Description.RockfordPalette;
    for (int k = 0; k < kRockfordPaletteBytes; ++k) {
        context_.Data.RomImage.Write(at + k, colours_[k]);
    }
    accept();
}

}  // namespace korvex

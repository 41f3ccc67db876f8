// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/graphics/TfrmPaletteEditor.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "dialogs/HintLine.h"
#include "graphics/ColourChooserPicture.h"
#include "model/BoulderDashData.h"
#include "widgets/ImageView.h"
#include "widgets/KorvexApplication.h"
#include "widgets/MessageService.h"
#include "widgets/NesColourChooser.h"
#include "widgets/NumericEdit.h"
#include "widgets/WindowPlacement.h"

namespace korvex {

namespace {

constexpr int kClientWidth = 463;
constexpr int kClientHeight = 294;
constexpr int kSwatchX[4] = {8, 32, 56, 80};
constexpr int kSwatchY[kPaletteSlotCount] = {24, 54, 85, 115, 146, 176, 207, 238};
constexpr int kFieldRowY[4] = {16, 49, 82, 115};
constexpr int kLabelX[4] = {8, 86, 164, 243};
constexpr int kFieldX[4] = {32, 106, 185, 264};
constexpr int kMaxAttribute = 7;

// Colour 3 of the last four slots is shown but cannot be changed.
bool DisplayOnly(int slot, int colour) {
    return slot >= 4 && colour == 3;
}

}  // namespace

TfrmPaletteEditor::TfrmPaletteEditor(const DialogContext& context, QWidget* parent)
    : KorvexDialog(parent, "frmPaletteEditor", QStringLiteral("Palette Editor")),
      context_(context) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    CreateControls();
    AddHintLine(*this, QStringLiteral("Click a colour in the chart, then a swatch to give it that "
                                      "colour. %1.")
                           .arg(TileSetHint(context_)));
    connect(cmdOK, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmPaletteEditor::cmdOKClick));
    FormShow();
}

void TfrmPaletteEditor::CreateControls() {
    QLabel* lblWorldPalettes = MakeLabel("lblWorldPalettes", QStringLiteral("World Palettes:"));
    lblWorldPalettes->adjustSize();
    lblWorldPalettes->move(8, 8);
    for (int slot = 0; slot < kPaletteSlotCount; ++slot) {
        for (int colour = 0; colour < 4; ++colour) {
            imgWorldPal[slot][colour] = MakeColourSwatch(
                this, QStringLiteral("imgWorldPal%1%2").arg(slot + 1).arg(colour + 1),
                QPoint(kSwatchX[colour], kSwatchY[slot]),
                [this, slot, colour] { imgWorldPalMouseUp(slot, colour); });
        }
    }

    chooser_ = new NesColourChooser(context_.Data.NesColours, this);
    chooser_->move(136, 8);

    grpBlockPaletteAttributes = new QGroupBox(QStringLiteral("Block Palette Attributes"), this);
    grpBlockPaletteAttributes->setObjectName(QStringLiteral("grpBlockPaletteAttributes"));
    // The rows start below the group box's title, however tall the font.
    const int titleSpace = std::max(0, fontMetrics().height() + 2 - kFieldRowY[0]);
    for (int code = 0; code < kCellCodeCount; ++code) {
        const int row = code / 4;
        const int column = code % 4;
        auto* label = new QLabel(QStringLiteral("%1:").arg(code), grpBlockPaletteAttributes);
        label->setObjectName(QStringLiteral("lblBlockNumber%1").arg(code + 1));
        auto* field = new NumericEdit(9, grpBlockPaletteAttributes);
        field->setObjectName(QStringLiteral("txtBlkPalAtt%1").arg(code));
        field->setGeometry(kFieldX[column], kFieldRowY[row] + titleSpace, 49,
                           std::max(21, field->sizeHint().height()));
        label->adjustSize();
        // Beside its field, never under it.
        label->move(std::min(kLabelX[column], kFieldX[column] - label->width() - 2),
                    field->y() + (field->height() - label->height()) / 2);
        connect(field, &QLineEdit::textChanged, this, [this, code] {
            KorvexApplication::RunGuarded([this, code] { txtBlkPalAttChange(code); });
        });
        txtBlkPalAtt[code] = field;
    }
    grpBlockPaletteAttributes->setGeometry(
        136, 112, 321, std::max(145, txtBlkPalAtt[15]->geometry().bottom() + 10));
    grpBlockPaletteAttributes->move(136, std::max(112, chooser_->geometry().bottom() + 6));

    cmdOK = MakeDefaultButton();
    cmdCancel = MakeCancelButton();
    const int buttonsY = std::max(262, grpBlockPaletteAttributes->geometry().bottom() + 6);
    cmdOK->setGeometry(256, buttonsY, 99, std::max(25, cmdOK->sizeHint().height()));
    cmdCancel->setGeometry(360, buttonsY, 99, std::max(25, cmdCancel->sizeHint().height()));

    // The window's fixed size, or more where the platform font
    // needs it.
    const QRect used = childrenRect();
    setFixedSize(std::max(kClientWidth, used.right() + 5),
                 std::max(kClientHeight, used.bottom() + 6));
}

std::optional<int> TfrmPaletteEditor::GroupOf(int slot) const {
    const int tileSet = context_.Data.RomImage.TileSet();
    if (tileSet < 0 || tileSet >= kTileSetCount) {
        return std::nullopt;
    }
    const int group = context_.Data.Description.WorldPaletteTable.Get(tileSet, slot);
    return group < kPaletteGroupCount ? std::optional<int>(group) : std::nullopt;
}

void TfrmPaletteEditor::FormShow() {
    RomModel& rom = context_.Data.RomImage;
    rom.ReadBlock(context_.Data.Description.PalData, palettesBefore_);
    rom.ReadBlock(context_.Data.Description.BlockPalAtt, attributesBefore_);
    DrawSwatches();
    // A stored attribute above 7 is shown whole and kept until the user
    // changes it: OK without changes gives back the bytes that were there.
    for (int code = 0; code < kCellCodeCount; ++code) {
        const QSignalBlocker quiet(txtBlkPalAtt[code]);
        txtBlkPalAtt[code]->SetValue(rom.BlockPaletteAttribute(code));
    }
    CentreOnDesktop(*this);
}

void TfrmPaletteEditor::DrawSwatches() {
    const BoulderDashData& data = context_.Data;
    for (int slot = 0; slot < kPaletteSlotCount; ++slot) {
        const std::optional<int> group = GroupOf(slot);
        const std::array<std::uint8_t, 4> colours =
            group ? data.RomImage.PaletteGroup(*group) : std::array<std::uint8_t, 4>{};
        for (int colour = 0; colour < 4; ++colour) {
            ShowColourSwatch(imgWorldPal[slot][colour], data.NesColours, colours[colour]);
        }
    }
}

void TfrmPaletteEditor::imgWorldPalMouseUp(int slot, int colour) {
    const std::optional<int> group = GroupOf(slot);
    // Colour 3 of the last four slots, and colour 0 of a copy of the sprite
    // groups, which the game sets itself, are shown but cannot be changed.
    if (DisplayOnly(slot, colour) ||
        (group && !context_.Data.RomImage.PaletteColourStored(*group, colour))) {
        context_.Messages.ShowMessage(
            this, QStringLiteral("This colour cannot be edited. It is only displayed."));
        return;
    }
    if (!group) {
        return;
    }
    context_.Data.RomImage.SetPaletteColour(*group, colour,
                                            static_cast<std::uint8_t>(chooser_->SelectedColour()));
    DrawSwatches();
}

void TfrmPaletteEditor::txtBlkPalAttChange(int code) {
    NumericEdit* field = txtBlkPalAtt[code];
    if (field->Value() > kMaxAttribute) {
        field->SetValue(kMaxAttribute);  // runs this handler again, for 7
        return;
    }
    context_.Data.RomImage.SetBlockPaletteAttribute(code,
                                                    static_cast<std::uint8_t>(field->Value()));
}

void TfrmPaletteEditor::cmdOKClick() {
    accept();
}

void TfrmPaletteEditor::reject() {
    KorvexApplication::RunGuarded([this] {
        RomModel& rom = context_.Data.RomImage;
        const RomModel::Batch oneChange(rom);
        rom.WriteBlock(context_.Data.Description.PalData, palettesBefore_);
        rom.WriteBlock(context_.Data.Description.BlockPalAtt, attributesBefore_);
    });
    KorvexDialog::reject();
}

}  // namespace korvex

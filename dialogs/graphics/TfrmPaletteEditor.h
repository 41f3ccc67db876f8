// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "dialogs/DialogContext.h"
#include "model/GameDataDescription.h"
#include "widgets/KorvexDialog.h"

class QGroupBox;
class QPushButton;

namespace korvex {

class ImageView;
class NesColourChooser;
class NumericEdit;

// The colours of the eight palettes of the current level's tile set and the
// palette slot of each of the 16 blocks. Every change is written into the
// image at once, and the main window shows it at once; OK keeps the changes,
// Cancel and the close box put back the bytes the dialog opened on.
class TfrmPaletteEditor : public KorvexDialog {
    Q_OBJECT

public:
    TfrmPaletteEditor(const DialogContext& context, QWidget* parent);

    // Cancel, Escape and the close box: the edits are undone everywhere.
    void reject() override;

private:
    void CreateControls();
    void FormShow();
    void DrawSwatches();
    void imgWorldPalMouseUp(int slot, int colour);
    void txtBlkPalAttChange(int code);
    void cmdOKClick();
    // The palette group of a slot of the current tile set; nullopt where the
    // description names a tile set or group the tables do not have, so that
    // such a slot shows colour 0 and takes no edit.
    std::optional<int> GroupOf(int slot) const;

    DialogContext context_;
    // The palettes and the attributes as the dialog found them.
    std::array<std::uint8_t, kPalDataBytes> palettesBefore_{};
    std::array<std::uint8_t, kBlockPalAttBytes> attributesBefore_{};

    NesColourChooser* chooser_ = nullptr;
    // imgWorldPal11 .. imgWorldPal84: [slot][colour]
    std::array<std::array<ImageView*, 4>, kPaletteSlotCount> imgWorldPal{};
    QGroupBox* grpBlockPaletteAttributes = nullptr;
    std::array<NumericEdit*, kCellCodeCount> txtBlkPalAtt{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

}  // namespace korvex

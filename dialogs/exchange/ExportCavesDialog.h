// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/DialogContext.h"
#include "widgets/KorvexDialog.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace korvex {

// Writes the current level or all 24 as a caveset (a BDCFF file) that the
// Boulder Dash players read.
class ExportCavesDialog : public KorvexDialog {
    Q_OBJECT

public:
    ExportCavesDialog(const DialogContext& context, QWidget* parent);

private:
    void CreateControls();
    void FormShow();
    void cmdSelectClick();
    void cmdExportClick();

    DialogContext context_;

    QRadioButton* optCurrentLevel = nullptr;
    QRadioButton* optAllLevels = nullptr;
    QLineEdit* txtExportFile = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdCancel = nullptr;
};

}  // namespace korvex

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/exchange/TfrmExportLevel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/LevelChoice.h"
#include "exchange/LevelFile.h"
#include "model/BoulderDashData.h"
#include "model/FileAccess.h"
#include "widgets/FileChooser.h"
#include "widgets/FilePaths.h"
#include "widgets/KorvexApplication.h"
#include "widgets/MessageService.h"

namespace korvex {

TfrmExportLevel::TfrmExportLevel(const DialogContext& context, QWidget* parent)
    : KorvexDialog(parent, "frmExportLevel", QStringLiteral("Export Level")), context_(context) {
    CreateControls();
    connect(cmdSelect, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmExportLevel::cmdSelectClick));
    connect(cmdExport, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmExportLevel::cmdExportClick));
    FormShow();
}

void TfrmExportLevel::CreateControls() {
    cbLevelExport = new QComboBox(this);
    cbLevelExport->setObjectName(QStringLiteral("cbLevelExport"));
    txtExportFile = new QLineEdit(this);
    txtExportFile->setObjectName(QStringLiteral("txtExportFile"));
    txtExportFile->setMinimumWidth(txtExportFile->fontMetrics().averageCharWidth() * 40);
    cmdSelect = MakeButton("cmdSelect", QStringLiteral("Select"));
    QLabel* lblExportToLevel =
        MakeLabel("lblExportToLevel", QStringLiteral("Export Level:"), cbLevelExport);
    QLabel* lblExportFile =
        MakeLabel("lblExportFile", QStringLiteral("Export File:"), txtExportFile);

    auto* rows = new QGridLayout;
    rows->addWidget(lblExportToLevel, 0, 0);
    rows->addWidget(cbLevelExport, 0, 1, 1, 2);
    rows->addWidget(lblExportFile, 1, 0);
    rows->addWidget(txtExportFile, 1, 1);
    rows->addWidget(cmdSelect, 1, 2);

    cmdExport = MakeDefaultButton("cmdExport", QStringLiteral("Export"));
    cmdCancel = MakeCancelButton();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    AddButtonRow(layout, {cmdExport, cmdCancel});
}

void TfrmExportLevel::FormShow() {
    FillLevelChoice(cbLevelExport, context_.Data, context_.Data.RomImage.CurrentLevel());
}

void TfrmExportLevel::cmdSelectClick() {
    // Choosing an existing file replaces it without a question.
    if (const auto chosen =
            AskSavePath(this, context_.Data, QStringLiteral("Export Level"),
                        QStringLiteral("Korvex Data File Format Revision 3 (*.kdf)"),
                        QStringLiteral("kdf"), QString(), false)) {
        ShowChosenPath(txtExportFile, PathText(*chosen));
    }
}

void TfrmExportLevel::cmdExportClick() {
    // A level outside the image is said at once, and the dialog stays open
    // for another choice; nothing is written.
    CheckLevelInsideImage(context_.Data, cbLevelExport->currentIndex());
    // From here the dialog closes however the export ends, a failed write
    // included.
    const AcceptWhenDone close(*this);
    const std::vector<std::uint8_t> file =
        WriteLevelFile(context_.Data, cbLevelExport->currentIndex());
    ReplaceFileContents(TypedPath(txtExportFile), file);
    context_.Messages.ShowMessage(this,
                                  QStringLiteral("Korvex has successfully exported the level"));
}

}  // namespace korvex

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/exchange/ExportCavesDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <numeric>
#include <vector>

#include "dialogs/LevelChoice.h"
#include "exchange/BdcffExport.h"
#include "model/BoulderDashData.h"
#include "model/FileAccess.h"
#include "widgets/FileChooser.h"
#include "widgets/FilePaths.h"
#include "widgets/KorvexApplication.h"
#include "widgets/MessageService.h"

namespace korvex {

ExportCavesDialog::ExportCavesDialog(const DialogContext& context, QWidget* parent)
    : KorvexDialog(parent, "frmExportCaves", QStringLiteral("Export Caves")), context_(context) {
    CreateControls();
    connect(cmdSelect, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &ExportCavesDialog::cmdSelectClick));
    connect(cmdExport, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &ExportCavesDialog::cmdExportClick));
    FormShow();
}

void ExportCavesDialog::CreateControls() {
    optCurrentLevel = new QRadioButton(this);
    optCurrentLevel->setObjectName(QStringLiteral("optCurrentLevel"));
    optAllLevels = new QRadioButton(QStringLiteral("&All %1 levels").arg(kLevelCount), this);
    optAllLevels->setObjectName(QStringLiteral("optAllLevels"));
    txtExportFile = new QLineEdit(this);
    txtExportFile->setObjectName(QStringLiteral("txtExportFile"));
    txtExportFile->setMinimumWidth(txtExportFile->fontMetrics().averageCharWidth() * 40);
    cmdSelect = MakeButton("cmdSelect", QStringLiteral("Select"));

    auto* rows = new QGridLayout;
    rows->addWidget(MakeLabel("lblExportLevels", QStringLiteral("Export:")), 0, 0);
    rows->addWidget(optCurrentLevel, 0, 1, 1, 2);
    rows->addWidget(optAllLevels, 1, 1, 1, 2);
    rows->addWidget(MakeLabel("lblExportFile", QStringLiteral("Export &File:"), txtExportFile), 2,
                    0);
    rows->addWidget(txtExportFile, 2, 1);
    rows->addWidget(cmdSelect, 2, 2);

    cmdExport = MakeDefaultButton("cmdExport", QStringLiteral("Export"));
    cmdCancel = MakeCancelButton();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    AddButtonRow(layout, {cmdExport, cmdCancel});
}

void ExportCavesDialog::FormShow() {
    optCurrentLevel->setText(
        QStringLiteral("&Current level (%1)")
            .arg(QString::fromStdString(context_.Data.RomImage.Level().LevelName)));
    // A caveset is most often the whole game.
    optAllLevels->setChecked(true);
}

void ExportCavesDialog::cmdSelectClick() {
    if (const auto chosen =
            AskSavePath(this, context_.Data, QStringLiteral("Export Caves"),
                        QStringLiteral("BDCFF Caveset (*.bd)"), QStringLiteral("bd"))) {
        ShowChosenPath(txtExportFile, PathText(*chosen));
    }
}

void ExportCavesDialog::cmdExportClick() {
    const std::filesystem::path path = TypedPath(txtExportFile);
    if (path.empty()) {
        context_.Messages.ShowMessage(this, QStringLiteral("Choose the file to export to."));
        return;
    }
    // The dialog closes however the export ends, a failed write included.
    const AcceptWhenDone close(*this);
    std::vector<int> levels;
    if (optCurrentLevel->isChecked()) {
        levels.push_back(context_.Data.RomImage.CurrentLevel());
    } else {
        levels.resize(kLevelCount);
        std::iota(levels.begin(), levels.end(), 0);
    }
    const BdcffExport caveset = ExportBdcffCaveset(context_.Data, levels);
    ReplaceFileContents(path, caveset.Text);
    QStringList lines{
        levels.size() == 1
            ? QStringLiteral("Korvex has exported the level to %1.").arg(PathText(path))
            : QStringLiteral("Korvex has exported %1 levels to %2.")
                  .arg(levels.size())
                  .arg(PathText(path))};
    for (const std::string& line : caveset.Report) {
        lines << QString::fromStdString(line);
    }
    context_.Messages.ShowMessage(this, lines.join(QLatin1Char('\n')));
}

}  // namespace korvex

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/exchange/TfrmImportLevel.h"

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

namespace {

QString OlderRevisionMessage(int revision) {
    return QStringLiteral(
               "Korvex has detected that this data file is\nrevision %1 of the Korvex Data File "
               "Format. Korvex will now import it.")
        .arg(revision);
}

}  // namespace

TfrmImportLevel::TfrmImportLevel(const DialogContext& context, QWidget* parent, const QString& file)
    : KorvexDialog(parent, "frmImportLevel", QStringLiteral("Import Level")), context_(context) {
    CreateControls();
    if (!file.isEmpty()) {
        ShowChosenPath(txtImportFile, file);
    }
    connect(cmdSelect, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmImportLevel::cmdSelectClick));
    connect(cmdImport, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmImportLevel::cmdImportClick));
    FormShow();
}

void TfrmImportLevel::CreateControls() {
    txtImportFile = new QLineEdit(this);
    txtImportFile->setObjectName(QStringLiteral("txtImportFile"));
    txtImportFile->setMinimumWidth(txtImportFile->fontMetrics().averageCharWidth() * 40);
    cmdSelect = MakeButton("cmdSelect", QStringLiteral("Select"));
    cbLevelImport = new QComboBox(this);
    cbLevelImport->setObjectName(QStringLiteral("cbLevelImport"));
    QLabel* lblImportFile =
        MakeLabel("lblImportFile", QStringLiteral("Import File:"), txtImportFile);
    QLabel* lblImportToLevel =
        MakeLabel("lblImportToLevel", QStringLiteral("Import To Level:"), cbLevelImport);

    auto* rows = new QGridLayout;
    rows->addWidget(lblImportFile, 0, 0);
    rows->addWidget(txtImportFile, 0, 1);
    rows->addWidget(cmdSelect, 0, 2);
    rows->addWidget(lblImportToLevel, 1, 0);
    rows->addWidget(cbLevelImport, 1, 1, 1, 2);

    cmdImport = MakeDefaultButton("cmdImport", QStringLiteral("Import"));
    cmdCancel = MakeCancelButton();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    AddButtonRow(layout, {cmdImport, cmdCancel});
}

void TfrmImportLevel::FormShow() {
    FillLevelChoice(cbLevelImport, context_.Data, context_.Data.RomImage.CurrentLevel());
}

void TfrmImportLevel::cmdSelectClick() {
    if (const auto chosen = AskOpenPath(
            this, context_.Data, QStringLiteral("Import Level"),
            QStringLiteral("Korvex Data File Format Revision 3 (*.kdf);;"
                           "Korvex Data File Format Revision 1 + 2 (*.bdd);;All Files (*)"))) {
        ShowChosenPath(txtImportFile, PathText(*chosen));
    }
}

void TfrmImportLevel::cmdImportClick() {
    const std::filesystem::path path = TypedPath(txtImportFile);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        context_.Messages.ShowMessage(this, QStringLiteral("The file specified does not exist"));
        return;
    }
    const int target = cbLevelImport->currentIndex();
    // A level outside the image is said before anything else, and the dialog
    // stays open for another choice; nothing is read or written.
    CheckLevelInsideImage(context_.Data, target);
    // From here the dialog closes however the import ends.
    const AcceptWhenDone close(*this);
    const std::vector<std::uint8_t> file = ReadFileStart(path, kLevelFileReadLimit);
    const LevelFileKind kind = ClassifyLevelFile(file);
    switch (kind) {
        case LevelFileKind::Revision2:
        case LevelFileKind::Revision1: {
            const int revision = LevelFileRevision(kind);
            context_.Messages.ShowMessage(this, OlderRevisionMessage(revision));
            ReadLevelFile(context_.Data, file, revision, target);
            break;
        }
        case LevelFileKind::Revision3:
            ReadLevelFile(context_.Data, file, 3, target);
            break;
        case LevelFileKind::BadHeader:
            context_.Messages.ShowMessage(
                this, QStringLiteral("Korvex has detected that this data file has not got a valid "
                                     "header. Aborting import."));
            break;
        case LevelFileKind::NotRecognised:
            break;
    }
}

}  // namespace korvex

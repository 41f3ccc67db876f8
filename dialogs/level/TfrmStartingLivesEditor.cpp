// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/level/TfrmStartingLivesEditor.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/BoulderDashData.h"
#include "widgets/KorvexApplication.h"
#include "widgets/NumericEdit.h"

namespace korvex {

TfrmStartingLivesEditor::TfrmStartingLivesEditor(const DialogContext& context, QWidget* parent)
    : KorvexDialog(parent, "frmStartingLivesEditor", QStringLiteral("Starting Lives Editor")),
      context_(context) {
    CreateControls();
    connect(cmdOK, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmStartingLivesEditor::cmdOKClick));
    FormShow();
}

void TfrmStartingLivesEditor::CreateControls() {
    txtLives = new NumericEdit(255, this);
    txtLives->setObjectName(QStringLiteral("txtLives"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Starting Lives:"), txtLives);

    cmdOK = MakeDefaultButton();
    cmdCancel = MakeCancelButton();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    AddButtonRow(layout, {cmdOK, cmdCancel});
}

void TfrmStartingLivesEditor::FormShow() {
    txtLives->SetValue(context_.Data.RomImage.Read(context_.Data.Description.StartingLives));
}

void TfrmStartingLivesEditor::cmdOKClick() {
    // The field takes no number a byte cannot hold.
    context_.Data.RomImage.Write(context_.Data.Description.StartingLives,
                                 static_cast<std::uint8_t>(txtLives->Value()));
    accept();
}

}  // namespace korvex

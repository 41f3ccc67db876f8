// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/level/TfrmPasswordEditor.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "model/BoulderDashData.h"
#include "model/Passwords.h"
#include "widgets/KorvexApplication.h"
#include "widgets/NumericEdit.h"

namespace korvex {

TfrmPasswordEditor::TfrmPasswordEditor(const DialogContext& context, QWidget* parent)
    : KorvexDialog(parent, "frmPasswordEditor", QStringLiteral("Password Editor")),
      context_(context) {
    CreateControls();
    connect(cmdOK, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmPasswordEditor::cmdOKClick));
    FormShow();
}

void TfrmPasswordEditor::CreateControls() {
    auto* fields = new QFormLayout;
    for (int w = 0; w < kPasswordCount; ++w) {
        const QString world = QString::number(w + 2);
        txtWorld[w] = new NumericEdit(999999, this);
        txtWorld[w]->setObjectName(QStringLiteral("txtWorld") + world);
        fields->addRow(QStringLiteral("World %1:").arg(world), txtWorld[w]);
        fields->labelForField(txtWorld[w])->setObjectName(QStringLiteral("lblWorld") + world);
    }
    cmdOK = MakeDefaultButton();
    cmdCancel = MakeCancelButton();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    AddButtonRow(layout, {cmdOK, cmdCancel});
}

void TfrmPasswordEditor::FormShow() {
    for (int w = 0; w < kPasswordCount; ++w) {
        txtWorld[w]->SetDigits(
            QString::fromStdString(PasswordText(LoadPassword(context_.Data, w))));
    }
}

void TfrmPasswordEditor::cmdOKClick() {
    // Only what the user changed is written: a stored byte above 9 shows as
    // more than one character, and reading such a field back digit by digit
    // would change a password nobody touched. Every field is converted before
    // any is written.
    std::array<std::optional<PasswordBytes>, kPasswordCount> changed;
    for (int w = 0; w < kPasswordCount; ++w) {
        if (txtWorld[w]->isModified()) {
            changed[w] = PasswordFromText(txtWorld[w]->text().toStdString());
        }
    }
    for (int w = 0; w < kPasswordCount; ++w) {
        if (changed[w]) {
            StorePassword(context_.Data, w, *changed[w]);
        }
    }
    accept();
}

}  // namespace korvex

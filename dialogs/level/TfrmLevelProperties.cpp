// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/level/TfrmLevelProperties.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/BoulderDashData.h"
#include "widgets/KorvexApplication.h"
#include "widgets/NumericEdit.h"

namespace korvex {

TfrmLevelProperties::TfrmLevelProperties(const DialogContext& context, QWidget* parent)
    : KorvexDialog(parent, "frmLevelProperties",
                   QStringLiteral("Level Properties - %1")
                       .arg(QString::fromStdString(context.Data.RomImage.Level().LevelName))),
      context_(context) {
    CreateControls();
    connect(cmdOK, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmLevelProperties::cmdOKClick));
    FormShow();
}

void TfrmLevelProperties::CreateControls() {
    grpCrystalsTime = new QGroupBox(QStringLiteral("Crystals && Time"), this);
    grpCrystalsTime->setObjectName(QStringLiteral("grpCrystalsTime"));
    txtCrystals = new NumericEdit(255, grpCrystalsTime);
    txtCrystals->setObjectName(QStringLiteral("txtCrystals"));
    txtTime = new NumericEdit(255, grpCrystalsTime);
    txtTime->setObjectName(QStringLiteral("txtTime"));
    auto* fields = new QFormLayout(grpCrystalsTime);
    fields->addRow(QStringLiteral("Crystals:"), txtCrystals);
    fields->addRow(QStringLiteral("Time:"), txtTime);

    cmdOK = MakeDefaultButton();
    cmdCancel = MakeCancelButton();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grpCrystalsTime);
    AddButtonRow(layout, {cmdOK, cmdCancel});
}

void TfrmLevelProperties::FormShow() {
    const RomModel& rom = context_.Data.RomImage;
    level_ = rom.CurrentLevel();
    txtTime->SetValue(rom.Time(level_));
    txtCrystals->SetValue(rom.Crystals(level_));
}

void TfrmLevelProperties::cmdOKClick() {
    RomModel& rom = context_.Data.RomImage;
    // The game keeps a byte; the fields take no larger number.
    rom.SetCrystals(level_, static_cast<std::uint8_t>(txtCrystals->Value()));
    rom.SetTime(level_, static_cast<std::uint8_t>(txtTime->Value()));
    accept();
}

}  // namespace korvex

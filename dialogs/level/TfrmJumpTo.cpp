// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/level/TfrmJumpTo.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/LevelChoice.h"
#include "dialogs/MainWindowOperations.h"
#include "model/BoulderDashData.h"
#include "widgets/KorvexApplication.h"

namespace korvex {

TfrmJumpTo::TfrmJumpTo(const DialogContext& context, QWidget* parent)
    : KorvexDialog(parent, "frmJumpTo", QStringLiteral("Jump to level....")), context_(context) {
    CreateControls();
    connect(cmdOK, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmJumpTo::cmdOKClick));
    // A double click picks the level, as in every list of choices.
    connect(lstLevels, &QListWidget::itemActivated, this,
            KorvexApplication::Guarded(this, &TfrmJumpTo::cmdOKClick));
    FormShow();
}

void TfrmJumpTo::CreateControls() {
    auto* lblLevel = new QLabel(QStringLiteral("Level:"), this);
    lstLevels = new QListWidget(this);
    lstLevels->setObjectName(QStringLiteral("lstLevels"));
    lblLevel->setBuddy(lstLevels);

    cmdOK = MakeDefaultButton();
    cmdCancel = MakeCancelButton();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblLevel);
    layout->addWidget(lstLevels);
    AddButtonRow(layout, {cmdOK, cmdCancel});
}

void TfrmJumpTo::FormShow() {
    lstLevels->addItems(LevelNames(context_.Data));
    lstLevels->setCurrentRow(context_.Data.RomImage.CurrentLevel());
    // Tall enough for all 24 names without a scroll bar, wide enough for the
    // longest.
    const int rows = std::min(lstLevels->count(), kLevelCount);
    lstLevels->setMinimumHeight(rows * lstLevels->sizeHintForRow(0) + 2 * lstLevels->frameWidth());
    lstLevels->setMinimumWidth(std::max(180, lstLevels->sizeHintForColumn(0) + 40));
}

void TfrmJumpTo::cmdOKClick() {
    const int level = lstLevels->currentRow();
    if (level >= 0 && level < kLevelCount) {
        context_.Window.SwitchToLevel(level);
    }
    accept();
}

}  // namespace korvex

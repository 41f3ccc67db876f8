// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ToolWindows.h"

#include <QPoint>
#include <QWidget>

#include "dialogs/DialogContext.h"
#include "dialogs/graphics/TfrmTSAEditor.h"
#include "dialogs/level/CaveChecksWindow.h"
#include "dialogs/level/PlayWindow.h"

namespace korvex {

void ToolWindows::ShowTsaEditor(const DialogContext& context) {
    if (tsaEditor_.isNull()) {
        tsaEditor_ = new TfrmTSAEditor(context, &owner_);
    }
    tsaEditor_->show();
    tsaEditor_->raise();
    tsaEditor_->activateWindow();
}

void ToolWindows::ShowCaveChecks(const DialogContext& context) {
    if (caveChecks_.isNull()) {
        caveChecks_ = new CaveChecksWindow(context, &owner_);
        caveChecks_->setAttribute(Qt::WA_DeleteOnClose);
        // Beside the main window, whose size stays as it is.
        caveChecks_->move(owner_.frameGeometry().topRight() + QPoint(8, 0));
    }
    caveChecks_->Refresh();
    caveChecks_->show();
    caveChecks_->raise();
}

void ToolWindows::ShowPlay(const DialogContext& context) {
    PlayWindow::ShowOnly(play_, context, &owner_);
}

}  // namespace korvex

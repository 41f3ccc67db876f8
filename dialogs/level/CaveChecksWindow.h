// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include "dialogs/DialogContext.h"
#include "editor/CaveChecks.h"

class QListWidget;

namespace korvex {

// The Cave Checks tool window beside the main window: what would make the
// cave being edited broken to play, updated as the user paints. Choosing a
// finding shows its cells in the main window.
class CaveChecksWindow : public QWidget {
    Q_OBJECT

public:
    CaveChecksWindow(const DialogContext& context, QWidget* parent);

    // Checks the cave being edited as the image holds it now.
    void Refresh();

private:
    void lstFindingsChosen(int row);

    DialogContext context_;
    std::vector<CaveFinding> findings_;
    QStringList shownTexts_;
    QListWidget* lstFindings = nullptr;
};

}  // namespace korvex

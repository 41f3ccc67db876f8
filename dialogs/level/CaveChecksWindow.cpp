// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/level/CaveChecksWindow.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "dialogs/MainWindowOperations.h"
#include "model/BoulderDashData.h"
#include "widgets/RomSignals.h"

namespace korvex {

CaveChecksWindow::CaveChecksWindow(const DialogContext& context, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("frmCaveChecks"));
    setWindowTitle(QStringLiteral("Cave Checks"));
    lstFindings = new QListWidget(this);
    lstFindings->setObjectName(QStringLiteral("lstFindings"));
    lstFindings->setWordWrap(true);
    lstFindings->setMinimumSize(fontMetrics().averageCharWidth() * 48, fontMetrics().height() * 12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lstFindings);
    connect(lstFindings, &QListWidget::currentRowChanged, this,
            &CaveChecksWindow::lstFindingsChosen);
    // The findings follow every change of the image and the level shown;
    // a hidden window looks again when it is shown.
    const RomSignals& changes = context_.Signals;
    const auto follow = [this] {
        if (isVisible()) {
            Refresh();
        }
    };
    connect(&changes, &RomSignals::BytesChanged, this, follow);
    connect(&changes, &RomSignals::TablesChanged, this, follow);
    connect(&changes, &RomSignals::LevelSwitched, this, follow);
    connect(&changes, &RomSignals::Opened, this, follow);
    connect(&changes, &RomSignals::Closed, this, &CaveChecksWindow::Refresh);
    Refresh();
}

void CaveChecksWindow::Refresh() {
    QStringList texts;
    findings_.clear();
    if (!context_.Data.RomOpen()) {
        texts << QStringLiteral("No ROM image is open.");
    } else {
        const RomModel& rom = context_.Data.RomImage;
        const int level = rom.CurrentLevel();
        const RomModel::StartCell start = rom.Start(level);
        findings_ = CheckCave(context_.Data, rom.Cells(level), level, start.X, start.Y);
        if (findings_.empty()) {
            texts << QStringLiteral("No findings: %1 looks playable.")
                         .arg(QString::fromStdString(rom.Level().LevelName));
        }
        for (const CaveFinding& finding : findings_) {
            texts << QString::fromStdString(finding.Text);
        }
    }
    // The window refreshes at every redraw of the level, most of which
    // change no finding: the list is rebuilt only when its text changes, so
    // the row the user chose stays chosen.
    if (texts == shownTexts_) {
        return;
    }
    shownTexts_ = texts;
    const QSignalBlocker quiet(lstFindings);
    lstFindings->clear();
    lstFindings->addItems(texts);
}

void CaveChecksWindow::lstFindingsChosen(int row) {
    if (row >= 0 && row < static_cast<int>(findings_.size()) &&
        !findings_[static_cast<std::size_t>(row)].Cells.empty()) {
        context_.Window.ShowCells(findings_[static_cast<std::size_t>(row)].Cells);
    }
}

}  // namespace korvex

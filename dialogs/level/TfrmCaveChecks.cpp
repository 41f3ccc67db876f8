#include "dialogs/level/TfrmCaveChecks.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "editor/EditorState.h"
#include "editor/MainWindowOperations.h"
#include "model/BoulderDashData.h"

namespace korvex {

TfrmCaveChecks::TfrmCaveChecks(const DialogContext& context, QWidget* parent)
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
    connect(lstFindings, &QListWidget::currentRowChanged, this, &TfrmCaveChecks::lstFindingsChosen);
    Refresh();
}

void TfrmCaveChecks::Refresh() {
    const QSignalBlocker quiet(lstFindings);
    lstFindings->clear();
    findings_.clear();
    if (!context_.Data.RomOpen()) {
        lstFindings->addItem(QStringLiteral("No ROM image is open."));
        return;
    }
    const EditorState& state = context_.State;
    findings_ =
        CheckCave(context_.Data, state.LevelGrid, state.CurrentLevel, state.StartX, state.StartY);
    if (findings_.empty()) {
        lstFindings->addItem(QStringLiteral("No findings: %1 looks playable.")
                                 .arg(QString::fromStdString(state.Level().LevelName)));
    }
    for (const CaveFinding& finding : findings_) {
        lstFindings->addItem(QString::fromStdString(finding.Text));
    }
}

void TfrmCaveChecks::lstFindingsChosen(int row) {
    if (row >= 0 && row < static_cast<int>(findings_.size()) &&
        !findings_[static_cast<std::size_t>(row)].Cells.empty()) {
        context_.Window.ShowCells(findings_[static_cast<std::size_t>(row)].Cells);
    }
}

}  // namespace korvex

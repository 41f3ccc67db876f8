// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/MainStatusBar.h"

#include <QLabel>

#include "mainwindow/RomOpenMessages.h"
#include "model/RomIdentity.h"
#include "widgets/ElidingLabel.h"

namespace korvex {

const QString MainStatusBar::kEnableStartEditing =
    QStringLiteral("F11 - Enable Start Position Editing");
const QString MainStatusBar::kDisableStartEditing =
    QStringLiteral("F11 - Disable Start Position Editing");

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar"));
    statusPanel_ = new QLabel(this);
    statusPanel_->setObjectName(QStringLiteral("StatusPanel"));
    // The F11 text, the tool and the zoom are never cut: plain labels are as
    // wide as their texts. The release panel gives up room first, then the
    // place and the counts, whose texts change as the mouse moves: a longer
    // one never widens the window.
    statusPanel_->setMinimumWidth(
        statusPanel_->fontMetrics().horizontalAdvance(kDisableStartEditing));
    addWidget(statusPanel_, 1);
    toolPanel_ = new QLabel(this);
    toolPanel_->setObjectName(QStringLiteral("ToolPanel"));
    addPermanentWidget(toolPanel_);
    positionPanel_ = new ElidingLabel(this);
    positionPanel_->setObjectName(QStringLiteral("PositionPanel"));
    addPermanentWidget(positionPanel_);
    countPanel_ = new ElidingLabel(this);
    countPanel_->setObjectName(QStringLiteral("CountPanel"));
    // The diamonds, the first of the counts, are never cut.
    countPanel_->setMinimumWidth(
        countPanel_->fontMetrics().horizontalAdvance(QStringLiteral("Diamonds: 880")));
    addPermanentWidget(countPanel_);
    zoomPanel_ = new QLabel(this);
    zoomPanel_->setObjectName(QStringLiteral("ZoomPanel"));
    zoomPanel_->setToolTip(QStringLiteral("Zoom"));
    addPermanentWidget(zoomPanel_);
    modifiedPanel_ = new QLabel(QStringLiteral("Modified"), this);
    modifiedPanel_->setObjectName(QStringLiteral("ModifiedPanel"));
    modifiedPanel_->hide();
    addPermanentWidget(modifiedPanel_);
    releasePanel_ = new ElidingLabel(this);
    releasePanel_->setObjectName(QStringLiteral("ReleasePanel"));
    addPermanentWidget(releasePanel_);
    ShowStartEditing(false);
}

void MainStatusBar::ShowStartEditing(bool on) {
    statusPanel_->setText(on ? kDisableStartEditing : kEnableStartEditing);
}

void MainStatusBar::ShowTool(const QString& name) {
    toolPanel_->setText(name);
}

void MainStatusBar::ShowCounts(const QString& text) {
    countPanel_->setText(text);
}

void MainStatusBar::ShowPosition(const QString& text) {
    positionPanel_->setText(text);
}

void MainStatusBar::ShowZoom(int zoom) {
    zoomPanel_->setText(QStringLiteral("%1x").arg(zoom));
}

void MainStatusBar::ShowModified(bool modified) {
    modifiedPanel_->setVisible(modified);
}

void MainStatusBar::ShowRelease(const RomIdentity& identity) {
    releasePanel_->setText(RomOpenMessages::ReleaseText(identity));
    releasePanel_->SetDetails(RomOpenMessages::ReleaseDetails(identity));
}

}  // namespace korvex

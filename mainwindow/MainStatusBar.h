// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>

class QLabel;

namespace korvex {

class ElidingLabel;
struct RomIdentity;

// The main window's status bar: the F11 mode, then the tool in use, what the
// mouse is over (a cell or a code), the counts of the cave, the zoom,
// "Modified" while Save would write something new, and the release of the
// open image. What changes as the mouse moves never widens the window: the
// place and the name of the code counted give up room, as the release does
// first; cut, each shows the rest in its tool tip, the release's also the
// CRCs.
class MainStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    void ShowStartEditing(bool on);
    void ShowTool(const QString& name);
    void ShowCounts(const QString& text);
    void ShowPosition(const QString& text);
    void ShowZoom(int zoom);
    void ShowModified(bool modified);
    // Its short name, and in the tool tip with the CRCs of PRG and CHR.
    void ShowRelease(const RomIdentity& identity);

    static const QString kEnableStartEditing;
    static const QString kDisableStartEditing;

private:
    QLabel* statusPanel_ = nullptr;
    QLabel* toolPanel_ = nullptr;
    ElidingLabel* positionPanel_ = nullptr;
    ElidingLabel* countPanel_ = nullptr;
    QLabel* zoomPanel_ = nullptr;
    QLabel* modifiedPanel_ = nullptr;
    ElidingLabel* releasePanel_ = nullptr;
};

}  // namespace korvex

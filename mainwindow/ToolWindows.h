// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>

class QWidget;

namespace korvex {

struct DialogContext;
class CaveChecksWindow;
class PlayWindow;

// The modeless windows that work beside the main window: TSA Blocks, Cave
// Checks and Play Cave. At most one of each; asking again brings the open one
// to the front. Each deletes itself on close.
class ToolWindows {
public:
    explicit ToolWindows(QWidget& owner) : owner_(owner) {}

    void ShowTsaEditor(const DialogContext& context);
    void ShowCaveChecks(const DialogContext& context);
    void ShowPlay(const DialogContext& context);

private:
    QWidget& owner_;
    QPointer<CaveChecksWindow> caveChecks_;
    QPointer<PlayWindow> play_;
    QPointer<QWidget> tsaEditor_;
};

}  // namespace korvex

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace korvex {

class BoulderDashData;
struct EditorState;
class MainWindowOperations;
class MessageService;
class RomSignals;

// What every dialog is given, by reference: the game data, what the user
// edits with, the message boxes, the window's few operations, and the open
// image's changes as signals for the windows that follow them.
struct DialogContext {
    BoulderDashData& Data;
    EditorState& State;
    MessageService& Messages;
    MainWindowOperations& Window;
    RomSignals& Signals;
};

}  // namespace korvex

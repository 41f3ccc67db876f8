// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "dialogs/DialogContext.h"
#include "dialogs/MainWindowOperations.h"
#include "editor/EditorState.h"
#include "mainwindow/LevelView.h"
#include "widgets/KeyPreview.h"

namespace korvex {

class BoulderDashData;
class EmulatorLauncher;
class MainActions;
class MainStatusBar;
class MessageService;
class RomDocument;
class RomSignals;
class ToolWindows;
class WindowMemory;

// The editor's main window: the frame around the open image's document, the
// level view and the actions. It starts the program, asks before work would
// be lost, takes dropped files, opens every dialog and tool window, and
// starts the emulator.
class TfrmKorvex : public QMainWindow, public KeyPreview, public MainWindowOperations {
    Q_OBJECT

public:
    TfrmKorvex(BoulderDashData& data, MessageService& messages, QWidget* parent = nullptr);
    ~TfrmKorvex() override;

    // Checks the program's folders, reads the settings, applies them to the
    // toggles, the timer and the window's size and loads the NES palette.
    // False when a folder is missing: the message has been shown and the
    // program must end. An error of a step propagates to the caller's
    // handler and ends the start-up.
    bool StartUp();
    // Shows the window as it was last left: its size, or maximised.
    void ShowAsLastLeft();

    // Open ROM once the file is chosen.
    void OpenRom(const std::filesystem::path& path);
    // A file named on the command line or dropped on the window: a level
    // file (.kdf, .bdd) goes to Import Level and a caveset (.bd) to the cave
    // browser, into the image that is open (chosen through Open ROM when none
    // is); anything else is opened as a ROM image, after the unsaved-work
    // question.
    void OpenFile(const std::filesystem::path& path);
    // Save ROM As once the file is chosen: the image is written there and
    // belongs to that file from then on.
    void SaveRomAs(const std::filesystem::path& path);
    // Export Picture once the file is chosen: the whole level as a PNG.
    void ExportPicture(const std::filesystem::path& path);
    bool RomOpen() const;

    EditorState& State() { return state_; }
    RomSignals& Signals() { return *signals_; }
    const std::filesystem::path& RomPath() const;
    RomDocument& Document() { return *document_; }
    LevelView& View() { return *view_; }

    // Operations the dialogs call back into.
    void SwitchToLevel(int level) override;
    void ShowCells(const std::vector<std::pair<int, int>>& cells) override;

    using ToolKind = LevelView::ToolKind;
    ToolKind Tool() const { return view_->Tool(); }
    const std::optional<CellRect>& Selection() const { return view_->Selection(); }
    // What every dialog is given.
    DialogContext Context();
    // Caption for the current level.
    void UpdateCaption();

    // The animation timer's tick; public so that tests need no clock.
    void TimerTimer() { view_->TimerTimer(); }

    void PreviewKeyRelease(const QKeyEvent& event) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A ROM image or a caveset dropped on the window goes to OpenFile.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateStatusBar();
    void ConnectActions();
    // What the window does when an image opens or closes, or another level
    // is shown.
    void ConnectModel();
    void SetRomControlsShown(bool open);

    void actOpenROMExecute();
    void actSaveROMExecute();
    void actCloseROMExecute();
    void actRefreshDataExecute();
    void actCreateTSAEditorExecute();
    void actSaveROMAsExecute();
    void actExportPictureExecute();
    void actTestInEmulatorExecute();
    void actCreateCaveChecksExecute();
    void actPlayCaveExecute();
    void actCreateOptionsExecute();
    // What the main window does after the Options dialog: applies the
    // settings in memory to an open ROM image.
    void OptionsApplied();
    void OpenRecentRom(const std::string& file);
    // Creates the dialog with this window as owner, shows it modally and
    // destroys it when it closes, whatever closed it.
    template <typename Dialog, typename... Extra>
    void ShowDialog(const QString& step, const Extra&... extra);
    // The action opens the dialog; its OK is the step named `step` of the
    // history (none when empty: a dialog that changes no bytes).
    template <typename Dialog>
    void ConnectDialog(QAction* action, const QString& step = QString());
    void FormKeyUp(int key);
    // Asks about unsaved work before it would be lost; false when the user
    // cancels.
    bool MaySetUnsavedWorkAside();

    BoulderDashData& data_;
    MessageService& messages_;
    EditorState state_;
    RomSignals* signals_ = nullptr;
    RomDocument* document_ = nullptr;
    MainActions* actions_ = nullptr;
    LevelView* view_ = nullptr;

    MainStatusBar* statusBar_ = nullptr;
    std::unique_ptr<ToolWindows> toolWindows_;
    std::unique_ptr<EmulatorLauncher> emulator_;
    std::unique_ptr<WindowMemory> windowMemory_;
    bool keptOnScreen_ = false;
    bool heapReserved_ = false;
};

}  // namespace korvex

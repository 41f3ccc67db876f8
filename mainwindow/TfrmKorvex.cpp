// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/TfrmKorvex.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "desktop/HeapReserve.h"
#include "dialogs/exchange/CaveBrowser.h"
#include "dialogs/exchange/ExportCavesDialog.h"
#include "dialogs/exchange/TfrmExportLevel.h"
#include "dialogs/exchange/TfrmImportLevel.h"
#include "dialogs/graphics/TfrmPaletteEditor.h"
#include "dialogs/graphics/TfrmRockFordsColours.h"
#include "dialogs/graphics/TfrmTitleLogo.h"
#include "dialogs/graphics/TfrmWorldMapEditor.h"
#include "dialogs/level/TfrmJumpTo.h"
#include "dialogs/level/TfrmLevelProperties.h"
#include "dialogs/level/TfrmPasswordEditor.h"
#include "dialogs/level/TfrmScrollEditor.h"
#include "dialogs/level/TfrmStartingLivesEditor.h"
#include "dialogs/settings/TfrmAbout.h"
#include "dialogs/settings/TfrmKorvexSetup.h"
#include "dialogs/settings/TfrmOptions.h"
#include "exchange/BdcffReader.h"
#include "exchange/LevelFile.h"
#include "mainwindow/EmulatorLauncher.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/MainStatusBar.h"
#include "mainwindow/RomDocument.h"
#include "mainwindow/RomOpenMessages.h"
#include "mainwindow/ToolWindows.h"
#include "mainwindow/WindowMemory.h"
#include "model/ApplicationTitle.h"
#include "model/BoulderDashData.h"
#include "model/FileAccess.h"
#include "model/KorvexError.h"
#include "model/RomIdentity.h"
#include "model/Settings.h"
#include "png/PngFile.h"
#include "widgets/FileChooser.h"
#include "widgets/FilePaths.h"
#include "widgets/KorvexApplication.h"
#include "widgets/MessageService.h"
#include "widgets/RomSignals.h"
#include "widgets/WindowPlacement.h"

namespace korvex {

namespace {

const QString kSaveBeforeClosing = QStringLiteral("Do you wish to save the ROM before closing?");
// Asked before unsaved work would be thrown away by opening another image or
// ending the program.
const QString kSaveBeforeLeaving =
    QStringLiteral("The ROM has changes that are not saved. Do you wish to save them first?");

// About what the largest windows' first paint takes of new heap: the world
// map editor's buffer and pictures come to about 3 MB.
constexpr std::size_t kWindowsHeap = 6 * 1024 * 1024;

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What a drop opens: ROM images, level files for Import Level and cavesets
// for the cave browser.
const QStringList kDroppedFiles = {QStringLiteral(".nes"), QStringLiteral(".kdf"),
                                   QStringLiteral(".bdd"), QStringLiteral(".bd"),
                                   QStringLiteral(".bdcff")};

}  // namespace

TfrmKorvex::TfrmKorvex(BoulderDashData& data, MessageService& messages, QWidget* parent)
    : QMainWindow(parent), data_(data), messages_(messages) {
    setObjectName(QStringLiteral("frmKorvex"));
    setAcceptDrops(true);
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        setFont(QFont(QStringLiteral("Tahoma"), 8));
    }
    // The tool bar is part of the window, not a panel to hide.
    setContextMenuPolicy(Qt::NoContextMenu);

    signals_ = new RomSignals(data_.RomImage, this);
    document_ = new RomDocument(data_, this);
    emulator_ = std::make_unique<EmulatorLauncher>();
    toolWindows_ = std::make_unique<ToolWindows>(*this);
    actions_ = new MainActions(*this, *document_->UndoStack());
    // Before the view's: the controls an open image shows are there when
    // the view draws it.
    ConnectModel();
    view_ = new LevelView(data_, state_, *document_, *signals_, this);
    windowMemory_ = std::make_unique<WindowMemory>(*this, *view_, data_);
    setCentralWidget(view_);
    CreateStatusBar();
    ConnectActions();

    // The keys that choose a code in the cave leave the commands' keys alone.
    QList<QKeySequence> commandKeys;
    for (const QAction* action : findChildren<QAction*>()) {
        commandKeys += action->shortcuts();
    }
    view_->SetReservedKeys(commandKeys);

    // The first size shows 16 x 15 cells at twice the game's pixels, with
    // everything an open image shows.
    SetRomControlsShown(true);
    resize(sizeHint());
    view_->SetTool(ToolKind::Brush);
    SetRomControlsShown(false);
}

TfrmKorvex::~TfrmKorvex() = default;

void TfrmKorvex::CreateStatusBar() {
    statusBar_ = new MainStatusBar(this);
    setStatusBar(statusBar_);
    connect(view_, &LevelView::CountsChanged, statusBar_, &MainStatusBar::ShowCounts);
    connect(view_, &LevelView::ToolChanged, statusBar_, &MainStatusBar::ShowTool);
    connect(view_, &LevelView::PositionChanged, statusBar_, &MainStatusBar::ShowPosition);
    connect(view_, &LevelView::ZoomChanged, statusBar_, &MainStatusBar::ShowZoom);
    statusBar_->ShowZoom(view_->Zoom());
    connect(document_, &RomDocument::ModifiedChanged, this, [this](bool modified) {
        statusBar_->ShowModified(modified);
        if (!modified && RomOpen()) {  // saved: an edited image is known by its release
            statusBar_->ShowRelease(RomOpenMessages(data_, messages_, this).IdentifyOpenRom());
        }
    });
}

void TfrmKorvex::ConnectModel() {
    connect(signals_, &RomSignals::Opened, this, [this] {
        SetRomControlsShown(true);
        UpdateCaption();
    });
    connect(signals_, &RomSignals::LevelSwitched, this, &TfrmKorvex::UpdateCaption);
    connect(signals_, &RomSignals::Closed, this, [this] {
        SetRomControlsShown(false);
        actions_->tlbGridlines->setChecked(data_.Settings.EnableGridlines);
        UpdateCaption();
    });
}

void TfrmKorvex::ConnectActions() {
    MainActions& a = *actions_;
    const std::pair<QAction*, void (TfrmKorvex::*)()> handlers[] = {
        {a.actOpenROM, &TfrmKorvex::actOpenROMExecute},
        {a.actSaveROM, &TfrmKorvex::actSaveROMExecute},
        {a.actCloseROM, &TfrmKorvex::actCloseROMExecute},
        {a.actCreateOptions, &TfrmKorvex::actCreateOptionsExecute},
        {a.actCreateTSAEditor, &TfrmKorvex::actCreateTSAEditorExecute},
        {a.actRefreshData, &TfrmKorvex::actRefreshDataExecute},
        {a.actSaveROMAs, &TfrmKorvex::actSaveROMAsExecute},
        {a.actExportPicture, &TfrmKorvex::actExportPictureExecute},
        {a.actTestInEmulator, &TfrmKorvex::actTestInEmulatorExecute},
        {a.actCreateCaveChecks, &TfrmKorvex::actCreateCaveChecksExecute},
        {a.actPlayCave, &TfrmKorvex::actPlayCaveExecute},
    };
    for (const auto& [action, handler] : handlers) {
        connect(action, &QAction::triggered, this, KorvexApplication::Guarded(this, handler));
    }
    // The view's own commands.
    const std::pair<QAction*, void (LevelView::*)()> viewHandlers[] = {
        {a.actCopy, &LevelView::Copy},
        {a.actCut, &LevelView::Cut},
        {a.actPaste, &LevelView::Paste},
        {a.actDelete, &LevelView::Delete},
        {a.actZoomIn, &LevelView::ZoomIn},
        {a.actZoomOut, &LevelView::ZoomOut},
        {a.actActualSize, &LevelView::ActualSize},
        {a.actFitCave, &LevelView::FitCave},
        {a.actRubLevel, &LevelView::EraseLevel},
        {a.actRandomLevel, &LevelView::RandomLevel},
    };
    for (const auto& [action, handler] : viewHandlers) {
        connect(action, &QAction::triggered, view_, KorvexApplication::Guarded(view_, handler));
    }
    const QList<QAction*> tools = a.ToolGroup->actions();
    for (qsizetype i = 0; i < tools.size(); ++i) {
        const auto tool = static_cast<ToolKind>(i);
        connect(tools[i], &QAction::triggered, view_, [this, tool] { view_->SetTool(tool); });
    }
    connect(view_, &LevelView::ToolChanged, this, [this] {
        actions_->ToolGroup->actions()[static_cast<int>(view_->Tool())]->setChecked(true);
    });
    connect(a.actPreviousLevel, &QAction::triggered, this, [this] { FormKeyUp(Qt::Key_PageDown); });
    connect(a.actNextLevel, &QAction::triggered, this, [this] { FormKeyUp(Qt::Key_PageUp); });
    connect(view_, &LevelView::WantsRoom, this,
            [this](QSize extra) { windowMemory_->GrowBy(extra); });
    connect(a.mnuRecentROMs, &QMenu::aboutToShow, this,
            [this] { actions_->ShowRecentFiles(document_->RecentFiles()); });
    connect(actions_, &MainActions::RecentFileChosen, this, [this](const std::string& file) {
        KorvexApplication::RunGuarded([this, &file] { OpenRecentRom(file); });
    });
    connect(a.mnuExit, &QAction::triggered, this, &QWidget::close);

    // The click inverts the state itself, so a programmatic click and a
    // user's click do the same.
    connect(a.tlbGridlines, &QToolButton::toggled, view_, &LevelView::SetGridlines);
    connect(a.tlbGridlines, &QToolButton::clicked, view_, &LevelView::RenderLevel);
    connect(a.tlbAnimate, &QToolButton::clicked, view_, &LevelView::SetAnimate);

    ConnectDialog<TfrmLevelProperties>(a.actCreateProperties, QStringLiteral("Level Properties"));
    ConnectDialog<TfrmStartingLivesEditor>(a.actCreateStartingLives,
                                           QStringLiteral("Starting Lives"));
    ConnectDialog<TfrmJumpTo>(a.actCreateJumpTo);
    ConnectDialog<TfrmScrollEditor>(a.actCreateScrollEditor, QStringLiteral("Scroll Data"));
    ConnectDialog<TfrmPasswordEditor>(a.actCreatePassword, QStringLiteral("Passwords"));
    ConnectDialog<TfrmImportLevel>(a.actCreateImport, QStringLiteral("Import Level"));
    ConnectDialog<TfrmExportLevel>(a.actCreateExport);
    ConnectDialog<CaveBrowser>(a.actImportCave, QStringLiteral("Import Cave"));
    ConnectDialog<ExportCavesDialog>(a.actExportCaves);
    ConnectDialog<TfrmPaletteEditor>(a.actCreatePaletteEditor, QStringLiteral("Palettes"));
    ConnectDialog<TfrmRockFordsColours>(a.actCreateRockFordsPalette,
                                        QStringLiteral("Rockford Palette"));
    ConnectDialog<TfrmTitleLogo>(a.actCreateTitleLogo, QStringLiteral("Title Logo"));
    ConnectDialog<TfrmWorldMapEditor>(a.actCreateWorldMap, QStringLiteral("World Map"));
    ConnectDialog<TfrmKorvexSetup>(a.actCreateSetup);
    ConnectDialog<TfrmAbout>(a.actCreateAbout);
}

bool TfrmKorvex::StartUp() {
    switch (data_.CheckFolders()) {
        case FolderCheck::DataFolderMissing:
            messages_.ShowMessage(this, Text(kMissingDataFolderMessage));
            return false;
        case FolderCheck::PaletteFolderMissing:
            messages_.ShowMessage(this, Text(kMissingPaletteFolderMessage));
            return false;
        case FolderCheck::Ok:
            break;
    }
    if (data_.Files.OptionsFileExists()) {
        data_.ReadSettings();
    } else {
        // A first run: the setup asks for the description and the palette,
        // writes options.ini and keeps what it wrote.
        actions_->actCreateSetup->trigger();
        if (!data_.Files.OptionsFileExists()) {
            // Closed without OK (or its file could not be written): nothing
            // is stored, this run goes on as a start with an empty
            // options.ini would, and the next start asks again.
            data_.ReadSettings();
        }
    }
    actions_->tlbGridlines->setChecked(data_.Settings.EnableGridlines);
    state_.AnimateEnabled = data_.Settings.EnableAni;
    actions_->tlbAnimate->setChecked(data_.Settings.EnableAni);
    view_->ApplyTimerInterval();
    windowMemory_->Restore();
    data_.LoadNesPalette();
    return true;
}

void TfrmKorvex::ShowAsLastLeft() {
    windowMemory_->Show();
}

void TfrmKorvex::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!heapReserved_) {
        heapReserved_ = true;
        // Once the first frame is up, while the user looks at it: the heap
        // a window's first paint takes (its buffer, its pictures) made
        // present at once rather than a page fault at a time.
        QTimer::singleShot(250, this, [] { ReserveHeap(kWindowsHeap); });
    }
    if (keptOnScreen_ || isMaximized()) {
        return;
    }
    keptOnScreen_ = true;
    // Once the window manager has framed the window, a frame that does not
    // fit the screen gives up the difference.
    QTimer::singleShot(250, this, [this] { KeepOnScreen(*this); });
}

const std::filesystem::path& TfrmKorvex::RomPath() const {
    return data_.RomPath();
}

bool TfrmKorvex::RomOpen() const {
    return data_.RomOpen();
}

void TfrmKorvex::SetRomControlsShown(bool open) {
    actions_->SetRomOpen(open);
    view_->SetOpen(open);
    statusBar_->setVisible(open);
}

void TfrmKorvex::actOpenROMExecute() {
    if (!MaySetUnsavedWorkAside()) {
        return;
    }
    if (const auto chosen =
            AskOpenPath(this, data_, QStringLiteral("Please select a Boulder Dash ROM"),
                        QStringLiteral("NES ROM (*.nes)"))) {
        OpenRom(*chosen);
    }
}

void TfrmKorvex::OpenRom(const std::filesystem::path& path) {
    // All or nothing: read, and asked about a file unlike an image, before anything is
    // replaced; a failure or a No leaves the image, its saved bytes and the recent list.
    const SettingsRecord settingsBefore = data_.Settings;
    RomOpenMessages told(data_, messages_, this);
    BoulderDashData::RomToOpen rom = data_.ReadRom(path);
    if (!told.MayOpen(rom)) {
        return;
    }
    const std::vector<std::string> misfits = document_->Open(std::move(rom));
    const RomIdentity identity = told.IdentifyOpenRom();
    statusBar_->ShowRelease(identity);

    // The list comes before anything is written: a settings file that cannot
    // be written must not hide it.
    told.ReportMisfits(misfits);
    document_->RememberFile();
    told.OfferDescription(identity);
    data_.WriteSettingsIfChanged(settingsBefore);
}

void TfrmKorvex::OpenFile(const std::filesystem::path& path) {
    const bool caveset = IsBdcffFileName(path);
    if (!caveset && !IsLevelFileName(path)) {
        if (MaySetUnsavedWorkAside()) {
            OpenRom(path);
        }
        return;
    }
    // A level file or a caveset is never opened as an image: Save ROM would
    // write an image over it.
    if (!RomOpen()) {
        const QString kind = caveset ? QStringLiteral("caveset") : QStringLiteral("level file");
        messages_.ShowMessage(this,
                              QStringLiteral("%1 is a %2. Choose the ROM image to import it into.")
                                  .arg(PathText(path), kind));
        actOpenROMExecute();
        if (!RomOpen()) {
            return;
        }
    }
    if (caveset) {
        ShowDialog<CaveBrowser>(QStringLiteral("Import Cave"), PathText(path));
    } else {
        ShowDialog<TfrmImportLevel>(QStringLiteral("Import Level"), PathText(path));
    }
}

void TfrmKorvex::actSaveROMExecute() {
    document_->Save();
    messages_.ShowMessage(this, QStringLiteral("Changes saved."));
}

void TfrmKorvex::actSaveROMAsExecute() {
    if (const auto path = AskSavePath(this, data_, QStringLiteral("Save ROM As"),
                                      QStringLiteral("NES ROM (*.nes)"), QStringLiteral("nes"),
                                      PathText(data_.RomPath().filename()))) {
        SaveRomAs(*path);
    }
}

void TfrmKorvex::SaveRomAs(const std::filesystem::path& path) {
    document_->SaveAs(path);
    document_->RememberFile();
    messages_.ShowMessage(this, QStringLiteral("Changes saved."));
    data_.WriteSettings();
}

void TfrmKorvex::actExportPictureExecute() {
    if (const auto path =
            AskSavePath(this, data_, QStringLiteral("Export Picture"),
                        QStringLiteral("PNG picture (*.png)"), QStringLiteral("png"))) {
        ExportPicture(*path);
    }
}

void TfrmKorvex::ExportPicture(const std::filesystem::path& path) {
    // The whole level as the view shows it: the frame on screen, the start
    // marker, the gridlines when they are on.
    WritePngFile(path,
                 view_->Pictures().RenderWholeLevel(state_.AnimationFrame, view_->Gridlines()));
}

void TfrmKorvex::OpenRecentRom(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        document_->ForgetRecentFile(file);
        messages_.ShowMessage(this, QStringLiteral("The file %1 no longer exists; it has been "
                                                   "removed from the list of recent ROMs.")
                                        .arg(PathText(file)));
        data_.WriteSettings();
        return;
    }
    if (MaySetUnsavedWorkAside()) {
        OpenRom(file);
    }
}

void TfrmKorvex::actTestInEmulatorExecute() {
    const QString trouble = emulator_->Launch(
        QString::fromStdString(data_.Settings.EmulatorCommand), data_.RomImage.Image());
    if (!trouble.isEmpty()) {
        messages_.ShowMessage(this, trouble);
    }
}

void TfrmKorvex::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData(), kDroppedFiles).empty()) {
        event->acceptProposedAction();
    }
}

void TfrmKorvex::dropEvent(QDropEvent* event) {
    // As if named on the command line: a level file goes to Import Level.
    const std::filesystem::path file = DroppedFile(event->mimeData(), kDroppedFiles);
    if (file.empty()) {
        return;
    }
    event->acceptProposedAction();
    KorvexApplication::RunGuarded([this, &file] { OpenFile(file); });
}

void TfrmKorvex::actCloseROMExecute() {
    // Asked only when Save would write something new, as Exit and Open ask.
    const MessageService::Answer answer = document_->IsModified()
                                              ? messages_.AskYesNoCancel(this, kSaveBeforeClosing)
                                              : MessageService::Answer::No;
    if (answer == MessageService::Answer::Cancel) {
        return;
    }
    if (answer == MessageService::Answer::Yes) {
        actSaveROMExecute();
    }
    document_->Close();
}

bool TfrmKorvex::MaySetUnsavedWorkAside() {
    if (!document_->IsModified()) {
        return true;
    }
    switch (messages_.AskYesNoCancel(this, kSaveBeforeLeaving)) {
        case MessageService::Answer::Cancel:
            return false;
        case MessageService::Answer::Yes:
            actSaveROMExecute();
            return true;
        case MessageService::Answer::No:
            return true;
    }
    return false;
}

void TfrmKorvex::closeEvent(QCloseEvent* event) {
    // Refuse first: should saving fail, the error ends this handler and the
    // window must stay open with the work in it.
    event->ignore();
    if (MaySetUnsavedWorkAside()) {
        event->accept();
        windowMemory_->Remember();
    }
}

void TfrmKorvex::actRefreshDataExecute() {
    view_->ShowAnew();
}

void TfrmKorvex::actCreateTSAEditorExecute() {
    toolWindows_->ShowTsaEditor(Context());
}

void TfrmKorvex::actCreateCaveChecksExecute() {
    toolWindows_->ShowCaveChecks(Context());
}

void TfrmKorvex::actPlayCaveExecute() {
    toolWindows_->ShowPlay(Context());
}

void TfrmKorvex::actCreateOptionsExecute() {
    ShowDialog<TfrmOptions>(QString());
    OptionsApplied();
}

void TfrmKorvex::OptionsApplied() {
    // Whichever button closed the dialog, the settings in memory are applied
    // to an open image; without one they take effect at the next start.
    if (!RomOpen()) {
        return;
    }
    document_->ApplySettings();
    view_->ApplyTimerInterval();
}

template <typename Dialog>
void TfrmKorvex::ConnectDialog(QAction* action, const QString& step) {
    connect(action, &QAction::triggered, this, [this, step] {
        KorvexApplication::RunGuarded([this, &step] { ShowDialog<Dialog>(step); });
    });
}

template <typename Dialog, typename... Extra>
void TfrmKorvex::ShowDialog(const QString& step, const Extra&... extra) {
    // Only a dialog that names its step can change bytes; the step begins
    // before the dialog is built, which may read the state.
    if (!step.isEmpty()) {
        document_->BeginStep();
    }
    Dialog dialog(Context(), this, extra...);
    // Only an OK is a step: a dialog closed otherwise writes nothing.
    if (dialog.exec() == QDialog::Accepted && !step.isEmpty()) {
        document_->EndStep(step);
    } else {
        document_->CancelStep();
    }
}

DialogContext TfrmKorvex::Context() {
    return DialogContext{data_, state_, messages_, *this, *signals_};
}

void TfrmKorvex::ShowCells(const std::vector<std::pair<int, int>>& cells) {
    view_->ShowCells(cells);
}

void TfrmKorvex::SwitchToLevel(int level) {
    data_.RomImage.SetCurrentLevel(level);
}

void TfrmKorvex::UpdateCaption() {
    QString caption = QString::fromUtf8(kApplicationTitle);
    if (RomOpen()) {
        caption += QStringLiteral(" - ") + QString::fromStdString(data_.RomImage.Level().LevelName);
    }
    setWindowTitle(caption);
}

void TfrmKorvex::PreviewKeyRelease(const QKeyEvent& event) {
    // A held key gives, on X11, a release and a press for every repeat; the
    // window acts once, when the key is let go.
    if (event.isAutoRepeat()) {
        return;
    }
    FormKeyUp(event.key());
}

void TfrmKorvex::FormKeyUp(int key) {
    if (!RomOpen()) {
        return;
    }
    if (key == Qt::Key_F11) {
        state_.StartEditing = !state_.StartEditing;
        statusBar_->ShowStartEditing(state_.StartEditing);
        QApplication::beep();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        view_->CommitFloatingPaste();
    } else if (key == Qt::Key_Escape) {
        // Escape drops a paste that is still floating, else the selection.
        view_->DropFloatingOrSelection();
    } else if (key == Qt::Key_PageUp) {
        const int level = data_.RomImage.CurrentLevel();
        SwitchToLevel(level >= kLevelCount - 1 ? 0 : level + 1);
    } else if (key == Qt::Key_PageDown) {
        const int level = data_.RomImage.CurrentLevel();
        SwitchToLevel(level <= 0 ? kLevelCount - 1 : level - 1);
    }
}

}  // namespace korvex

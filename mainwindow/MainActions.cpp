// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/MainActions.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include "mainwindow/ActionIcons.h"
#include "widgets/FilePaths.h"

namespace korvex {

namespace {

// A key the menu shows beside a command whose key the window handles itself
// when the key is let go (Page Up and Page Down change the level then).
QString WithKeyText(const char* caption, QKeySequence key) {
    return QString::fromUtf8(caption) + QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
}

}  // namespace

MainActions::MainActions(QMainWindow& window, QUndoStack& history) : QObject(&window) {
    setObjectName(QStringLiteral("MainActions"));
    CreateActions(window, history);
    CreateMenus(window);
    CreateToolBar(window);
}

void MainActions::CreateActions(QMainWindow& window, QUndoStack& history) {
    struct ActionRow {
        QAction** action;
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        int image;
        bool needsRom;
    };
    const QKeySequence none;
    const ActionRow rows[] = {
        {&actOpenROM, "actOpenROM", "Open ROM", QKeySequence(Qt::CTRL | Qt::Key_O), 0, false},
        {&actSaveROM, "actSaveROM", "Save ROM", QKeySequence(Qt::CTRL | Qt::Key_S), 1, true},
        {&actCloseROM, "actCloseROM", "Close ROM", QKeySequence(Qt::CTRL | Qt::Key_W), 2, true},
        {&actCreateImport, "actCreateImport", "Import Level", QKeySequence(Qt::CTRL | Qt::Key_I),
         -1, true},
        {&actCreateExport, "actCreateExport", "Export Level", QKeySequence(Qt::CTRL | Qt::Key_E),
         -1, true},
        {&actImportCave, "actImportCave", "Import Cave (BDCFF)...", none, -1, true},
        {&actExportCaves, "actExportCaves", "Export Caves (BDCFF)...", none, -1, true},
        {&actCreateOptions, "actCreateOptions", "Options",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O), -1, false},
        {&actCreateProperties, "actCreateProperties", "Level Properties",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L), 4, true},
        {&actCreateScrollEditor, "actCreateScrollEditor", "Scroll Editor",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), 11, true},
        {&actCreatePassword, "actCreatePassword", "Password Editor",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), 10, true},
        {&actCreatePaletteEditor, "actCreatePaletteEditor", "Palette Editor",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), 5, true},
        {&actCreateTSAEditor, "actCreateTSAEditor", "TSA Editor",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T), 6, true},
        {&actCreateStartingLives, "actCreateStartingLives", "Starting Lives Editor",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I), 8, true},
        {&actCreateWorldMap, "actCreateWorldMap", "World Map Editor",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W), 9, true},
        {&actCreateRockFordsPalette, "actCreateRockFordsPalette", "Rockford Palette Editor",
         QKeySequence(Qt::CTRL | Qt::Key_R), 16, true},
        {&actCreateTitleLogo, "actCreateTitleLogo", "&Title Logo Editor",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), -1, true},
        {&actCreateJumpTo, "actCreateJumpTo", "Jump To..", none, 3, true},
        {&actCreateAbout, "actCreateAbout", "About", none, -1, false},
        {&actCreateSetup, "actCreateSetup", "Create Setup", none, -1, false},
        // Shown as pictures on the tool bar; the captions serve the menu.
        {&actRubLevel, "actRubLevel", "Erase Level", none, 12, true},
        {&actRandomLevel, "actRandomLevel", "Random Level", none, 13, true},
        {&actRefreshData, "actRefreshData", "", none, -1, false},
        // Where users of every desktop editor look for them.
        {&actSaveROMAs, "actSaveROMAs", "Save ROM As...",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), -1, true},
        {&actExportPicture, "actExportPicture", "Export Picture...", none, -1, true},
        {&actTestInEmulator, "actTestInEmulator", "Test in Emulator", QKeySequence(Qt::Key_F9), -1,
         true},
        {&actCopy, "actCopy", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C), -1, true},
        // Ctrl+X stays Exit's key.
        {&actCut, "actCut", "Cut", QKeySequence(Qt::SHIFT | Qt::Key_Delete), -1, true},
        {&actPaste, "actPaste", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V), -1, true},
        {&actDelete, "actDelete", "Delete", QKeySequence(Qt::Key_Delete), -1, true},
        {&actCreateCaveChecks, "actCreateCaveChecks", "Cave Checks",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), -1, true},
        {&actPlayCave, "actPlayCave", "Play Cave", QKeySequence(Qt::Key_F5), -1, true},
        // The cave tools, in the order of LevelView::CaveTool, on letters no
        // other command uses.
        {&actToolBrush, "actToolBrush", "Brush", QKeySequence(Qt::Key_B), kBrushIcon, true},
        {&actToolFill, "actToolFill", "Fill", QKeySequence(Qt::Key_G), kFillIcon, true},
        {&actToolRectangle, "actToolRectangle", "Rectangle", QKeySequence(Qt::Key_R),
         kRectangleIcon, true},
        {&actToolSelect, "actToolSelect", "Select", QKeySequence(Qt::Key_S), kSelectIcon, true},
        // The level keys work when they are let go; the menu names them.
        {&actPreviousLevel, "actPreviousLevel", "", none, -1, true},
        {&actNextLevel, "actNextLevel", "", none, -1, true},
        {&actZoomIn, "actZoomIn", "Zoom In", QKeySequence(Qt::CTRL | Qt::Key_Plus), -1, true},
        {&actZoomOut, "actZoomOut", "Zoom Out", QKeySequence(Qt::CTRL | Qt::Key_Minus), -1, true},
        {&actActualSize, "actActualSize", "Actual Size", QKeySequence(Qt::CTRL | Qt::Key_0), -1,
         true},
        {&actFitCave, "actFitCave", "Fit Cave", none, -1, true},
        {&actGridlines, "actGridlines", "Gridlines", none, 14, false},
        {&actAnimate, "actAnimate", "Animate the level", none, 15, false},
    };
    for (const ActionRow& row : rows) {
        auto* action = new QAction(QString::fromUtf8(row.caption), &window);
        action->setObjectName(QString::fromUtf8(row.name));
        action->setShortcut(row.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        if (row.image >= 0) {
            action->setIcon(ActionIcon(row.image));
        }
        window.addAction(action);  // shortcuts work even for actions in no menu
        *row.action = action;
        if (row.needsRom) {
            romActions_.push_back(action);
        }
    }
    actCreateTSAEditor->setToolTip(QStringLiteral("Use the TSA Editor"));
    actCreateWorldMap->setToolTip(QStringLiteral("World Map Editor"));
    actPreviousLevel->setText(WithKeyText("Previous Level", QKeySequence(Qt::Key_PageDown)));
    actNextLevel->setText(WithKeyText("Next Level", QKeySequence(Qt::Key_PageUp)));
    // Ctrl++ is also Ctrl+= on keyboards where + needs Shift.
    actZoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    for (QAction* toggle : {actGridlines, actAnimate}) {
        toggle->setCheckable(true);
    }

    ToolGroup = new QActionGroup(&window);
    for (QAction* tool : {actToolBrush, actToolFill, actToolRectangle, actToolSelect}) {
        tool->setToolTip(tool->text() + QStringLiteral(" (") +
                         tool->shortcut().toString(QKeySequence::NativeText) + QStringLiteral(")"));
        tool->setCheckable(true);
        ToolGroup->addAction(tool);
    }

    // The history of the open image: Undo and Redo name the step.
    actUndo = history.createUndoAction(&window, QStringLiteral("Undo"));
    actUndo->setObjectName(QStringLiteral("actUndo"));
    actUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    actUndo->setIcon(ActionIcon(kUndoIcon));
    actRedo = history.createRedoAction(&window, QStringLiteral("Redo"));
    actRedo->setObjectName(QStringLiteral("actRedo"));
    actRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    actRedo->setIcon(ActionIcon(kRedoIcon));
    for (QAction* action : {actUndo, actRedo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }

    // Not an action of the table: it ends the program, as closing the
    // window does.
    mnuExit = new QAction(QStringLiteral("&Exit"), &window);
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuExit->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::CTRL | Qt::Key_X)});
    window.addAction(mnuExit);
}

void MainActions::CreateMenus(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(actOpenROM);
    mnuRecentROMs = file->addMenu(QStringLiteral("Recent ROMs"));
    mnuRecentROMs->setObjectName(QStringLiteral("mnuRecentROMs"));
    file->addActions({actSaveROM, actSaveROMAs, actCloseROM});
    file->addSeparator();
    file->addActions(
        {actCreateImport, actCreateExport, actImportCave, actExportCaves, actExportPicture});
    file->addSeparator();
    file->addAction(actCreateOptions);
    file->addSeparator();
    file->addAction(mnuExit);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->addActions({actUndo, actRedo});
    edit->addSeparator();
    edit->addActions(ToolGroup->actions());
    edit->addSeparator();
    edit->addActions({actCut, actCopy, actPaste, actDelete});

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    view->addActions({actZoomIn, actZoomOut, actActualSize, actFitCave});
    view->addSeparator();
    view->addActions({actGridlines, actAnimate});

    QMenu* level = bar->addMenu(QStringLiteral("&Level"));
    level->setObjectName(QStringLiteral("mnuLevel"));
    level->addActions({actCreateJumpTo, actPreviousLevel, actNextLevel});
    level->addSeparator();
    level->addActions({actRubLevel, actRandomLevel});
    level->addSeparator();
    level->addActions({actCreateProperties, actCreateScrollEditor, actCreateCaveChecks});
    level->addSeparator();
    level->addAction(actPlayCave);

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    tools->addActions({actCreateProperties, actCreateScrollEditor, actCreatePassword,
                       actCreatePaletteEditor, actCreateTSAEditor, actCreateStartingLives,
                       actCreateWorldMap, actCreateRockFordsPalette, actCreateTitleLogo});
    tools->addSeparator();
    tools->addActions({actCreateCaveChecks, actTestInEmulator});

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addAction(actCreateAbout);
}

void MainActions::CreateToolBar(QMainWindow& window) {
    ToolBar = new QToolBar(&window);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setIconSize(QSize(16, 16));
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    // The bar is part of the window, not a panel the user may hide.
    ToolBar->toggleViewAction()->setVisible(false);
    window.addToolBar(ToolBar);
    ToolBar->addActions({actOpenROM, actSaveROM, actCloseROM});
    ToolBar->addSeparator();
    ToolBar->addAction(actCreateJumpTo);
    ToolBar->addSeparator();
    ToolBar->addActions({actCreateProperties, actCreateTSAEditor, actCreatePaletteEditor,
                         actCreateStartingLives, actCreateWorldMap, actCreatePassword,
                         actCreateScrollEditor});
    ToolBar->addSeparator();
    ToolBar->addActions({actRubLevel, actRandomLevel});
    ToolBar->widgetForAction(actRubLevel)->setObjectName(QStringLiteral("tlbEraseLevel"));
    ToolBar->widgetForAction(actRandomLevel)->setObjectName(QStringLiteral("tlbRandomLevel"));

    auto toggle = [&](const char* name, QAction* twin) {
        auto* button = new QToolButton(ToolBar);
        button->setObjectName(QString::fromUtf8(name));
        button->setText(twin->text());
        button->setToolTip(twin->text());
        button->setIcon(twin->icon());
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setChecked(false);
        ToolBar->addWidget(button);
        // The button holds the state; its menu item clicks it, so that both
        // run the same handler, and shows what it holds.
        connect(twin, &QAction::triggered, button, [button, twin] {
            const QSignalBlocker quiet(twin);
            twin->setChecked(button->isChecked());
            button->click();
        });
        connect(button, &QToolButton::toggled, twin, [twin](bool on) {
            const QSignalBlocker quiet(twin);
            twin->setChecked(on);
        });
        return button;
    };
    tlbGridlines = toggle("tlbGridlines", actGridlines);
    tlbAnimate = toggle("tlbAnimate", actAnimate);
    ToolBar->addSeparator();
    ToolBar->addActions({actUndo, actRedo});
    ToolBar->addSeparator();
    ToolBar->addActions(ToolGroup->actions());
}

void MainActions::SetRomOpen(bool open) {
    for (QAction* action : romActions_) {
        action->setEnabled(open);
    }
    for (QAction* action : {actGridlines, actAnimate}) {
        action->setEnabled(open);
    }
    tlbGridlines->setEnabled(open);
    tlbAnimate->setEnabled(open);
}

void MainActions::ShowRecentFiles(const std::vector<std::string>& files) {
    mnuRecentROMs->clear();
    if (files.empty()) {
        mnuRecentROMs->addAction(QStringLiteral("(none)"))->setEnabled(false);
        return;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString path = PathText(files[i]);
        QAction* entry = mnuRecentROMs->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        entry->setObjectName(QStringLiteral("mnuRecentROM%1").arg(i + 1));
        connect(entry, &QAction::triggered, this,
                [this, file = files[i]] { emit RecentFileChosen(file); });
    }
}

}  // namespace korvex

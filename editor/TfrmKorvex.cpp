/*
 * Builds the editor's main window and runs the checks needed before editing. The constructor gives
 * the window a File menu whose Exit item closes it, and fixes the window's size. StartUp then
 * checks the data and palette folders. It reads the saved settings, or takes first-run defaults
 * when there are none, and loads the NES palette. Both steps work on the BoulderDashData passed
 * in, and messages go through the MessageService, both held by reference for the window's
 * lifetime.
 */
#include "editor/TfrmKorvex.h"

#include <QApplication>
#include <QMenuBar>

#include "editor/MessageService.h"
#include "model/ApplicationTitle.h"
#include "model/BoulderDashData.h"

namespace korvex {

TfrmKorvex::TfrmKorvex(BoulderDashData& data, MessageService& messages, QWidget* parent)
    : QMainWindow(parent), data_(data), messages_(messages) {
    setObjectName(QStringLiteral("frmKorvex"));
    setWindowTitle(QString::fromUtf8(kApplicationTitle));

    QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
    QAction* exit = fileMenu->addAction(tr("&Exit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    // Exit is bound to Ctrl+X.
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    // The fixed height adds the menu bar's own height, so the area below the menu stays 607 x 552
    // whatever height the style gives the menu bar.
    setFixedSize(607, 552 + menuBar()->sizeHint().height());
}

bool TfrmKorvex::StartUp() {
    // Each FolderCheck value is handled. A missing folder ends start-up after its message, before
    // any settings or palette are touched.
    switch (data_.CheckFolders()) {
        case FolderCheck::DataFolderMissing:
            messages_.ShowMessage(this, QString::fromUtf8(kMissingDataFolderMessage.data(),
                                                          kMissingDataFolderMessage.size()));
            return false;
        case FolderCheck::PaletteFolderMissing:
            messages_.ShowMessage(this, QString::fromUtf8(kMissingPaletteFolderMessage.data(),
                                                          kMissingPaletteFolderMessage.size()));
            return false;
        case FolderCheck::Ok:
            break;
    }
    if (data_.Files.OptionsFileExists()) {
        data_.ReadSettings();
    } else {
        // A first run: take the first description and palette of the
        // catalogues, as confirming the first-run choices would, without
        // writing options.ini.
        data_.Settings.DataFilePath = DataFilePathFor(data_.Files, 0);
        data_.Settings.PaletteFilePath = PaletteFilePathFor(data_.Files, 0);
        // The same frame time is used on every first run, since no options file supplies one.
        data_.Settings.TimeFrameAnimation = 100;
    }
    // The palette is loaded after both branches, so it always follows the settings that name the
    // palette file.
    data_.LoadNesPalette();
    return true;
}

}  // namespace korvex

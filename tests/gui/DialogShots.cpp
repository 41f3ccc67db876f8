// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the main window and every dialog, for a person to look at:
// korvex_dialog_shots OUT_FOLDER. Run it under a real X server (xvfb-run)
// with QT_QPA_PLATFORM=xcb to see the platform font; nothing here is a test.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "DemoInstallation.h"
#include "dialogs/exchange/CaveBrowser.h"
#include "dialogs/exchange/ExportCavesDialog.h"
#include "dialogs/exchange/TfrmExportLevel.h"
#include "dialogs/exchange/TfrmImportLevel.h"
#include "dialogs/graphics/TfrmPaletteEditor.h"
#include "dialogs/graphics/TfrmRockFordsColours.h"
#include "dialogs/graphics/TfrmTSAEditor.h"
#include "dialogs/graphics/TfrmTitleLogo.h"
#include "dialogs/graphics/TfrmWorldMapEditor.h"
#include "dialogs/level/CaveChecksWindow.h"
#include "dialogs/level/PlayWindow.h"
#include "dialogs/level/TfrmJumpTo.h"
#include "dialogs/level/TfrmLevelProperties.h"
#include "dialogs/level/TfrmPasswordEditor.h"
#include "dialogs/level/TfrmScrollEditor.h"
#include "dialogs/level/TfrmStartingLivesEditor.h"
#include "dialogs/settings/TfrmAbout.h"
#include "dialogs/settings/TfrmKorvexSetup.h"
#include "dialogs/settings/TfrmOptions.h"

namespace {

using korvex::DialogContext;

// The widget is shown and events are processed so that it is laid out and painted before grab. It
// is saved as OUT_FOLDER/<objectName>.png, and the path or an error is printed. The widget is
// hidden again, so only one shows at a time.
void Save(QWidget& widget, const QString& folder) {
    widget.show();
    QApplication::processEvents();
    const QString file = QDir(folder).filePath(widget.objectName() + QStringLiteral(".png"));
    if (!widget.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    } else {
        std::printf("%s\n", qPrintable(file));
    }
    widget.hide();
}

// Wraps a dialog type in a function of the common signature, so the array below can hold every
// dialog and build them in turn. Each dialog lives only for the length of its call.
template <typename Dialog>
std::function<void(const DialogContext&, QWidget*, const QString&)> Shot() {
    return [](const DialogContext& context, QWidget* owner, const QString& folder) {
        Dialog dialog(context, owner);
        Save(dialog, folder);
    };
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The program needs exactly one argument and exits with 2 otherwise.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath also creates any missing parent folders.
    QDir().mkpath(folder);

    // The demo window supplies the data and the owner for every dialog.
    korvex::testing::OpenDemoWindow main;
    // The catalogues as the program ships them, so that the settings dialogs
    // show the descriptions a user sees.
    for (const char* catalogue : {"Data/list.dat", "Palettes/pal.dat"}) {
        // overwrite_existing replaces any copy the demo folder already holds.
        std::filesystem::copy_file(std::filesystem::path(KORVEX_SOURCE_DIR) / catalogue,
                                   main.folder / catalogue,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The main window is saved first. It is shown again afterwards so the dialogs have a visible
    // owner.
    Save(*main.window, folder);
    main.window->show();
    // One context is taken and shared by every shot.
    const DialogContext context = main.window->Context();
    const std::function<void(const DialogContext&, QWidget*, const QString&)> shots[] = {
        Shot<korvex::TfrmLevelProperties>(),
        Shot<korvex::TfrmStartingLivesEditor>(),
        Shot<korvex::TfrmJumpTo>(),
        Shot<korvex::TfrmScrollEditor>(),
        Shot<korvex::TfrmPasswordEditor>(),
        Shot<korvex::PlayWindow>(),
        Shot<korvex::TfrmImportLevel>(),
        Shot<korvex::TfrmExportLevel>(),
        Shot<korvex::CaveBrowser>(),
        Shot<korvex::ExportCavesDialog>(),
        Shot<korvex::TfrmPaletteEditor>(),
        Shot<korvex::TfrmRockFordsColours>(),
        Shot<korvex::TfrmTSAEditor>(),
        Shot<korvex::TfrmTitleLogo>(),
        Shot<korvex::TfrmWorldMapEditor>(),
        Shot<korvex::TfrmOptions>(),
        Shot<korvex::TfrmKorvexSetup>(),
        Shot<korvex::TfrmAbout>(),
        // Last, since it breaks the cave so that the findings' long lines show.
        [](const DialogContext& context, QWidget* owner, const QString& folder) {
            // The current level's cells are replaced with a random fill. That changes the image
            // for every later shot, so this shot comes last.
            korvex::LevelCells random;
            random.Randomise(7);
            context.Data.RomImage.SetCells(context.Data.RomImage.CurrentLevel(), random);
            korvex::CaveChecksWindow checks(context, owner);
            Save(checks, folder);
        },
    };
    // The shots run in array order, each one built, saved and destroyed before the next.
    for (const auto& shot : shots) {
        shot(context, main.window.get(), folder);
    }
    return 0;
}

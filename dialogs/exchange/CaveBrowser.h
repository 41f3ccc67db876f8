// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/DialogContext.h"
#include "exchange/BdcffReader.h"
#include "graphics/BlockGraphics.h"
#include "widgets/KorvexDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace korvex {

class ImageView;

// Brings one cave of a caveset (a BDCFF file) into a level of the image: the
// caves of the file in a list, the chosen one drawn with the image's blocks
// as the level will show it, its difficulty level, the level it goes to and
// what the import will replace, all before anything is written.
class CaveBrowser : public KorvexDialog {
    Q_OBJECT

public:
    // `file`, when given, is read at once; an error reading it propagates.
    CaveBrowser(const DialogContext& context, QWidget* parent, const QString& file = QString());

private:
    void CreateControls();
    void ConnectControls();
    void FormShow();
    void cmdSelectClick();
    // Reads the caveset at `file` and lists its caves; a file that cannot be
    // read throws and leaves the list as it was.
    void ReadCaveset(const QString& file);
    // The picture, numbers and report of the chosen cave, difficulty level
    // and target level.
    void ShowCave();
    void cmdImportClick();
    const BdcffCave* ChosenCave() const;
    int DifficultyLevel() const;

    DialogContext context_;
    BdcffCaveset caveset_;
    // Draws the chosen cave with the blocks of the target level's world.
    // The blocks of the level a cave would go to.
    BlockGraphics preview_;

    QLineEdit* txtCavesetFile = nullptr;
    QPushButton* cmdSelect = nullptr;
    QLabel* lblCaveset = nullptr;
    QListWidget* lstCaves = nullptr;
    ImageView* imgCave = nullptr;
    QLabel* lblCaveNumbers = nullptr;
    QComboBox* cbDifficulty = nullptr;
    QComboBox* cbLevelImport = nullptr;
    QPlainTextEdit* txtReport = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdCancel = nullptr;
};

}  // namespace korvex

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/settings/TfrmOptions.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "dialogs/settings/CatalogueChoice.h"
#include "graphics/GridlineColours.h"
#include "model/BoulderDashData.h"
#include "model/Settings.h"
#include "widgets/FilePaths.h"
#include "widgets/KorvexApplication.h"
#include "widgets/MessageService.h"
#include "widgets/NumericEdit.h"

namespace korvex {

namespace {

const QString kDescriptionCaption = QStringLiteral("Palette Description:");

QString DescriptionText(const QString& description) {
    return kDescriptionCaption + QStringLiteral(" \n\n") + description;
}

QIcon Swatch(std::uint32_t colour, int size) {
    QPixmap swatch(size, size);
    swatch.fill(QColor::fromRgb(colour));
    return QIcon(swatch);
}

}  // namespace

TfrmOptions::TfrmOptions(const DialogContext& context, QWidget* parent)
    : KorvexDialog(parent, "frmOptions", QStringLiteral("Options")), context_(context) {
    CreateControls();
    LoadPaletteList();
    dataFiles_ = LoadCatalogueChoice(cbDataFile, context_.Data.Files.DataCatalogue());
    SizePaletteDescription();
    connect(lstPalettes, &QListWidget::itemSelectionChanged, this,
            KorvexApplication::Guarded(this, &TfrmOptions::lstPalettesClick));
    connect(cmdInstallPal, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmOptions::cmdInstallPalClick));
    connect(cmdBrowseEmulator, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmOptions::cmdBrowseEmulatorClick));
    connect(cmdOK, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &TfrmOptions::cmdOKClick));
    FormShow();
}

void TfrmOptions::CreateControls() {
    lblPalettes = MakeLabel("lblPalettes", QStringLiteral("Palettes:"));
    lstPalettes = new QListWidget(this);
    lstPalettes->setObjectName(QStringLiteral("lstPalettes"));
    lblPalettes->setBuddy(lstPalettes);
    lblPaletteDescription = MakeLabel("lblPaletteDescription", kDescriptionCaption);
    lblPaletteDescription->setWordWrap(true);
    lblPaletteDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Kept for the day palettes can be installed from the dialog; never shown.
    cmdInstallPal = MakeButton("cmdInstallPal", QStringLiteral("Install New Palette"));
    cmdInstallPal->hide();

    lblDataFile = MakeLabel("lblDataFile", QStringLiteral("Data File:"));
    cbDataFile = new QComboBox(this);
    cbDataFile->setObjectName(QStringLiteral("cbDataFile"));
    lblDataFile->setBuddy(cbDataFile);
    chkEnableAnimation = new QCheckBox(QStringLiteral("Enable Animation By Default"), this);
    chkEnableAnimation->setObjectName(QStringLiteral("chkEnableAnimation"));
    lblAnimationTime = MakeLabel("lblAnimationTime", QStringLiteral("Frame Animation Time:"));
    txtFrameAnimationTime = new NumericEdit(9999, this);
    txtFrameAnimationTime->setObjectName(QStringLiteral("txtFrameAnimationTime"));
    lblAnimationTime->setBuddy(txtFrameAnimationTime);
    chkEnableGridlinesByDefault =
        new QCheckBox(QStringLiteral("Enable Gridlines By Default"), this);
    chkEnableGridlinesByDefault->setObjectName(QStringLiteral("chkEnableGridlinesByDefault"));
    lblGridlinesColour = MakeLabel("lblGridlinesColour", QStringLiteral("Gridlines Colour:"));
    cbGridlineColours = new QComboBox(this);
    cbGridlineColours->setObjectName(QStringLiteral("cbGridlineColours"));
    lblGridlinesColour->setBuddy(cbGridlineColours);
    const int swatchSize = cbGridlineColours->fontMetrics().height() * 3 / 4;
    for (const NamedColour& colour : GridlineColours) {
        cbGridlineColours->addItem(
            Swatch(colour.Colour, swatchSize),
            QString::fromUtf8(colour.Name.data(), static_cast<qsizetype>(colour.Name.size())));
    }
    // The open list is only as wide as the field by default, and its entries
    // take more room than the field's text (a menu's margins): it is made as
    // wide as its widest entry, so that no name is cut there.
    QAbstractItemView* colourList = cbGridlineColours->view();
    colourList->setMinimumWidth(colourList->sizeHintForColumn(0) + 2 * colourList->frameWidth() +
                                colourList->verticalScrollBar()->sizeHint().width());

    auto* description = new QVBoxLayout;
    description->addWidget(lblPaletteDescription);
    description->addWidget(cmdInstallPal);
    description->addStretch(1);
    auto* palettes = new QHBoxLayout;
    palettes->addWidget(lstPalettes, 1);
    palettes->addLayout(description);

    txtEmulatorCommand = new QLineEdit(this);
    txtEmulatorCommand->setObjectName(QStringLiteral("txtEmulatorCommand"));
    txtEmulatorCommand->setMinimumWidth(txtEmulatorCommand->fontMetrics().averageCharWidth() * 40);
    lblEmulatorCommand =
        MakeLabel("lblEmulatorCommand", QStringLiteral("&Emulator Command:"), txtEmulatorCommand);
    cmdBrowseEmulator = MakeButton("cmdBrowseEmulator", QStringLiteral("Browse..."));
    lblEmulatorNote =
        MakeLabel("lblEmulatorNote",
                  QStringLiteral("%f stands for the ROM file (it goes last when there is no %f).\n"
                                 "Empty: Debian's fceux, when it is installed. F9 runs it."));

    cmdOK = MakeDefaultButton();
    cmdCancel = MakeCancelButton();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPalettes);
    layout->addLayout(palettes);
    layout->addWidget(lblDataFile);
    layout->addWidget(cbDataFile);
    layout->addWidget(chkEnableAnimation);
    auto* animationTime = new QHBoxLayout;
    animationTime->addWidget(lblAnimationTime);
    animationTime->addWidget(txtFrameAnimationTime);
    animationTime->addStretch(1);
    layout->addLayout(animationTime);
    layout->addWidget(chkEnableGridlinesByDefault);
    auto* colour = new QHBoxLayout;
    colour->addWidget(lblGridlinesColour);
    colour->addWidget(cbGridlineColours);
    colour->addStretch(1);
    layout->addLayout(colour);
    layout->addWidget(lblEmulatorCommand);
    auto* emulator = new QHBoxLayout;
    emulator->addWidget(txtEmulatorCommand, 1);
    emulator->addWidget(cmdBrowseEmulator);
    layout->addLayout(emulator);
    layout->addWidget(lblEmulatorNote);
    AddButtonRow(layout, {cmdOK, cmdCancel});
}

void TfrmOptions::LoadPaletteList() {
    palettes_ = LoadCatalogueForList(context_.Data.Files.PaletteCatalogue());
    for (const CatalogueEntry& entry : palettes_.Entries()) {
        lstPalettes->addItem(EntryFileName(entry));
    }
}

void TfrmOptions::SizePaletteDescription() {
    // A fixed size that holds the longest description of the catalogue, so
    // that choosing a palette never clips its text nor resizes the dialog.
    const QFontMetrics metrics(lblPaletteDescription->font());
    const int width = 28 * metrics.averageCharWidth();
    constexpr int kMostLines = 20;
    int height = 8 * metrics.lineSpacing();
    for (const CatalogueEntry& entry : palettes_.Entries()) {
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, width, kMostLines * 2 * height), Qt::TextWordWrap,
                                 DescriptionText(EntryDescription(entry)));
        height = std::max(height, needed.height() + metrics.lineSpacing());
    }
    height = std::min(height, kMostLines * metrics.lineSpacing());
    lblPaletteDescription->setFixedSize(width, height);
    lstPalettes->setMinimumHeight(height);
    lstPalettes->setMinimumWidth(
        std::max(16 * metrics.averageCharWidth(), lstPalettes->sizeHintForColumn(0) + 40));
}

void TfrmOptions::FormShow() {
    const SettingsRecord& settings = context_.Data.Settings;
    // A setting beyond its list (an edited options.ini, a catalogue that has
    // lost lines) selects nothing; OK then keeps the setting as it is.
    cbGridlineColours->setCurrentIndex(
        PositionInList(settings.GridlineColour, cbGridlineColours->count()));
    chkEnableGridlinesByDefault->setChecked(settings.EnableGridlines);
    cbDataFile->setCurrentIndex(PositionInList(settings.DataFile, cbDataFile->count()));
    const int palette = PositionInList(settings.PaletteFile, lstPalettes->count());
    lstPalettes->clearSelection();
    if (palette >= 0) {
        lstPalettes->setCurrentRow(palette);
    }
    ShowPaletteDescription(SelectedPalette());
    txtFrameAnimationTime->SetValue(settings.TimeFrameAnimation);
    chkEnableAnimation->setChecked(settings.EnableAni);
    txtEmulatorCommand->setText(QString::fromStdString(settings.EmulatorCommand));
    txtEmulatorCommand->setModified(false);
}

int TfrmOptions::SelectedPalette() const {
    // The selection, not the current row: a list that gains the focus makes
    // its first row current without the user choosing it.
    const QList<QListWidgetItem*> selected = lstPalettes->selectedItems();
    return selected.isEmpty() ? -1 : lstPalettes->row(selected.front());
}

void TfrmOptions::ShowPaletteDescription(int line) {
    lblPaletteDescription->setText(
        line < 0 ? kDescriptionCaption : DescriptionText(EntryDescription(palettes_.Entry(line))));
}

void TfrmOptions::lstPalettesClick() {
    ShowPaletteDescription(SelectedPalette());
}

void TfrmOptions::cmdInstallPalClick() {
    context_.Messages.ShowMessage(
        this, QStringLiteral("I don't work. But I will allow the updating of the palette data "
                             "file and copying of the palette file into the palette directory"));
}

void TfrmOptions::cmdBrowseEmulatorClick() {
    QFileDialog ProgramDialog(this, QStringLiteral("Choose the emulator"),
                              QStringLiteral("/usr/games"));
    ProgramDialog.setObjectName(QStringLiteral("ProgramDialog"));
    ProgramDialog.setFileMode(QFileDialog::ExistingFile);
    ProgramDialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    if (ProgramDialog.exec() != QDialog::Accepted || ProgramDialog.selectedFiles().isEmpty()) {
        return;
    }
    // Quoted when it has blanks: the command is split into words as a shell
    // splits them.
    QString program = ProgramDialog.selectedFiles().constFirst();
    if (program.contains(QLatin1Char(' '))) {
        program = QLatin1Char('"') + program + QLatin1Char('"');
    }
    txtEmulatorCommand->setText(program + QStringLiteral(" %f"));
    txtEmulatorCommand->setModified(true);
}

void TfrmOptions::cmdOKClick() {
    BoulderDashData& data = context_.Data;
    // A list without a choice keeps its setting; a frame time the user did
    // not touch keeps its value, whatever options.ini spelt.
    SettingsRecord chosen = data.Settings;
    if (const int colour = cbGridlineColours->currentIndex(); colour >= 0) {
        chosen.GridlineColour = colour;
    }
    chosen.EnableGridlines = chkEnableGridlinesByDefault->isChecked();
    if (const int palette = SelectedPalette(); palette >= 0) {
        chosen.PaletteFilePath = data.Files.PaletteFile(palettes_.Entry(palette).FileName);
        chosen.PaletteFile = palette;
    }
    if (txtFrameAnimationTime->isModified()) {
        chosen.TimeFrameAnimation = static_cast<std::int32_t>(std::min<long long>(
            txtFrameAnimationTime->Value(), std::numeric_limits<std::int32_t>::max()));
    }
    chosen.EnableAni = chkEnableAnimation->isChecked();
    if (const int dataFile = cbDataFile->currentIndex(); dataFile >= 0) {
        chosen.DataFilePath = data.Files.DataFile(dataFiles_.Entry(dataFile).FileName);
        chosen.DataFile = dataFile;
    }
    // Untouched, the command is written back exactly as it was read.
    if (txtEmulatorCommand->isModified()) {
        chosen.EmulatorCommand = txtEmulatorCommand->text().trimmed().toStdString();
    }
    // The file first: should it not take the settings, memory keeps the old
    // ones and the dialog stays open with the choices in it.
    WriteSettings(data.Files, chosen);
    data.Settings = chosen;
    accept();
}

}  // namespace korvex

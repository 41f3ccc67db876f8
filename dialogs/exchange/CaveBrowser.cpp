// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/exchange/CaveBrowser.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "dialogs/LevelChoice.h"
#include "dialogs/MainWindowOperations.h"
#include "editor/LevelPictures.h"
#include "exchange/BdcffImport.h"
#include "graphics/GridlineColours.h"
#include "model/BoulderDashData.h"
#include "widgets/FileChooser.h"
#include "widgets/FilePaths.h"
#include "widgets/ImageView.h"
#include "widgets/KorvexApplication.h"
#include "widgets/MessageService.h"

namespace korvex {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The whole cave at the game's pixels where the screen has room for the
// dialog around it, at half that size otherwise: on a screen of two device
// pixels to each of the desktop's, still one device pixel to each of the
// cave's.
QSize PictureSize(const QWidget* owner) {
    constexpr int kBlockPixels = 16;
    const QSize whole(LevelCells::kColumns * kBlockPixels, LevelCells::kRows * kBlockPixels);
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return whole;
    }
    const QSize room = screen->availableGeometry().size();
    const bool fits = room.width() >= whole.width() + 400 && room.height() >= whole.height() + 360;
    return fits ? whole : whole / 2;
}

QString CaveTitle(const BdcffCave& cave, int number) {
    return cave.Name.empty() ? QStringLiteral("Cave %1").arg(number) : Text(cave.Name);
}

}  // namespace

CaveBrowser::CaveBrowser(const DialogContext& context, QWidget* parent, const QString& file)
    : KorvexDialog(parent, "frmCaveBrowser", QStringLiteral("Import Cave")), context_(context) {
    CreateControls();
    ConnectControls();
    FormShow();
    if (file.isEmpty()) {
        cmdSelect->setFocus();
    } else {
        ReadCaveset(file);
    }
}

void CaveBrowser::CreateControls() {
    txtCavesetFile = new QLineEdit(this);
    txtCavesetFile->setObjectName(QStringLiteral("txtCavesetFile"));
    // Chosen, never typed: Enter in a typed path would press Import.
    txtCavesetFile->setReadOnly(true);
    txtCavesetFile->setMinimumWidth(txtCavesetFile->fontMetrics().averageCharWidth() * 40);
    cmdSelect = MakeButton("cmdSelect", QStringLiteral("Select"));
    lblCaveset = MakeLabel("lblCaveset", QString());
    lblCaveset->setWordWrap(true);

    const QSize picture = PictureSize(parentWidget());
    lstCaves = new QListWidget(this);
    lstCaves->setObjectName(QStringLiteral("lstCaves"));
    lstCaves->setFixedSize(lstCaves->fontMetrics().averageCharWidth() * 30, picture.height());
    // A long name ends in an ellipsis; its tool tip shows it whole.
    lstCaves->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstCaves->setTextElideMode(Qt::ElideRight);
    imgCave = ImageView::Stretched(this);
    imgCave->setObjectName(QStringLiteral("imgCave"));
    imgCave->SetPreferredSize(picture);
    imgCave->setFixedSize(picture);
    lblCaveNumbers = MakeLabel("lblCaveNumbers", QString());

    cbDifficulty = new QComboBox(this);
    cbDifficulty->setObjectName(QStringLiteral("cbDifficulty"));
    for (int level = 1; level <= kBdcffDifficultyLevels; ++level) {
        cbDifficulty->addItem(QString::number(level));
    }
    cbLevelImport = new QComboBox(this);
    cbLevelImport->setObjectName(QStringLiteral("cbLevelImport"));
    txtReport = new QPlainTextEdit(this);
    txtReport->setObjectName(QStringLiteral("txtReport"));
    txtReport->setReadOnly(true);
    txtReport->setFixedHeight(txtReport->fontMetrics().lineSpacing() * 5 +
                              2 * txtReport->frameWidth() + 8);

    auto* file = new QHBoxLayout;
    file->addWidget(MakeLabel("lblCavesetFile", QStringLiteral("&Caveset:"), txtCavesetFile));
    file->addWidget(txtCavesetFile, 1);
    file->addWidget(cmdSelect);

    auto* cave = new QVBoxLayout;
    cave->addWidget(imgCave);
    cave->addWidget(lblCaveNumbers);
    auto* caves = new QHBoxLayout;
    caves->addWidget(lstCaves);
    caves->addLayout(cave);

    auto* choices = new QHBoxLayout;
    choices->addWidget(
        MakeLabel("lblDifficulty", QStringLiteral("&Difficulty Level:"), cbDifficulty));
    choices->addWidget(cbDifficulty);
    choices->addSpacing(fontMetrics().averageCharWidth() * 3);
    choices->addWidget(
        MakeLabel("lblImportToLevel", QStringLiteral("Import To &Level:"), cbLevelImport));
    choices->addWidget(cbLevelImport);
    choices->addStretch(1);

    cmdImport = MakeDefaultButton("cmdImport", QStringLiteral("Import"));
    cmdCancel = MakeCancelButton();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addWidget(lblCaveset);
    layout->addLayout(caves);
    layout->addLayout(choices);
    layout->addWidget(
        MakeLabel("lblReport", QStringLiteral("What the import replaces:"), txtReport));
    layout->addWidget(txtReport);
    AddButtonRow(layout, {cmdImport, cmdCancel});
}

void CaveBrowser::ConnectControls() {
    connect(cmdSelect, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &CaveBrowser::cmdSelectClick));
    connect(cmdImport, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &CaveBrowser::cmdImportClick));
    const auto show = KorvexApplication::Guarded(this, &CaveBrowser::ShowCave);
    connect(lstCaves, &QListWidget::currentRowChanged, this, show);
    connect(cbDifficulty, &QComboBox::currentIndexChanged, this, show);
    connect(cbLevelImport, &QComboBox::currentIndexChanged, this, show);
}

void CaveBrowser::FormShow() {
    // The level being edited is the likeliest target.
    FillLevelChoice(cbLevelImport, context_.Data, context_.Data.RomImage.CurrentLevel());
    lblCaveset->setText(
        QStringLiteral("Select a caveset (a .bd or .bdcff file) to see its caves."));
    ShowCave();
}

void CaveBrowser::cmdSelectClick() {
    if (const auto chosen =
            AskOpenPath(this, context_.Data, QStringLiteral("Import Cave"),
                        QStringLiteral("BDCFF Caveset (*.bd *.bdcff);;All Files (*)"))) {
        ReadCaveset(PathText(*chosen));
    }
}

void CaveBrowser::ReadCaveset(const QString& file) {
    BdcffCaveset caveset = ReadBdcffFile(LocalPath(file));
    caveset_ = std::move(caveset);
    ShowChosenPath(txtCavesetFile, file);

    QString title =
        caveset_.Name.empty() ? PathText(LocalPath(file).filename()) : Text(caveset_.Name);
    if (!caveset_.Author.empty()) {
        title += QStringLiteral(" by ") + Text(caveset_.Author);
    }
    const int count = static_cast<int>(caveset_.Caves.size());
    title += count == 1 ? QStringLiteral(": 1 cave") : QStringLiteral(": %1 caves").arg(count);
    lblCaveset->setText(title);

    lstCaves->clear();
    for (int i = 0; i < count; ++i) {
        const BdcffCave& cave = caveset_.Caves[std::size_t(i)];
        auto* item = new QListWidgetItem(
            QStringLiteral("%1. %2").arg(i + 1).arg(CaveTitle(cave, i + 1)), lstCaves);
        item->setToolTip(item->text());
        if (cave.Problem) {
            item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
            item->setToolTip(item->text() + QLatin1Char('\n') + Text(*cave.Problem));
        }
    }
    if (count > 0) {
        lstCaves->setCurrentRow(0);
    }
    lstCaves->setFocus();
    ShowCave();
}

const BdcffCave* CaveBrowser::ChosenCave() const {
    const int row = lstCaves->currentRow();
    if (row < 0 || row >= static_cast<int>(caveset_.Caves.size())) {
        return nullptr;
    }
    return &caveset_.Caves[std::size_t(row)];
}

int CaveBrowser::DifficultyLevel() const {
    return cbDifficulty->currentIndex() + 1;
}

void CaveBrowser::ShowCave() {
    const BdcffCave* cave = ChosenCave();
    if (cave == nullptr || cave->Problem) {
        imgCave->SetPicture(Bitmap32());
        lblCaveNumbers->setText(cave != nullptr ? QStringLiteral("This cave cannot be imported.")
                                                : QString());
        txtReport->setPlainText(cave != nullptr ? Text(*cave->Problem) : QString());
        return;
    }
    const BdcffCaveCells drawn = cave->Draw(DifficultyLevel());

    // The level as it will be: the target level's blocks, and its start
    // cell unless the cave has an inbox.
    const int target = cbLevelImport->currentIndex();
    const RomModel& rom = context_.Data.RomImage;
    preview_.Build(context_.Data, rom.TileSet(target));
    RomModel::StartCell start = rom.Start(target);
    if (!drawn.Inboxes.empty()) {
        start.Y = static_cast<std::uint8_t>(drawn.Inboxes.front().first);
        start.X = static_cast<std::uint8_t>(drawn.Inboxes.front().second);
    }
    imgCave->SetPicture(
        LevelPictures::RenderWholeLevel(preview_.Strips, drawn.Cells, start, 0, false,
                                        GridlineColour(context_.Data.Settings.GridlineColour)));

    QString numbers = QStringLiteral("%1 x %2 cells")
                          .arg(cave->VisibleRight - cave->VisibleLeft + 1)
                          .arg(cave->VisibleBottom - cave->VisibleTop + 1);
    if (cave->Intermission) {
        numbers = QStringLiteral("Intermission, ") + numbers;
    }
    numbers += drawn.DiamondsRequired
                   ? QStringLiteral(", %1 diamonds needed").arg(*drawn.DiamondsRequired)
                   : QStringLiteral(", no diamonds needed given");
    numbers += drawn.CaveTime ? QStringLiteral(", time %1").arg(*drawn.CaveTime)
                              : QStringLiteral(", no time given");
    lblCaveNumbers->setText(numbers);

    QStringList report;
    for (const std::string& line : BdcffReplacementLines(drawn)) {
        report << Text(line);
    }
    if (drawn.Inboxes.empty()) {
        report << QStringLiteral("The cave has no inbox; the start cell stays as it is.");
    } else if (drawn.Inboxes.size() > 1) {
        report << QStringLiteral("The cave has %1 inboxes; the player starts at the first.")
                      .arg(drawn.Inboxes.size());
    }
    for (const std::string& note : drawn.Notes) {
        report << Text(note);
    }
    if (report.isEmpty()) {
        report << QStringLiteral("Nothing: every element of the cave has a cell code of its own.");
    }
    txtReport->setPlainText(report.join(QLatin1Char('\n')));
}

void CaveBrowser::cmdImportClick() {
    const BdcffCave* cave = ChosenCave();
    if (cave == nullptr) {
        context_.Messages.ShowMessage(this,
                                      QStringLiteral("Choose a caveset and one of its caves."));
        return;
    }
    const QString title = CaveTitle(*cave, lstCaves->currentRow() + 1);
    if (cave->Problem) {
        // Nothing is written; the dialog stays open for another cave.
        context_.Messages.ShowMessage(
            this, QStringLiteral("%1 cannot be imported: %2.").arg(title, Text(*cave->Problem)));
        return;
    }
    // From here the dialog closes however the import ends.
    const AcceptWhenDone close(*this);
    const int target = cbLevelImport->currentIndex();
    const std::vector<std::string> report =
        ImportBdcffCave(context_.Data, *cave, DifficultyLevel(), target);
    context_.Window.SwitchToLevel(target);
    QStringList lines{
        QStringLiteral("Korvex has imported %1 into %2.").arg(title, cbLevelImport->currentText())};
    for (const std::string& line : report) {
        lines << Text(line);
    }
    context_.Messages.ShowMessage(this, lines.join(QLatin1Char('\n')));
}

}  // namespace korvex

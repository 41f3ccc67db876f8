// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/level/PlayWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "exchange/BdcffReader.h"
#include "graphics/BlockGraphics.h"
#include "model/BoulderDashData.h"
#include "model/KorvexError.h"
#include "widgets/FilePaths.h"
#include "widgets/ImageView.h"
#include "widgets/KorvexApplication.h"
#include "widgets/RomSignals.h"
#include "widgets/WindowPlacement.h"

namespace korvex {

namespace {

constexpr int kBlockSize = 16;
// Twice the game's pixels.
constexpr int kScale = 2;
constexpr int kCell = kBlockSize * kScale;
// The view a player of the first game sees: 20 x 12 cells.
constexpr int kViewColumns = 20;
constexpr int kViewRows = 12;
// How often the timer looks at the clock; the game's speed does not depend
// on it.
constexpr int kTimerMilliseconds = 10;
constexpr int kDefaultFrameMilliseconds = 100;
constexpr int kLongestTime = 999;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The moves in the notation, each run once: a file's remarks and line
// breaks gone, so that they fit the one line of txtMoves.
std::string Tidied(std::string_view moves, const std::string& where) {
    try {
        return game::FormatMoveList(game::ParseMoveList(moves));
    } catch (const KorvexError& error) {
        throw KorvexError(where + ": " + error.what());
    }
}

// A recorded game of a caveset, as the list to choose from names it.
QString RecordingName(std::size_t cave, const BdcffCave& in, const BdcffRecording& recording) {
    QString name = QStringLiteral("Cave %1: %2").arg(cave + 1).arg(Text(in.Name));
    if (recording.DifficultyLevel) {
        name += QStringLiteral(", difficulty level %1").arg(*recording.DifficultyLevel);
    }
    return name +
           (recording.FromReplaySection ? QStringLiteral(" (replay)") : QStringLiteral(" (demo)"));
}

}  // namespace

PlayWindow::PlayWindow(const DialogContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
    setObjectName(QStringLiteral("frmPlay"));
    setAttribute(Qt::WA_DeleteOnClose);
    CreateWidgets();
    ConnectWidgets();
    Restart();
}

void PlayWindow::ShowOnly(QPointer<PlayWindow>& window, const DialogContext& context,
                          QWidget* parent) {
    if (window.isNull()) {
        window = new PlayWindow(context, parent);
        window->resize(window->sizeHint());
        // Beside the main window, where the level stays in sight.
        window->move(parent->frameGeometry().topRight() + QPoint(8, 0));
        KeepOnScreen(*window);
        window->show();
        // Once the window manager has framed it, the frame too.
        QTimer::singleShot(250, window, [shown = window.data()] { KeepOnScreen(*shown); });
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void PlayWindow::CreateWidgets() {
    tmrPlay = new QTimer(this);
    tmrPlay->setObjectName(QStringLiteral("tmrPlay"));
    tmrPlay->setTimerType(Qt::PreciseTimer);
    tmrPlay->setInterval(kTimerMilliseconds);
    imgPlay = new ImageView(kScale, this);
    imgPlay->setObjectName(QStringLiteral("imgPlay"));
    imgPlay->SetPreferredSize(QSize(kViewColumns * kCell, kViewRows * kCell));
    imgPlay->setMinimumSize(4 * kCell, 3 * kCell);
    imgPlay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The keys are the game's wherever the view has the focus.
    imgPlay->setFocusPolicy(Qt::StrongFocus);
    QPalette dark = imgPlay->palette();
    dark.setColor(QPalette::Window, Qt::black);
    imgPlay->setPalette(dark);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblOutcome = new QLabel(this);
    lblOutcome->setObjectName(QStringLiteral("lblOutcome"));
    cmdReplay = new QPushButton(QStringLiteral("Replay"), this);
    cmdReplay->setObjectName(QStringLiteral("cmdReplay"));
    cmdReplay->setToolTip(QStringLiteral("Plays the game just ended again, with its moves"));

    txtMoves = new QLineEdit(this);
    txtMoves->setObjectName(QStringLiteral("txtMoves"));
    txtMoves->setPlaceholderText(QStringLiteral("Moves, as r7 d2 .30 u L"));
    txtMoves->setToolTip(
        QStringLiteral("Moves in the demo notation: u, d, l, r or . (no move), each with a "
                       "count; upper case snaps"));
    cmdLoadMoves = new QPushButton(QStringLiteral("Load Moves..."), this);
    cmdLoadMoves->setObjectName(QStringLiteral("cmdLoadMoves"));
    cmdLoadMoves->setToolTip(
        QStringLiteral("Plays the moves of a file, or the recorded game of a caveset (.bd)"));
    cmdPlayMoves = new QPushButton(QStringLiteral("Play Moves"), this);
    cmdPlayMoves->setObjectName(QStringLiteral("cmdPlayMoves"));
    cmdCopyMoves = new QPushButton(QStringLiteral("Copy Moves"), this);
    cmdCopyMoves->setObjectName(QStringLiteral("cmdCopyMoves"));

    auto seconds = [this](const char* name, int value) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromUtf8(name));
        box->setRange(0, kLongestTime);
        box->setValue(value);
        box->setSuffix(QStringLiteral(" s"));
        return box;
    };
    spnAmoebaTime = seconds("spnAmoebaTime", game::kDefaultAmoebaTime);
    spnMagicWallTime = seconds("spnMagicWallTime", game::kDefaultMagicWallTime);
    spnSeed = new QSpinBox(this);
    spnSeed->setObjectName(QStringLiteral("spnSeed"));
    spnSeed->setRange(0, std::numeric_limits<int>::max());
    lblKeys = new QLabel(
        QStringLiteral("Arrows move, Ctrl+arrow snaps, Space pauses, R restarts, Esc closes"),
        this);
    lblKeys->setObjectName(QStringLiteral("lblKeys"));

    auto* status = new QHBoxLayout;
    status->addWidget(lblStatus, 1);
    status->addWidget(lblOutcome);
    status->addWidget(cmdReplay);
    auto* moves = new QHBoxLayout;
    moves->addWidget(txtMoves, 1);
    moves->addWidget(cmdLoadMoves);
    moves->addWidget(cmdPlayMoves);
    moves->addWidget(cmdCopyMoves);
    auto* settings = new QHBoxLayout;
    const QString applies = QStringLiteral("Used from the next start (R)");
    for (const auto& [caption, box] :
         {std::pair{"Amoeba time:", spnAmoebaTime}, std::pair{"Magic wall time:", spnMagicWallTime},
          std::pair{"Seed:", spnSeed}}) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(box);
        box->setToolTip(applies);
        settings->addWidget(label);
        settings->addWidget(box);
    }
    settings->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(imgPlay, 1);
    layout->addLayout(status);
    layout->addLayout(moves);
    layout->addLayout(settings);
    layout->addWidget(lblKeys);
}

void PlayWindow::ConnectWidgets() {
    connect(tmrPlay, &QTimer::timeout, this, &PlayWindow::TimerTimer);
    // A game plays a cave of the open image: when that image goes, so does
    // the game.
    connect(&context_.Signals, &RomSignals::Closed, this, &QWidget::close);
    connect(&context_.Signals, &RomSignals::Opened, this, &QWidget::close);
    connect(imgPlay, &ImageView::MouseDown, this, [this] { imgPlay->setFocus(); });
    connect(cmdReplay, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &PlayWindow::cmdReplayClick));
    connect(cmdPlayMoves, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &PlayWindow::cmdPlayMovesClick));
    connect(txtMoves, &QLineEdit::returnPressed, this,
            KorvexApplication::Guarded(this, &PlayWindow::cmdPlayMovesClick));
    connect(cmdLoadMoves, &QPushButton::clicked, this,
            KorvexApplication::Guarded(this, &PlayWindow::cmdLoadMovesClick));
    connect(cmdCopyMoves, &QPushButton::clicked, this, &PlayWindow::cmdCopyMovesClick);
}

game::CaveSetup PlayWindow::CurrentCave() const {
    if (!context_.Data.RomOpen()) {
        throw KorvexError("No ROM image is open.");
    }
    const RomModel& rom = context_.Data.RomImage;
    const int level = rom.CurrentLevel();
    const RomModel::StartCell start = rom.Start(level);
    return game::MakeCaveSetup(context_.Data, level, rom.Cells(level), start.X, start.Y);
}

game::EngineSettings PlayWindow::ChosenSettings() const {
    game::EngineSettings settings;
    settings.AmoebaTime = spnAmoebaTime->value();
    settings.MagicWallTime = spnMagicWallTime->value();
    settings.Seed = static_cast<std::uint64_t>(spnSeed->value());
    return settings;
}

void PlayWindow::Restart() {
    Begin(PlaySession(CurrentCave(), ChosenSettings()), true);
}

void PlayWindow::cmdPlayMovesClick() {
    game::MoveList moves = game::ParseMoveList(txtMoves->text().toStdString());
    Begin(PlaySession(CurrentCave(), ChosenSettings(), std::move(moves)), true);
    clock_.Start();
    ShowStatus();
}

void PlayWindow::cmdLoadMovesClick() {
    const QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("Load Moves"), PathText(context_.Data.RomPath().parent_path()),
        QStringLiteral("Moves and cavesets (*.txt *.bd);;All files (*)"));
    if (!chosen.isEmpty()) {
        LoadMoves(LocalPath(chosen));
    }
}

void PlayWindow::LoadMoves(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::string moves;
    if (IsBdcffFileName(file)) {
        const BdcffCaveset caveset = ReadBdcffFile(file);
        QStringList names;
        std::vector<const BdcffRecording*> recordings;
        for (std::size_t c = 0; c < caveset.Caves.size(); ++c) {
            for (const BdcffRecording& recording : caveset.Caves[c].Recordings) {
                names << RecordingName(c, caveset.Caves[c], recording);
                recordings.push_back(&recording);
            }
        }
        if (recordings.empty()) {
            throw KorvexError(name + " holds no recorded game ([demo] or [replay]).");
        }
        int chosen = 0;
        if (recordings.size() > 1) {
            bool ok = false;
            const QString choice = QInputDialog::getItem(
                this, QStringLiteral("Load Moves"),
                QStringLiteral("Recorded games in %1:").arg(PathText(file.filename())), names, 0,
                false, &ok);
            if (!ok) {
                return;
            }
            chosen = static_cast<int>(names.indexOf(choice));
        }
        const BdcffRecording& recording = *recordings[static_cast<std::size_t>(chosen)];
        moves = Tidied(recording.Moves, name + ", line " + std::to_string(recording.Line));
    } else {
        const std::vector<std::uint8_t> bytes = ReadWholeFile(file, game::kMoveListFileLimit);
        moves = Tidied(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                       name);
    }
    txtMoves->setText(Text(moves));
    cmdPlayMovesClick();
}

void PlayWindow::cmdReplayClick() {
    Begin(session_->Replay(), false);
    clock_.Start();
    ShowStatus();
}

void PlayWindow::Begin(PlaySession session, bool newCave) {
    session_ = std::move(session);
    if (newCave) {
        // A copy, as of the cave: edits to the blocks wait for the next game.
        BlockGraphics blocks;
        blocks.Build(context_.Data, context_.Data.RomImage.TileSet());
        strips_ = std::move(blocks.Strips);
        setWindowTitle(QStringLiteral("Play Cave - ") +
                       Text(context_.Data.RomImage.Level().LevelName));
    }
    picture_.SetSize(LevelCells::kColumns * kBlockSize, LevelCells::kRows * kBlockSize);
    clock_.Reset();
    keys_.Clear();
    ended_ = false;
    centreView_ = true;
    shownFrame_ = -1;
    lblOutcome->clear();
    cmdReplay->setEnabled(false);
    Render();
    ShowStatus();
    imgPlay->setFocus();
}

void PlayWindow::cmdCopyMovesClick() {
    QApplication::clipboard()->setText(MovesText());
    imgPlay->setFocus();
}

QString PlayWindow::MovesText() const {
    return Text(game::FormatMoveList(session_->Engine().Moves()));
}

void PlayWindow::TimerTimer() {
    Advance(elapsed_.restart());
}

void PlayWindow::Advance(long long milliseconds) {
    const int ticks = clock_.Advance(milliseconds);
    for (int tick = 0; tick < ticks; ++tick) {
        session_->Tick(keys_.Take());
    }
    if (ticks > 0 || clock_.AnimationFrame(FrameMilliseconds()) != shownFrame_) {
        Render();
    }
    if (ticks > 0) {
        ShowStatus();
        if (!ended_ && !session_->Engine().Playing()) {
            ended_ = true;
            ShowOutcome();
        }
    }
}

int PlayWindow::FrameMilliseconds() const {
    // The editor's animation speed; without one (0), the game's blocks
    // still move.
    const int interval = context_.Data.Settings.TimeFrameAnimation;
    return interval > 0 ? interval : kDefaultFrameMilliseconds;
}

void PlayWindow::Render() {
    const game::CaveEngine& engine = session_->Engine();
    shownFrame_ = clock_.AnimationFrame(FrameMilliseconds());
    const Bitmap32& strip = strips_[static_cast<std::size_t>(shownFrame_)];
    for (int row = 0; row < LevelCells::kRows; ++row) {
        for (int column = 0; column < LevelCells::kColumns; ++column) {
            picture_.CopyRect(kBlockSize * column, kBlockSize * row, strip,
                              kBlockSize * engine.Code(row, column), 0, kBlockSize, kBlockSize);
        }
    }
    imgPlay->SetPicture(picture_);
    FollowWithView();
}

int PlayWindow::FollowPlayer(int first, int player, int visible, int total) {
    visible = std::max(visible, 1);
    if (visible >= total) {
        return 0;
    }
    // Four cells of warning before an edge, fewer in a small view.
    const int margin = std::min(4, (visible - 1) / 2);
    first = std::clamp(first, player - (visible - 1 - margin), player - margin);
    return std::clamp(first, 0, total - visible);
}

void PlayWindow::FollowWithView() {
    const game::CaveEngine& engine = session_->Engine();
    const QSize room = imgPlay->size();
    const int columns = room.width() / kCell;
    const int rows = room.height() / kCell;
    // Centred on the player once the view has its size.
    if (centreView_ && isVisible()) {
        firstColumn_ = engine.PlayerColumn() - columns / 2;
        firstRow_ = engine.PlayerRow() - rows / 2;
        centreView_ = false;
    }
    firstColumn_ = FollowPlayer(firstColumn_, engine.PlayerColumn(), columns, LevelCells::kColumns);
    firstRow_ = FollowPlayer(firstRow_, engine.PlayerRow(), rows, LevelCells::kRows);
    // A view larger than the cave shows it in the middle.
    const int width = LevelCells::kColumns * kCell;
    const int height = LevelCells::kRows * kCell;
    imgPlay->SetOrigin(
        QPoint(room.width() >= width ? (room.width() - width) / 2 : -firstColumn_ * kCell,
               room.height() >= height ? (room.height() - height) / 2 : -firstRow_ * kCell));
}

void PlayWindow::ShowStatus() {
    const game::CaveEngine& engine = session_->Engine();
    QString text = QStringLiteral("Diamonds: %1 of %2    Time: %3    Score: %4")
                       .arg(engine.DiamondsCollected())
                       .arg(engine.DiamondsNeeded())
                       .arg(engine.TimeLeft())
                       .arg(engine.Score());
    if (engine.Playing()) {
        if (session_->Replaying()) {
            text += QStringLiteral("    Replaying");
        }
        switch (clock_.State()) {
            case PlayClock::Mode::Waiting:
                text += QStringLiteral("    Press an arrow key to start");
                break;
            case PlayClock::Mode::Paused:
                text += QStringLiteral("    Paused");
                break;
            case PlayClock::Mode::Running:
                break;
        }
    }
    lblStatus->setText(text);
}

void PlayWindow::ShowOutcome() {
    switch (session_->Engine().State()) {
        case game::GameState::Solved:
            lblOutcome->setText(QStringLiteral("Solved!"));
            break;
        case game::GameState::Died:
            lblOutcome->setText(QStringLiteral("The player died."));
            break;
        case game::GameState::TimeUp:
            lblOutcome->setText(QStringLiteral("Time is up."));
            break;
        case game::GameState::Playing:
            break;
    }
    cmdReplay->setEnabled(true);
    txtMoves->setText(MovesText());
}

void PlayWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        close();
    } else if (key == Qt::Key_Space) {
        if (!event->isAutoRepeat()) {
            clock_.TogglePause();
            ShowStatus();
        }
    } else if (key == Qt::Key_R && !event->modifiers().testFlag(Qt::ControlModifier)) {
        if (!event->isAutoRepeat()) {
            Restart();
        }
    } else if (keys_.Press(key, event->modifiers(), event->isAutoRepeat())) {
        if (key != Qt::Key_Control) {
            clock_.Start();
            ShowStatus();
        }
    } else {
        QWidget::keyPressEvent(event);
    }
}

void PlayWindow::keyReleaseEvent(QKeyEvent* event) {
    if (!keys_.Release(event->key(), event->modifiers(), event->isAutoRepeat())) {
        QWidget::keyReleaseEvent(event);
    }
}

void PlayWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FollowWithView();
    elapsed_.start();
    tmrPlay->start();
}

void PlayWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    tmrPlay->stop();
    PauseWhileAway();
}

void PlayWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        // Key releases go to another window now.
        keys_.Clear();
        PauseWhileAway();
    }
}

void PlayWindow::PauseWhileAway() {
    if (session_ && session_->Engine().Playing() && !session_->Replaying()) {
        clock_.Pause();
        ShowStatus();
    }
}

void PlayWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (session_) {
        FollowWithView();
    }
}

}  // namespace korvex

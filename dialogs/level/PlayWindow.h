// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <optional>

#include "dialogs/DialogContext.h"
#include "dialogs/level/PlayClock.h"
#include "dialogs/level/PlayKeys.h"
#include "dialogs/level/PlaySession.h"
#include "graphics/Bitmap32.h"
#include "model/GameDataDescription.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace korvex {

class ImageView;

// The Play window: the level being edited, played with the engine at the
// game's speed, drawn with the image's blocks at twice the game's pixels and
// scrolled to follow the player. It is modeless: the editor goes on working,
// and a game in progress keeps the cave it started from until R starts the
// next one from the edits made since.
class PlayWindow : public QWidget {
    Q_OBJECT

public:
    // Starts a game of the main window's current level with its pending
    // edits. Throws KorvexError when the level cannot be played.
    PlayWindow(const DialogContext& context, QWidget* parent);

    // Level > Play Cave: opens the one Play window, or brings the open one
    // to the front.
    static void ShowOnly(QPointer<PlayWindow>& window, const DialogContext& context,
                         QWidget* parent);

    // R: a new game of the current level as the main window holds it now,
    // with the window's settings. Waits for the first arrow key.
    void Restart();
    // A new game, as Restart's, that plays the moves of txtMoves at once.
    // Throws KorvexError naming a token that is not a move.
    void cmdPlayMovesClick();
    // Load Moves: the moves of a file, played as Play Moves plays them.
    void cmdLoadMovesClick();
    // A file of moves in the demo notation, or a caveset whose recorded
    // game ([demo] or [replay]) is asked for when it holds several, into
    // txtMoves; then plays them. Throws KorvexError for a file that cannot
    // be read, a caveset without a recorded game and moves that are not
    // the notation's.
    void LoadMoves(const std::filesystem::path& file);
    // The game just played, once more, with its own moves.
    void cmdReplayClick();
    // The moves played so far to the clipboard, in the demo notation.
    void cmdCopyMovesClick();

    // The timer's work: so much real time has passed. Public so that tests
    // need no clock.
    void Advance(long long milliseconds);

    const PlaySession& Session() const { return *session_; }
    const PlayClock& Clock() const { return clock_; }
    // The moves played so far, in the demo notation that korvex-cli play
    // reads.
    QString MovesText() const;

    // The first of `visible` cells shown out of `total` that keeps the cell
    // `player` away from the edges of the view, moving `first` as little
    // as it must.
    static int FollowPlayer(int first, int player, int visible, int total);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateWidgets();
    void ConnectWidgets();
    // Starts `session`, resets the clock and the keys, and shows the cave;
    // a new cave is drawn with the blocks the level has now.
    void Begin(PlaySession session, bool newCave);
    game::CaveSetup CurrentCave() const;
    game::EngineSettings ChosenSettings() const;
    void TimerTimer();
    // A game played with the keys pauses while the user is elsewhere; a
    // replay plays on.
    void PauseWhileAway();
    int FrameMilliseconds() const;
    void Render();
    void FollowWithView();
    void ShowStatus();
    void ShowOutcome();

    DialogContext context_;
    std::optional<PlaySession> session_;
    PlayClock clock_;
    PlayKeys keys_;
    std::array<Bitmap32, kAnimationFrameCount> strips_;
    Bitmap32 picture_;
    int shownFrame_ = -1;
    int firstColumn_ = 0;
    int firstRow_ = 0;
    bool centreView_ = true;
    bool ended_ = false;
    QElapsedTimer elapsed_;

    // Looks at the clock while the window is shown.
    QTimer* tmrPlay = nullptr;
    ImageView* imgPlay = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblOutcome = nullptr;
    QPushButton* cmdReplay = nullptr;
    QLineEdit* txtMoves = nullptr;
    QPushButton* cmdLoadMoves = nullptr;
    QPushButton* cmdPlayMoves = nullptr;
    QPushButton* cmdCopyMoves = nullptr;
    QSpinBox* spnAmoebaTime = nullptr;
    QSpinBox* spnMagicWallTime = nullptr;
    QSpinBox* spnSeed = nullptr;
    QLabel* lblKeys = nullptr;
};

}  // namespace korvex

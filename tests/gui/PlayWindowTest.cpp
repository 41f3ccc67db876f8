// SPDX-License-Identifier: GPL-3.0-or-later
// The Play window: its clock, keys and view logic without a clock, and the
// window itself on the main window's level as it is being edited.
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <string>
#include <vector>

#include "DemoInstallation.h"
#include "GuiTestRegistry.h"
#include "ModalDialog.h"
#include "dialogs/level/PlayClock.h"
#include "dialogs/level/PlayKeys.h"
#include "dialogs/level/PlayWindow.h"
#include "game/CaveEngine.h"
#include "game/CaveSetup.h"
#include "game/MoveList.h"
#include "model/CellCodes.h"

namespace korvex::testing {

namespace {

using game::Direction;
using game::Move;

// The time of one tick, as the window's clock measures it.
constexpr long long kTick = 1000 / game::kTicksPerSecond + 1;

// A small cave drawn as text into the top left corner of the level being
// edited, steel wall everywhere else, as the user would paint it; E marks
// the start cell. Crystals and time go into the image, as Level Properties
// writes them.
void PaintCave(OpenDemoWindow& w, const std::vector<std::string>& rows, int crystals = 0,
               int time = 100) {
    LevelCells cave;
    for (int r = 0; r < LevelCells::kRows; ++r) {
        for (int c = 0; c < LevelCells::kColumns; ++c) {
            cave.Set(r, c, cells::kSteel);
        }
    }
    RomModel& rom = w.Rom();
    const int level = w.CurrentLevel();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const auto code =
                static_cast<std::uint8_t>(std::stoi(rows[r].substr(c, 1), nullptr, 16));
            cave.Set(int(r), int(c), code);
            if (code == cells::kPlayer) {
                rom.SetStart(level, {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)});
            }
        }
    }
    rom.SetCells(level, cave);
    rom.SetCrystals(level, static_cast<std::uint8_t>(crystals));
    rom.SetTime(level, static_cast<std::uint8_t>(time));
}

// F5's window, with its timer stopped: the test gives the time.
PlayWindow* OpenPlay(OpenDemoWindow& w) {
    w.Action("actPlayCave")->trigger();
    auto* play = w.window->findChild<PlayWindow*>("frmPlay");
    if (play != nullptr) {
        play->findChild<QTimer*>("tmrPlay")->stop();
    }
    return play;
}

template <typename T>
T* Child(const PlayWindow* play, const char* name) {
    return play->findChild<T*>(QString::fromUtf8(name));
}

void Key(PlayWindow* play, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Child<QWidget>(play, "imgPlay"), key, modifiers);
}

// Ticks one at a time until the game ends; the ticks it took.
int PlayToTheEnd(PlayWindow* play) {
    int ticks = 0;
    while (play->Session().Engine().Playing() && ticks < 2000) {
        play->Advance(kTick);
        ++ticks;
    }
    return ticks;
}

}  // namespace

class PlayWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SharedMessages().Clear(); }

    // Real time in, the game's ticks out: 7 a second however the time is
    // split, none before the first key or while paused, and a stall does
    // not race the game.
    void theClockGivesTheGamesSpeed() {
        PlayClock clock;
        QCOMPARE(clock.Advance(1000), 0);
        QCOMPARE(clock.State(), PlayClock::Mode::Waiting);
        clock.Start();
        QCOMPARE(clock.Advance(142), 0);
        QCOMPARE(clock.Advance(1), 1);
        int ticks = 1;
        for (int step = 0; step < 857; ++step) {
            ticks += clock.Advance(1);
        }
        QCOMPARE(ticks, game::kTicksPerSecond);

        clock.TogglePause();
        QCOMPARE(clock.Advance(200), 0);
        clock.TogglePause();
        QCOMPARE(clock.Advance(143), 1);
        // 1,143 ms so far; a stall of 5 s counts as 250 ms: 1,393 ms, 9 ticks.
        QCOMPARE(clock.Advance(5000), 1);

        clock.Pause();
        clock.Start();
        QCOMPARE(clock.State(), PlayClock::Mode::Paused);
        clock.Reset();
        QCOMPARE(clock.State(), PlayClock::Mode::Waiting);

        // The blocks' animation runs on whatever the game does.
        PlayClock shown;
        QCOMPARE(shown.AnimationFrame(100), 0);
        shown.Advance(250);
        QCOMPARE(shown.AnimationFrame(100), 2);
        shown.Advance(200);
        QCOMPARE(shown.AnimationFrame(100), 0);
    }

    void keysBecomeOneMoveATick() {
        PlayKeys keys;
        const Move none;
        // A tap between two ticks moves once.
        QVERIFY(keys.Press(Qt::Key_Left, Qt::NoModifier));
        QVERIFY(keys.Release(Qt::Key_Left, Qt::NoModifier));
        QCOMPARE(keys.Take(), (Move{Direction::Left, false}));
        QCOMPARE(keys.Take(), none);
        // A held key moves every tick; the last one pressed wins, and
        // letting it go gives the other back.
        keys.Press(Qt::Key_Up, Qt::NoModifier);
        keys.Press(Qt::Key_Right, Qt::NoModifier);
        QCOMPARE(keys.Take(), (Move{Direction::Right, false}));
        QCOMPARE(keys.Take(), (Move{Direction::Right, false}));
        keys.Release(Qt::Key_Right, Qt::NoModifier);
        QCOMPARE(keys.Take(), (Move{Direction::Up, false}));
        // A tap while another arrow is held moves once its way.
        keys.Press(Qt::Key_Left, Qt::NoModifier);
        keys.Release(Qt::Key_Left, Qt::NoModifier);
        QCOMPARE(keys.Take(), (Move{Direction::Left, false}));
        QCOMPARE(keys.Take(), (Move{Direction::Up, false}));
        // X11's repeats of a held key let nothing go.
        keys.Release(Qt::Key_Up, Qt::NoModifier, true);
        keys.Press(Qt::Key_Up, Qt::NoModifier, true);
        QCOMPARE(keys.Take(), (Move{Direction::Up, false}));
        // Ctrl snaps, held before the arrow or with it.
        keys.Press(Qt::Key_Control, Qt::NoModifier);
        QCOMPARE(keys.Take(), (Move{Direction::Up, true}));
        keys.Release(Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(keys.Take(), (Move{Direction::Up, false}));
        keys.Release(Qt::Key_Up, Qt::NoModifier);
        keys.Press(Qt::Key_Down, Qt::ControlModifier);
        keys.Release(Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(keys.Take(), (Move{Direction::Down, true}));
        // Other keys are not the game's; Clear lets everything go.
        QVERIFY(!keys.Press(Qt::Key_A, Qt::NoModifier));
        keys.Press(Qt::Key_Down, Qt::NoModifier);
        keys.Clear();
        QCOMPARE(keys.Take(), none);
    }

    void theViewFollowsThePlayer_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("visible");
        QTest::addColumn<int>("expected");
        QTest::newRow("well inside: no scroll") << 5 << 15 << 20 << 5;
        QTest::newRow("four cells from the right edge") << 5 << 20 << 20 << 5;
        QTest::newRow("closer: scrolls right") << 5 << 21 << 20 << 6;
        QTest::newRow("closer to the left edge") << 5 << 8 << 20 << 4;
        QTest::newRow("never past the cave's right edge") << 15 << 39 << 20 << 20;
        QTest::newRow("never before its left edge") << 3 << 1 << 20 << 0;
        QTest::newRow("a jump far away") << 0 << 30 << 20 << 15;
        QTest::newRow("the whole cave in view") << 7 << 30 << 40 << 0;
        QTest::newRow("a view of one cell") << 0 << 12 << 1 << 12;
        QTest::newRow("no view yet") << 0 << 12 << 0 << 12;
    }
    void theViewFollowsThePlayer() {
        QFETCH(int, first);
        QFETCH(int, player);
        QFETCH(int, visible);
        QFETCH(int, expected);
        QCOMPARE(PlayWindow::FollowPlayer(first, player, visible, LevelCells::kColumns), expected);
    }

    // F5 plays the current level as it stands, unsaved edits included; a
    // second F5 brings the same window forward.
    void f5PlaysTheCurrentLevelWithItsUnsavedEdits() {
        OpenDemoWindow w;
        QCOMPARE(w.Action("actPlayCave")->shortcut(), QKeySequence(Qt::Key_F5));
        w.Window().SwitchToLevel(2);
        PaintCave(w, {"33333", "3E283", "33333"});
        PlayWindow* play = OpenPlay(w);
        QVERIFY(play != nullptr);
        QVERIFY(play->isVisible());
        QCOMPARE(play->windowTitle(), QStringLiteral("Play Cave - ") +
                                          QString::fromStdString(w.Rom().Level().LevelName));
        QVERIFY(play->Session().Cave().Grid == w.Grid());
        QVERIFY(ReadBytes(w.rom) == w.original);
        QCOMPARE(play->Session().Engine().PlayerColumn(), 1);
        QCOMPARE(play->Session().Engine().PlayerRow(), 1);
        QCOMPARE(
            Child<QLabel>(play, "lblStatus")->text(),
            QString("Diamonds: 0 of 0    Time: 100    Score: 0    Press an arrow key to start"));

        w.Action("actPlayCave")->trigger();
        QCOMPARE(w.window->findChildren<PlayWindow*>().size(), 1);
    }

    // Arrows move, Ctrl+arrow snaps, Space pauses; the view shows the
    // player's block where he is.
    void keysMoveThePlayerAndSpacePauses() {
        OpenDemoWindow w;
        PaintCave(w, {"3333333", "3E22803", "3333333"});
        PlayWindow* play = OpenPlay(w);
        const game::CaveEngine& engine = play->Session().Engine();
        play->Advance(5000);
        QCOMPARE(engine.Ticks(), 0);  // waits for the first key

        Key(play, Qt::Key_Right);
        QCOMPARE(play->Clock().State(), PlayClock::Mode::Running);
        play->Advance(kTick);
        QCOMPARE(engine.PlayerColumn(), 2);
        QCOMPARE(int(engine.Code(1, 1)), int(cells::kSpace));
        // The picture: the player's block at his cell, from the strip of
        // the frame shown.
        const QImage picture = Child<ImageView>(play, "imgPlay")->Picture();
        const Bitmap32& strip =
            w.Pictures().BlockStrips()[std::size_t(play->Clock().AnimationFrame(100))];
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                QCOMPARE(picture.pixel(2 * 16 + x, 16 + y) & 0xFFFFFF,
                         strip.Pixel(16 * cells::kPlayer + x, y) & 0xFFFFFF);
            }
        }

        Key(play, Qt::Key_Space);
        QCOMPARE(play->Clock().State(), PlayClock::Mode::Paused);
        QVERIFY(Child<QLabel>(play, "lblStatus")->text().endsWith("Paused"));
        Key(play, Qt::Key_Right);
        play->Advance(1000);
        QCOMPARE(engine.PlayerColumn(), 2);
        Key(play, Qt::Key_Space);
        play->Advance(kTick);  // the tap made while paused
        QCOMPARE(engine.PlayerColumn(), 3);

        // A snap takes the diamond and the player stays.
        Key(play, Qt::Key_Right, Qt::ControlModifier);
        play->Advance(kTick);
        QCOMPARE(engine.PlayerColumn(), 3);
        QCOMPARE(int(engine.Code(1, 4)), int(cells::kSpace));
        QCOMPARE(engine.DiamondsCollected(), 1);
        play->Advance(kTick);  // no key: no move
        QCOMPARE(engine.PlayerColumn(), 3);
        QCOMPARE(play->MovesText(), QString("r2 R ."));
        // Away from the window, the game waits for the player.
        play->hide();
        QCOMPARE(play->Clock().State(), PlayClock::Mode::Paused);
        QVERIFY(
            Child<QLabel>(play, "lblStatus")->text().startsWith("Diamonds: 1 of 0    Time: 100"));
    }

    // Editing goes on beside a game without touching it; R starts the next
    // one from the edits.
    void restartPicksUpTheEdits() {
        OpenDemoWindow w;
        PaintCave(w, {"33333", "3E003", "33333"});
        PlayWindow* play = OpenPlay(w);
        Key(play, Qt::Key_Right);
        play->Advance(kTick);
        w.SetCell(1, 3, cells::kBoulder);
        w.Rom().SetStart(w.CurrentLevel(), {3, w.Start().Y});
        w.SetCell(1, 1, cells::kDiamond);
        play->Advance(kTick);
        QCOMPARE(int(play->Session().Engine().Code(1, 3)), int(cells::kSpace));
        QCOMPARE(play->Session().Engine().Ticks(), 2);

        Key(play, Qt::Key_R);
        const game::CaveEngine& engine = play->Session().Engine();
        QCOMPARE(engine.Ticks(), 0);
        QCOMPARE(play->Clock().State(), PlayClock::Mode::Waiting);
        QCOMPARE(int(engine.Code(1, 1)), int(cells::kDiamond));
        QCOMPARE(engine.PlayerColumn(), 3);
        QVERIFY(play->Session().Cave().Grid == w.Grid());
    }

    // Each end shows its outcome and the moves that led to it; Replay plays
    // them again to the same end.
    void theEndShowsTheOutcomeAndReplayEndsTheSame_data() {
        QTest::addColumn<QStringList>("cave");
        QTest::addColumn<int>("crystals");
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("solved") << QStringList{"333333", "3E8043", "333333"} << 1 << 20 << "r3"
                                << "Solved!";
        QTest::newRow("died") << QStringList{"333", "373", "303", "3E3", "333"} << 1 << 20 << "."
                              << "The player died.";
        QTest::newRow("time up") << QStringList{"3333", "3E03", "3333"} << 1 << 1 << "r l"
                                 << "Time is up.";
    }
    void theEndShowsTheOutcomeAndReplayEndsTheSame() {
        QFETCH(QStringList, cave);
        QFETCH(int, crystals);
        QFETCH(int, time);
        QFETCH(QString, moves);
        QFETCH(QString, outcome);
        OpenDemoWindow w;
        std::vector<std::string> rows;
        for (const QString& row : cave) {
            rows.push_back(row.toStdString());
        }
        PaintCave(w, rows, crystals, time);
        PlayWindow* play = OpenPlay(w);
        auto* replay = Child<QPushButton>(play, "cmdReplay");
        QVERIFY(!replay->isEnabled());
        Child<QLineEdit>(play, "txtMoves")->setText(moves);
        Child<QPushButton>(play, "cmdPlayMoves")->click();
        QCOMPARE(play->Clock().State(), PlayClock::Mode::Running);
        const int ticks = PlayToTheEnd(play);
        QCOMPARE(Child<QLabel>(play, "lblOutcome")->text(), outcome);
        QVERIFY(replay->isEnabled());
        const QString played = play->MovesText();
        QCOMPARE(Child<QLineEdit>(play, "txtMoves")->text(), played);
        const game::CaveEngine& first = play->Session().Engine();
        const auto state = first.State();
        const LevelCells end = first.Codes();
        const int score = first.Score();

        replay->click();
        QVERIFY(Child<QLabel>(play, "lblOutcome")->text().isEmpty());
        QVERIFY(Child<QLabel>(play, "lblStatus")->text().contains("Replaying"));
        QCOMPARE(PlayToTheEnd(play), ticks);
        const game::CaveEngine& again = play->Session().Engine();
        QCOMPARE(again.State(), state);
        QVERIFY(again.Codes() == end);
        QCOMPARE(again.Score(), score);
        QCOMPARE(play->MovesText(), played);
        QCOMPARE(Child<QLabel>(play, "lblOutcome")->text(), outcome);
    }

    // The moves the window shows are those korvex-cli play replays: the
    // level stored in the image, played by a fresh engine from the text,
    // ends as the window's game did.
    void theMovesTextReplaysFromTheImage() {
        OpenDemoWindow w;
        PaintCave(w, {"3333333", "3E20803", "3702043", "3333333"}, 1, 30);
        PlayWindow* play = OpenPlay(w);
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) {
            Key(play, key);
            play->Advance(kTick);
            play->Advance(kTick);  // a tick without a key between the taps
        }
        Key(play, Qt::Key_Right);
        PlayToTheEnd(play);
        const game::CaveEngine& played = play->Session().Engine();
        QCOMPARE(played.State(), game::GameState::Solved);

        const LevelTypeStr& level = w.Rom().Level();
        LevelCells stored;
        stored.Unpack(w.data.RomImage, level.LevelOffset);
        const game::CaveSetup cave = game::MakeCaveSetup(
            w.data, w.CurrentLevel(), stored, w.data.RomImage.Read(level.LevelStartXOffset),
            w.data.RomImage.Read(level.LevelStartYOffset));
        game::CaveEngine again(cave);
        for (const Move& move : game::ParseMoveList(play->MovesText().toStdString())) {
            again.Tick(move);
        }
        QCOMPARE(again.State(), played.State());
        QCOMPARE(again.Ticks(), played.Ticks());
        QCOMPARE(again.Score(), played.Score());
        QVERIFY(again.Codes() == played.Codes());
    }

    // Load Moves takes a file of moves, or a recorded game of a caveset,
    // chosen from a list when there are several, and plays it.
    void loadMovesPlaysAFilesMovesOrACavesetsRecordedGame() {
        OpenDemoWindow w;
        PaintCave(w, {"333333", "3E2003", "333333"});
        PlayWindow* play = OpenPlay(w);
        auto* moves = Child<QLineEdit>(play, "txtMoves");
        play->LoadMoves(w.folder.Write("moves.txt", "r ; dig\r\nr2\n"));
        QCOMPARE(moves->text(), QString("r3"));
        QVERIFY(play->Session().Replaying());
        QCOMPARE(play->Clock().State(), PlayClock::Mode::Running);

        const std::string caveset =
            "[BDCFF]\r\n[game]\r\nName=Set\r\n"
            "[cave]\r\nName=First\r\nSize=5 3\r\n[map]\r\nWWWWW\r\nWPd.W\r\nWWWWW\r\n"
            "[/map]\r\n[demo]\r\nr2 ; first\r\nl\r\n[/demo]\r\n[/cave]\r\n"
            "[cave]\r\nName=Second\r\nSize=5 3\r\n[map]\r\nWWWWW\r\nWPd.W\r\nWWWWW\r\n"
            "[/map]\r\n[replay]\r\nLevel=2\r\nMovements=.2 r\r\n[/replay]\r\n[/cave]\r\n";
        InTheDialog([](QDialog& dialog) {
            auto& input = static_cast<QInputDialog&>(dialog);
            QCOMPARE(input.comboBoxItems(),
                     QStringList(
                         {"Cave 1: First (demo)", "Cave 2: Second, difficulty level 2 (replay)"}));
            input.setTextValue("Cave 2: Second, difficulty level 2 (replay)");
            input.accept();
        });
        play->LoadMoves(w.folder.Write("set.bd", caveset));
        QCOMPARE(moves->text(), QString(".2 r"));
        QCOMPARE(play->Clock().State(), PlayClock::Mode::Running);

        // One recorded game is played without a question.
        const std::size_t second = caveset.find("[cave]\r\nName=Second");
        play->LoadMoves(w.folder.Write("one.bd", caveset.substr(0, second)));
        QCOMPARE(moves->text(), QString("r2 l"));
        QVERIFY(SharedMessages().Texts().isEmpty());

        // What is not a recorded game is said, and the game goes on.
        const auto none = w.folder.Write("none.bd", "[BDCFF]\r\n[cave]\r\nName=A\r\n[/cave]\r\n");
        const auto bad = w.folder.Write("bad.txt", "r2 x\n");
        for (const auto& file : {none, bad}) {
            KorvexApplication::RunGuarded([&] { play->LoadMoves(file); });
        }
        QCOMPARE(SharedMessages().Texts(),
                 QStringList({QString::fromStdString(none.string()) +
                                  " holds no recorded game ([demo] or [replay]).",
                              QString::fromStdString(bad.string()) +
                                  ": \"x\" is not a move: moves are u, d, l and r (upper case to "
                                  "snap) or . for none, each with an optional count."}));
        QCOMPARE(moves->text(), QString("r2 l"));
    }

    // What cannot be played is said in the error box; the window stays as
    // it was, or is not opened.
    void mistakesAreReported() {
        OpenDemoWindow w;
        PaintCave(w, {"333", "3E3", "333"});
        PlayWindow* play = OpenPlay(w);
        Key(play, Qt::Key_Right);
        play->Advance(kTick);
        Child<QLineEdit>(play, "txtMoves")->setText("r2 x3");
        Child<QPushButton>(play, "cmdPlayMoves")->click();
        QCOMPARE(SharedMessages().Texts(),
                 QStringList{"\"x3\" is not a move: moves are u, d, l and r (upper case to snap) "
                             "or . for none, each with an optional count."});
        QCOMPARE(play->Session().Engine().Ticks(), 1);

        // Escape closes the window, which goes.
        QPointer<PlayWindow> closing = play;
        Key(play, Qt::Key_Escape);
        QVERIFY(!closing->isVisible());
        QTRY_VERIFY(closing.isNull());

        SharedMessages().Clear();
        w.Rom().SetStart(w.CurrentLevel(), {0, w.Start().Y});
        QVERIFY(OpenPlay(w) == nullptr);
        QCOMPARE(SharedMessages().Texts(),
                 QStringList{"The start cell (column 0, row 1) lies outside the cave."});
    }
};

KORVEX_GUI_TEST(PlayWindowTest);

}  // namespace korvex::testing

#include "PlayWindowTest.moc"

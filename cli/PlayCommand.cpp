// SPDX-License-Identifier: GPL-3.0-or-later
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "cli/Commands.h"
#include "cli/JsonValue.h"
#include "cli/RomSession.h"
#include "cli/UsageError.h"
#include "exchange/BdcffReader.h"
#include "game/CaveEngine.h"
#include "game/CaveSetup.h"
#include "game/MoveList.h"
#include "model/FileAccess.h"
#include "model/KorvexError.h"
#include "model/LevelCells.h"

namespace korvex::cli {

namespace {

const char* OutcomeName(const game::GameState state) {
    switch (state) {
        case game::GameState::Solved:
            return "solved";
        case game::GameState::Died:
            return "died";
        case game::GameState::TimeUp:
            return "time-up";
        case game::GameState::Playing:
            break;
    }
    return "unfinished";
}

// The moves of recorded game `number` (from 1) of a caveset, its caves' in
// file order; a warning on Err when another program recorded it.
std::string RecordedMoves(const CommandContext& context, const std::string& file, int number) {
    const BdcffCaveset caveset = ReadBdcffFile(file);
    std::vector<const BdcffRecording*> recordings;
    for (const BdcffCave& cave : caveset.Caves) {
        for (const BdcffRecording& recording : cave.Recordings) {
            recordings.push_back(&recording);
        }
    }
    if (recordings.empty()) {
        throw KorvexError(file + " holds no recorded game ([demo] or [replay]).");
    }
    if (number > static_cast<int>(recordings.size())) {
        throw KorvexError(file + " holds " + std::to_string(recordings.size()) +
                          (recordings.size() == 1 ? " recorded game" : " recorded games") +
                          "; there is no recorded game " + std::to_string(number) + ".");
    }
    const BdcffRecording& recording = *recordings[std::size_t(number - 1)];
    if (const std::optional<std::string> warning = BdcffRecordingWarning(recording)) {
        context.Err << file << ", line " << recording.Line << ": " << *warning << '\n';
    }
    return recording.Moves;
}

game::MoveList MovesToPlay(const CommandContext& context) {
    const std::optional<std::string> text = context.Line.Value("--moves");
    const std::optional<std::string> file = context.Line.Value("--moves-file");
    const std::optional<int> recording =
        context.Line.IntegerInRange("--recording", 1, 1000000, "recorded game");
    if (text && file) {
        throw UsageError("Give only one of --moves and --moves-file");
    }
    const bool caveset = file && IsBdcffFileName(*file);
    if (recording && !caveset) {
        throw UsageError("--recording needs a caveset (.bd) as --moves-file");
    }
    if (caveset) {
        const std::string moves = RecordedMoves(context, *file, recording.value_or(1));
        try {
            return game::ParseMoveList(moves);
        } catch (const KorvexError& error) {
            throw KorvexError("In " + *file + ": " + error.what());
        }
    }
    if (text) {
        try {
            return game::ParseMoveList(*text);
        } catch (const KorvexError& error) {
            throw UsageError(std::string("Bad --moves: ") + error.what());
        }
    }
    if (file) {
        const std::vector<std::uint8_t> bytes = ReadWholeFile(*file, game::kMoveListFileLimit);
        try {
            return game::ParseMoveList(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        } catch (const KorvexError& error) {
            throw KorvexError("In " + *file + ": " + error.what());
        }
    }
    return {};
}

}  // namespace

void RunPlay(const CommandContext& context) {
    const int level = context.Level();
    const int seed =
        context.Line.IntegerInRange("--seed", 0, std::numeric_limits<int>::max(), "seed")
            .value_or(0);
    const game::MoveList moves = MovesToPlay(context);
    RomSession session = context.OpenRom(context.Argument(0), false);
    const BoulderDashData& data = session.Data();
    const RomModel::StartCell start = data.RomImage.Start(level);
    const game::CaveSetup cave =
        game::MakeCaveSetup(data, level, data.RomImage.Cells(level), start.X, start.Y);
    game::EngineSettings settings;
    settings.Seed = static_cast<std::uint64_t>(seed);
    game::CaveEngine engine(cave, settings);
    for (const game::Move& move : moves) {
        if (!engine.Playing()) {
            break;
        }
        engine.Tick(move);
    }

    const char* outcome = OutcomeName(engine.State());
    if (context.Line.Has("--json")) {
        JsonValue rows = JsonValue::MakeArray();
        for (int row = 0; row < LevelCells::kRows; ++row) {
            std::string text;
            for (int column = 0; column < LevelCells::kColumns; ++column) {
                text += "0123456789ABCDEF"[engine.Code(row, column) & 0x0F];
            }
            rows.Push(text);
        }
        JsonValue json = JsonValue::MakeObject();
        json.Add("level", level)
            .Add("seed", seed)
            .Add("outcome", outcome)
            .Add("diamonds", engine.DiamondsCollected())
            .Add("diamondsNeeded", engine.DiamondsNeeded())
            .Add("ticks", engine.Ticks())
            .Add("timeLeft", engine.TimeLeft())
            .Add("score", engine.Score())
            .Add("moves", game::FormatMoveList(engine.Moves()))
            .Add("grid", std::move(rows));
        context.Out << json.Text() << '\n';
    } else {
        context.Out << "Outcome: " << outcome << '\n'
                    << "Diamonds: " << engine.DiamondsCollected() << " of "
                    << engine.DiamondsNeeded() << " needed\n"
                    << "Ticks: " << engine.Ticks() << '\n'
                    << "Time left: " << engine.TimeLeft() << '\n'
                    << "Score: " << engine.Score() << '\n';
    }
    if (engine.State() != game::GameState::Solved) {
        throw CaveNotSolved{};
    }
}

}  // namespace korvex::cli

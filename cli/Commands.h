// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "model/ProgramFiles.h"

namespace korvex::cli {

class RomSession;

// What a command runs with: its parsed arguments, the program's files (Data/,
// Palettes/, options.ini) and the stream for its report.
struct CommandContext {
    const CommandLine& Line;
    const ProgramFiles& Files;
    std::ostream& Out;
    std::ostream& Err;

    // The game data as --data and --palette (or else the settings) choose.
    RomSession Session() const;
    // A session with `rom` open. The entries of the description that do not
    // fit the image are listed on Err, as info lists them: the command goes
    // on, and what they point at reads as 0.
    RomSession OpenRom(const std::filesystem::path& rom, bool drawsPictures) const;
    // The positional argument `index`, which the command table guarantees.
    const std::string& Argument(std::size_t index) const { return Line.Positionals()[index]; }
    std::filesystem::path Output() const { return Line.Required("-o"); }
    // "-o -": the command's one file goes to standard output.
    bool OutputIsStandardOutput() const;
    // Writes the command's one output file (-o) the safe way, or to Out for
    // "-o -" (whose failure RunCli reports at the end).
    void WriteOutput(std::span<const std::uint8_t> bytes) const;
    void WriteOutput(std::string_view text) const {
        WriteOutput(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    // Where a command's own remarks go: Out, unless Out carries the file.
    std::ostream& Remarks() const { return OutputIsStandardOutput() ? Err : Out; }
    // --level as 0..23; throws UsageError when missing or out of range.
    int Level() const;
};

struct Command {
    std::string_view Name;
    std::string_view Summary;  // one line in the general help
    std::string_view Help;     // the command's own --help
    std::vector<KnownOption> Options;
    std::size_t MinArguments = 0;
    std::size_t MaxArguments = 0;
    void (*Run)(const CommandContext&) = nullptr;
    // Its exit status 1 is an answer ("findings", "not solved"), as grep's
    // and diff's are, so that trouble exits 2.
    bool AnswersWithExitStatus = false;
};

// "Entries of the description that do not fit the image:" and one line each.
void PrintMisfits(std::ostream& out, const std::vector<std::string>& misfits);

std::span<const Command> AllCommands();
// The arguments after the command's name as the command gets them. Throws
// UsageError as CommandLine::Parse does, and for too few or too many
// positional arguments.
CommandLine ParseCommandLine(const Command& command, std::span<const std::string> args);
// The command's --help: its own text, then the options every command that
// reads game data shares.
std::string HelpText(const Command& command);
const Command* FindCommand(std::string_view name);

void RunInfo(const CommandContext& context);
void RunDescribe(const CommandContext& context);
void RunDumpDescription(const CommandContext& context);
void RunExport(const CommandContext& context);
void RunImport(const CommandContext& context);
void RunRender(const CommandContext& context);
void RunIps(const CommandContext& context);
void RunApplyIps(const CommandContext& context);
void RunMakeDemo(const CommandContext& context);
void RunBdcffList(const CommandContext& context);
void RunBdcffImport(const CommandContext& context);
void RunBdcffExport(const CommandContext& context);
// Exits 1 (through CheckFindings) when a cave has findings, 2 on trouble.
void RunCheck(const CommandContext& context);
// Exits 1 (through CaveNotSolved) unless the moves solve the cave, 2 on
// trouble.
void RunPlay(const CommandContext& context);

// Thrown by check when it found something: the report is out, the exit
// status says so.
struct CheckFindings {};
// Thrown by play when the moves did not solve the cave: the report is out,
// the exit status says so.
struct CaveNotSolved {};

}  // namespace korvex::cli

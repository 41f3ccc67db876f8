// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Cli.h"

#include <exception>
#include <ostream>

#include "cli/Commands.h"
#include "cli/UsageError.h"
#include "model/TextEncoding.h"
#include "model/Version.h"

namespace korvex::cli {

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsage = 2;
// For the commands whose 1 is an answer: anything that kept them from
// answering.
constexpr int kTrouble = 2;

// A message as the terminal gets it: its text may quote a file.
std::string Message(std::string_view text) {
    return PrintableText(text, kShownMessageLength, true);
}

void PrintGeneralHelp(std::ostream& out) {
    out << "Usage: korvex-cli COMMAND [options]\n"
           "  or:  korvex-cli --help | --version\n"
           "\n"
           "Reads and changes NES Boulder Dash ROM images with the editor's game data\n"
           "descriptions, palettes and settings.\n"
           "\n"
           "Commands:\n";
    for (const Command& command : AllCommands()) {
        out << "  " << command.Name << std::string(18 - command.Name.size(), ' ') << command.Summary
            << '\n';
    }
    out << "\n"
           "Run 'korvex-cli COMMAND --help' for a command's options.\n"
           "\n"
           "The description and NES palette are those the editor's options.ini selects\n"
           "from Data/list.dat and Palettes/pal.dat (the first entries when there is\n"
           "no options.ini); --data FILE and --palette FILE name others. Like the\n"
           "editor, it finds options.ini beside this program while that folder may be\n"
           "written, otherwise in ~/.config/korvex/, whose Data/ and Palettes/ come\n"
           "before the installed ones.\n"
           "\n"
           "Exit status: 0 done; 1 failed, with the reason on stderr; 2 the command\n"
           "line was wrong. check and play answer with it: 0 nothing found or\n"
           "solved, 1 findings or not solved, 2 trouble (a file that cannot be read\n"
           "or written, a wrong command line).\n"
           "\n"
           "Text from a file (names, lines quoted in messages) is shown with its\n"
           "control characters as \\xNN and cut when long; --json gives it exactly.\n";
}

bool AsksForHelp(std::span<const std::string> args) {
    for (const std::string& arg : args) {
        if (arg == "--") {
            return false;
        }
        if (arg == "--help" || arg == "-h") {
            return true;
        }
    }
    return false;
}

int RunCommand(const Command& command, std::span<const std::string> args, const ProgramFiles& files,
               std::ostream& out, std::ostream& err) {
    const CommandLine line = ParseCommandLine(command, args);
    command.Run(CommandContext{line, files, out, err});
    return kSuccess;
}

int RunAnyCommand(std::span<const std::string> args, const ProgramFiles& files, std::ostream& out,
                  std::ostream& err) {
    if (args.empty()) {
        err << "No command given\nRun 'korvex-cli --help' for usage.\n";
        return kUsage;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintGeneralHelp(out);
        return kSuccess;
    }
    if (args[0] == "--version") {
        // Plain C++ only: no Qt to name, unlike the editor.
        out << "korvex-cli " << kProgramVersion << '\n'
            << kCopyrightLine << '\n'
            << kLicenceNotice << "\nkorvex-cli uses no Qt.\n";
        return kSuccess;
    }
    const Command* command = FindCommand(args[0]);
    if (command == nullptr) {
        err << "Unknown command " << Message(args[0]) << "\nRun 'korvex-cli --help' for usage.\n";
        return kUsage;
    }
    const std::span<const std::string> rest = args.subspan(1);
    if (AsksForHelp(rest)) {
        out << HelpText(*command);
        return kSuccess;
    }
    try {
        return RunCommand(*command, rest, files, out, err);
    } catch (const CheckFindings&) {
        return kFailure;
    } catch (const CaveNotSolved&) {
        return kFailure;
    } catch (const UsageError& error) {
        err << Message(error.what()) << "\nRun 'korvex-cli " << command->Name
            << " --help' for usage.\n";
        return kUsage;
    } catch (const std::exception& error) {
        // KorvexError and the rest alike: the text is the message.
        err << Message(error.what()) << '\n';
        return command->AnswersWithExitStatus ? kTrouble : kFailure;
    }
}

}  // namespace

CommandLine ParseCommandLine(const Command& command, std::span<const std::string> args) {
    CommandLine line = CommandLine::Parse(args, command.Options);
    const std::size_t count = line.Positionals().size();
    if (count < command.MinArguments) {
        throw UsageError("Too few arguments for " + std::string(command.Name));
    }
    if (count > command.MaxArguments) {
        throw UsageError("Unexpected argument " + line.Positionals()[command.MaxArguments]);
    }
    return line;
}

int RunCli(std::span<const std::string> args, const ProgramFiles& files, std::ostream& out,
           std::ostream& err) {
    const int status = RunAnyCommand(args, files, out, err);
    // A report that did not reach its reader (a full disk, a closed stream)
    // is a failure, whatever the command did; an answer that did not reach
    // it is no answer.
    out.flush();
    if (!out) {
        err << "Cannot write to standard output\n";
        const Command* command = args.empty() ? nullptr : FindCommand(args[0]);
        if (command != nullptr && command->AnswersWithExitStatus) {
            return kTrouble;
        }
        return status == kSuccess ? kFailure : status;
    }
    return status;
}

}  // namespace korvex::cli

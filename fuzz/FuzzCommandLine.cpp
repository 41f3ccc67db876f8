// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli's command lines of any words (NUL bytes part them): each
// command's line parsed as it runs, and the values its commands read. What
// was parsed, written out again as plain options and "--", parses the same.
// A line that names no command runs whole (help, version, the usage errors);
// no command itself runs, for commands read and write files.
#include <sstream>

#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/UsageError.h"
#include "fuzz/FuzzInput.h"

namespace {

using korvex::cli::Command;
using korvex::cli::CommandLine;

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The same line in its plainest words: options with '=', then the rest.
std::vector<std::string> Plain(const Command& command, const CommandLine& line) {
    std::vector<std::string> words;
    for (const korvex::cli::KnownOption& option : command.Options) {
        if (const std::optional<std::string> value = line.Value(option.Name)) {
            words.push_back(std::string(option.Name) + (option.TakesValue ? "=" + *value : ""));
        }
    }
    words.emplace_back("--");
    words.insert(words.end(), line.Positionals().begin(), line.Positionals().end());
    return words;
}

void ReadValues(const Command& command, const CommandLine& line) {
    for (const korvex::cli::KnownOption& option : command.Options) {
        if (line.Has(option.Name) != line.Value(option.Name).has_value()) {
            __builtin_trap();
        }
        if (!option.TakesValue) {
            continue;
        }
        try {
            const std::optional<int> number = line.IntegerInRange(option.Name, -5, 23, "number");
            if (number && (*number < -5 || *number > 23)) {
                __builtin_trap();
            }
        } catch (const korvex::cli::UsageError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = Words(korvex::fuzz::FuzzInput::Text({data, size}));
    const Command* command = args.empty() ? nullptr : korvex::cli::FindCommand(args[0]);
    if (command == nullptr) {
        const korvex::ProgramFiles files("/nonexistent/korvex-fuzz");
        std::ostringstream out;
        std::ostringstream err;
        const int status = korvex::cli::RunCli(args, files, out, err);
        if (status != 0 && status != 2) {
            __builtin_trap();
        }
        return 0;
    }
    (void)korvex::cli::HelpText(*command);
    std::optional<CommandLine> line;
    try {
        line = korvex::cli::ParseCommandLine(*command, std::span(args).subspan(1));
    } catch (const korvex::cli::UsageError&) {
        return 0;
    }
    ReadValues(*command, *line);
    // Any UsageError here escapes, and is a finding.
    const std::vector<std::string> plain = Plain(*command, *line);
    if (Plain(*command, korvex::cli::ParseCommandLine(*command, plain)) != plain) {
        __builtin_trap();
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>

#include "model/ProgramFiles.h"

namespace korvex::cli {

// Runs one command line (the arguments after the program's name) with the
// program's files `files`; reports go to `out`, errors to `err`. Returns the
// exit status: 0 done, 1 failed (KorvexError or any other error, its text on
// `err`), 2 the command line was wrong. A command that answers with its exit
// status (check, play) exits 0 or 1 with its answer and 2 on any trouble.
// `out` is flushed at the end; when it failed, "Cannot write to standard
// output" goes to `err` and a command that had succeeded exits 1 (2 for one
// that answers). Messages on `err` show their text as PrintableText does.
int RunCli(std::span<const std::string> args, const ProgramFiles& files, std::ostream& out,
           std::ostream& err);

}  // namespace korvex::cli

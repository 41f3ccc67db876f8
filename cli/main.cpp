// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli: the editor's core on the command line. See RunCli.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/Cli.h"
#include "desktop/HeapReserve.h"
#include "desktop/InstalledProgram.h"
#include "desktop/ProgramCode.h"
#include "model/FileAccess.h"

namespace {

// The folder of the running executable, where Data/ and Palettes/ lie as
// they do beside the editor (the links on the PATH lead here).
std::filesystem::path ProgramFolder(const char* argv0) {
    if (std::optional<std::filesystem::path> folder = korvex::RunningProgramFolder()) {
        return *folder;
    }
    std::error_code error;
    return std::filesystem::weakly_canonical(argv0 == nullptr ? "." : argv0, error).parent_path();
}

// A standard stream the caller closed (">&-") gets /dev/null opened for
// reading only: a file the program opens later cannot take its number and
// receive its output, and a write to it still fails, as it would have.
void GuardStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int opened = ::open("/dev/null", O_RDONLY | O_NOCTTY);
            if (opened >= 0 && opened != fd) {
                ::close(opened);
            }
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // A command that reads an image takes about 128 KiB of heap, page by
    // page; made present in one call, and never handed back and taken again
    // while the command runs, those pages cost about a third as much.
    korvex::ReserveHeap(128 * 1024);
    // And its own code, which a command runs from end to end: in one call,
    // 0.02-0.03 x of a minimal program's start less than a fault at a time.
    korvex::MakeProgramCodePresent();
    GuardStandardStreams();
    // A write beyond the file size limit must fail like any other write, be
    // reported and its temporary file removed, not kill the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // The settings the editor reads, wherever it keeps them.
    const korvex::ProgramFiles files =
        korvex::InstalledProgramFiles(ProgramFolder(argc > 0 ? argv[0] : nullptr));
    return korvex::cli::RunCli(args, files, std::cout, std::cerr);
}

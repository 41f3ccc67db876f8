// SPDX-License-Identifier: GPL-3.0-or-later
// Costs that only a fresh process shows, each paired with its yardstick run
// in the same benchmark (counter x_minimal, the ratio of the two sums):
// - BM_DialogFirstOpen/<dialog objectName>: the CPU time from the menu
//   command to the dialog's first painted frame, the first open in a process
//   whose main window is shown with the demo ROM open (a child run of this
//   program per measurement, see FirstOpenProbe.h), against a plain dialog
//   with one button opened the same way;
// - BM_StartupToFirstFrame: the CPU time of the whole editor process, from
//   exec to its main window's first painted frame (the editor's own main()
//   with FirstFrameExit.cpp linked in), against a Qt program that shows one
//   window, timed the same way.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench/BenchWindow.h"
#include "bench/ChildProcess.h"
#include "bench/FirstOpenProbe.h"

namespace {

using korvex::bench::ChildRun;
using korvex::bench::RunChild;

// KORVEX_FIRST_FRAME_PROGRAM and KORVEX_MINIMAL_WINDOW name other builds of
// the two programs to measure (an older build of the editor, say).
std::string ProgramOr(const char* variable, const char* otherwise) {
    const QByteArray value = qgetenv(variable);
    return value.isEmpty() ? std::string(otherwise) : value.toStdString();
}

// The benchmark's time is the figure `measure` gives for the measured side;
// `x_minimal` is the ratio of its sum to that of the yardstick.
template <typename Measure>
void MeasureAgainstMinimal(benchmark::State& state, const Measure& measure) {
    double measuredSum = 0;
    double minimalSum = 0;
    for (auto _ : state) {
        const std::optional<double> measured = measure(false);
        const std::optional<double> minimal = measure(true);
        if (!measured || !minimal) {
            state.SkipWithError(measured ? "the yardstick did not run" : "the probe did not run");
            return;
        }
        state.SetIterationTime(*measured);
        measuredSum += *measured;
        minimalSum += *minimal;
    }
    state.counters["x_minimal"] = measuredSum / minimalSum;
}

// The CPU seconds of a first open; `faults` gets its page faults added.
std::optional<double> FirstOpenSeconds(const std::string& dialog, double& faults) {
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::optional<ChildRun> run = RunChild({self, korvex::bench::kFirstOpenOption, dialog});
    if (!run || run->output.empty()) {
        return std::nullopt;
    }
    std::istringstream printed(run->output);
    double seconds = 0;
    long pageFaults = 0;
    printed >> seconds >> pageFaults;
    faults += static_cast<double>(pageFaults);
    return seconds;
}

// Counter `faults`: the page faults of one first open (a page fault costs
// about 15 us of CPU on the development machine), `faults_minimal` those of
// the yardstick's.
void BM_DialogFirstOpen(benchmark::State& state, const std::string& dialog) {
    double faults = 0;
    double minimalFaults = 0;
    MeasureAgainstMinimal(state, [&](bool minimal) {
        return minimal ? FirstOpenSeconds("minimal", minimalFaults)
                       : FirstOpenSeconds(dialog, faults);
    });
    const auto iterations =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["faults"] = faults / iterations;
    state.counters["faults_minimal"] = minimalFaults / iterations;
}

const bool kDialogsRegistered = [] {
    for (const char* dialog :
         {"frmLevelProperties", "frmStartingLivesEditor", "frmJumpTo", "frmScrollEditor",
          "frmPasswordEditor", "frmImportLevel", "frmExportLevel", "frmPaletteEditor",
          "frmRockFordsColours", "frmTitleLogo", "frmWorldMapEditor", "frmTSAEditor",
          "frmCaveChecks", "frmOptions", "frmKorvexSetup", "frmAbout"}) {
        benchmark::RegisterBenchmark((std::string("BM_DialogFirstOpen/") + dialog).c_str(),
                                     BM_DialogFirstOpen, std::string(dialog))
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

void BM_StartupToFirstFrame(benchmark::State& state) {
    // The editor finds Data/ and Palettes/ beside its executable, and keeps
    // options.ini there: a copy in a program folder of its own.
    const korvex::bench::Installation installation;
    const std::filesystem::path editor = installation.folder / "korvex";
    std::filesystem::copy_file(ProgramOr("KORVEX_FIRST_FRAME_PROGRAM", KORVEX_FIRST_FRAME_PROGRAM),
                               editor);
    const std::string minimalWindow = ProgramOr("KORVEX_MINIMAL_WINDOW", KORVEX_MINIMAL_WINDOW);
    MeasureAgainstMinimal(state, [&](bool minimal) -> std::optional<double> {
        const std::optional<ChildRun> run = RunChild({minimal ? minimalWindow : editor.string()});
        return run ? std::optional<double>(run->cpuSeconds) : std::nullopt;
    });
}
// Twenty runs of each side: with five, one repetition's ratio could differ
// from the next by 0.3 x on the (shared, virtual) development machine.
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

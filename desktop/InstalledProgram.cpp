#include "desktop/InstalledProgram.h"

#include <QFile>
#include <QStandardPaths>

namespace korvex {

ProgramFiles InstalledProgramFiles(const std::filesystem::path& programFolder) {
    // The generic folder and a fixed name, not the application's own folder:
    // korvex-cli has no application object to name it.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty()) {
        return ProgramFiles(programFolder);
    }
    return ProgramFiles::Locate(
        programFolder, std::filesystem::path(QFile::encodeName(config).toStdString()) / "korvex");
}

}  // namespace korvex

#pragma once

#include <QString>
#include <filesystem>

namespace korvex {

// File names between Qt's text and the file system, in the one encoding Qt
// uses for the names it hands to the system, so that a name the user typed
// or picked reaches the same file the core opens.
std::filesystem::path LocalPath(const QString& text);
QString PathText(const std::filesystem::path& path);

}  // namespace korvex

#pragma once

namespace korvex {

// The caption of the main window and of every message box.
inline constexpr char kApplicationTitle[] = "Korvex v0.8";

}  // namespace korvex

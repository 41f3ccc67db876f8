#pragma once

#include <string_view>

#include "model/Version.h"

namespace korvex {

// The caption of the main window and of every message box.
inline constexpr char kApplicationTitle[] = "Korvex v0.8";
inline constexpr std::string_view kTitlePrefix = "Korvex v";
static_assert(std::string_view(kApplicationTitle).starts_with(kTitlePrefix) &&
                  std::string_view(kApplicationTitle).substr(kTitlePrefix.size()) ==
                      kProgramVersion,
              "the caption names the project's version");

}  // namespace korvex

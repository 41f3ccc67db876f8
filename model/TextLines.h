#pragma once

#include <string_view>
#include <vector>

namespace korvex {

// Splits text into lines ending in CR, LF or CR LF. A line break at the very
// end does not start another, empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace korvex

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace korvex {

// The one exception type for the system's own errors. It carries the text the
// user sees; the application-wide handler shows it and the program goes on
// with the state reached so far.
class KorvexError : public std::runtime_error {
public:
    explicit KorvexError(const std::string& message) : std::runtime_error(message) {}

    static KorvexError CannotOpenFile(std::string_view path);
    static KorvexError CannotCreateFile(std::string_view path);
    static KorvexError ListIndexOutOfBounds(long long index);
    static KorvexError NotAValidInteger(std::string_view text);
};

}  // namespace korvex

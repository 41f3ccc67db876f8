#include "model/KorvexError.h"

namespace korvex {

KorvexError KorvexError::CannotOpenFile(std::string_view path) {
    return KorvexError("Cannot open file " + std::string(path));
}

KorvexError KorvexError::CannotCreateFile(std::string_view path) {
    return KorvexError("Cannot create file " + std::string(path));
}

KorvexError KorvexError::ListIndexOutOfBounds(long long index) {
    return KorvexError("List index out of bounds (" + std::to_string(index) + ")");
}

KorvexError KorvexError::NotAValidInteger(std::string_view text) {
    return KorvexError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace korvex

// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-cli's PngBytes: the encoder in the module beside the program (see
// PngModule.h), loaded at the first picture it encodes.
#include <dlfcn.h>

#include <filesystem>
#include <optional>

#include "model/FileAccess.h"
#include "model/KorvexError.h"
#include "png/PngFile.h"
#include "png/PngModule.h"

namespace korvex {

namespace {

// The module is looked for beside the running program only, never on a
// search path the environment could change.
PngModuleEntry LoadPngModule() {
    const std::optional<std::filesystem::path> folder = RunningProgramFolder();
    if (!folder) {
        throw KorvexError("Cannot write PNG files: the program's folder is not known");
    }
    const std::filesystem::path module = *folder / kPngModuleFile;
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        throw KorvexError("Cannot write PNG files: " +
                          std::string(reason != nullptr ? reason : module.string()));
    }
    void* entry = ::dlsym(handle, kPngModuleEntry);
    if (entry == nullptr) {
        throw KorvexError("Cannot write PNG files: " + module.string() + " is not Korvex's module");
    }
    return reinterpret_cast<PngModuleEntry>(entry);
}

}  // namespace

std::vector<std::uint8_t> PngBytes(const Bitmap32& picture) {
    // Loaded once for the life of the process; dlopen keeps it.
    static const PngModuleEntry encode = LoadPngModule();
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!encode(picture, bytes, error)) {
        throw KorvexError(error);
    }
    return bytes;
}

}  // namespace korvex

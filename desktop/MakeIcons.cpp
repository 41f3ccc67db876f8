// korvex_make_icons FOLDER NAME: writes the application icon at every size
// the desktop's icon theme is given, as FOLDER/hicolor/NxN/apps/NAME.png.
// The build runs it, so no picture is kept in the sources.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>

#include "desktop/ApplicationIcon.h"
#include "model/FileAccess.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "Usage: korvex_make_icons FOLDER NAME\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        for (const int pixels : korvex::kApplicationIconSizes) {
            const std::string size = std::to_string(pixels) + "x" + std::to_string(pixels);
            const std::filesystem::path file =
                folder / "hicolor" / size / "apps" / (std::string(argv[2]) + ".png");
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!korvex::DrawApplicationIcon(pixels).save(&buffer, "PNG")) {
                std::cerr << "Cannot encode the " << size << " icon\n";
                return 1;
            }
            std::filesystem::create_directories(file.parent_path());
            korvex::ReplaceFileContents(
                file, std::span(reinterpret_cast<const std::uint8_t*>(png.constData()),
                                static_cast<std::size_t>(png.size())));
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}

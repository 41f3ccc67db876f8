#include "widgets/FilePaths.h"

#include <QFile>

namespace korvex {

std::filesystem::path LocalPath(const QString& text) {
    return std::filesystem::path(QFile::encodeName(text).toStdString());
}

QString PathText(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

}  // namespace korvex

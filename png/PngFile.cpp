#include "png/PngFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "model/FileAccess.h"
#include "model/KorvexError.h"

namespace korvex {

std::vector<std::uint8_t> PngBytes(const Bitmap32& picture) {
    // Bitmap32 rows are 0xAARRGGBB words without padding: the memory layout
    // of Format_ARGB32, so the image reads the pixels where they lie.
    return PngBytes(QImage(reinterpret_cast<const uchar*>(picture.Data()), picture.Width(),
                           picture.Height(), 4 * picture.Width(), QImage::Format_ARGB32));
}

std::vector<std::uint8_t> PngBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        throw KorvexError("The picture cannot be encoded as PNG");
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void WritePngFile(const std::filesystem::path& path, const Bitmap32& picture) {
    ReplaceFileContents(path, PngBytes(picture));
}

}  // namespace korvex

/*
 * Turns an icon's pixels into bytes and back. Both directions share one layout: 8 bytes of magic,
 * the version, width and height as 32-bit words, the ratio as 64 bits, then the rows from top to
 * bottom. A picture that cannot be encoded gives an empty array and bytes that cannot be decoded
 * give nothing; no state is kept between calls.
 */
#include "mainwindow/icons/IconPictureFile.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace tovix {

namespace {

constexpr char kMagic[8] = {'T', 'V', 'X', 'I', 'C', 'O', 'N', '\n'};
// The magic word, the version, the width, the height and the ratio.
constexpr qsizetype kHeaderBytes = sizeof kMagic + 3 * sizeof(quint32) + sizeof(quint64);

void AppendWord(QByteArray& bytes, quint32 word) {
    const quint32 little = qToLittleEndian(word);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

quint32 WordAt(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

}  // namespace

QByteArray EncodeIconPicture(const QImage& picture) {
    if (picture.isNull() || picture.width() > kIconPictureLargestSide ||
        picture.height() > kIconPictureLargestSide) {
        return QByteArray();
    }
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    QByteArray bytes;
    // A 16 by 16 picture takes 28 + 64 * 16 = 1052 bytes, the largest one, 256 by 256, 262172.
    bytes.reserve(kHeaderBytes + rowBytes * pixels.height());
    bytes.append(kMagic, sizeof kMagic);
    AppendWord(bytes, quint32(kIconPictureFormatVersion));
    AppendWord(bytes, quint32(pixels.width()));
    AppendWord(bytes, quint32(pixels.height()));
    const double ratio = pixels.devicePixelRatio();
    quint64 ratioBits = 0;
    // The ratio is kept as its bit pattern, so 1.25 reads back as exactly the same double.
    std::memcpy(&ratioBits, &ratio, sizeof ratioBits);
    const quint64 little = qToLittleEndian(ratioBits);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
    for (int y = 0; y < pixels.height(); ++y) {
        // Row by row, so that only pixels are written, whatever the stride of the image.
        bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
    }
    return bytes;
}

std::optional<QImage> DecodeIconPicture(const QByteArray& bytes) {
    // The length is tested first: WordAt does not check bounds, and the words read below all lie
    // within the 28 header bytes.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0 ||
        WordAt(bytes, sizeof kMagic) != quint32(kIconPictureFormatVersion)) {
        return std::nullopt;
    }
    const quint32 width = WordAt(bytes, sizeof kMagic + 4);
    const quint32 height = WordAt(bytes, sizeof kMagic + 8);
    if (width == 0 || height == 0 || width > quint32(kIconPictureLargestSide) ||
        height > quint32(kIconPictureLargestSide)) {
        return std::nullopt;
    }
    const quint64 ratioBits = qFromLittleEndian<quint64>(bytes.constData() + sizeof kMagic + 12);
    double ratio = 0;
    std::memcpy(&ratio, &ratioBits, sizeof ratio);
    const qsizetype rowBytes = qsizetype(width) * 4;
    // The exact length demanded here is what lets the row loop below copy without further checks.
    if (!std::isfinite(ratio) || ratio <= 0 || bytes.size() != kHeaderBytes + rowBytes * height) {
        return std::nullopt;
    }
    QImage pixels(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (pixels.isNull()) {
        return std::nullopt;
    }
    for (int y = 0; y < int(height); ++y) {
        std::memcpy(pixels.scanLine(y), bytes.constData() + kHeaderBytes + rowBytes * y,
                    size_t(rowBytes));
    }
    pixels.setDevicePixelRatio(ratio);
    return pixels;
}

}  // namespace tovix

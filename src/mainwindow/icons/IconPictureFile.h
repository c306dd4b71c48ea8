#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace tovix {

// The bytes of a drawn icon picture as it is kept on disk: exactly its
// pixels, premultiplied 32-bit ARGB as they are drawn, after a small header
// (a magic word, the format's version, the width and height in pixels and
// the device pixel ratio). Nothing is compressed or converted, so a picture
// read back draws exactly the pixels of the one written.
inline constexpr int kIconPictureFormatVersion = 1;
// The largest picture the format holds, in pixels each way.
inline constexpr int kIconPictureLargestSide = 256;

// The file's bytes for the picture (converted to premultiplied ARGB32 when
// it is in another format). Empty for a null picture or one larger than
// kIconPictureLargestSide.
QByteArray EncodeIconPicture(const QImage& picture);

// The picture the bytes hold, with its device pixel ratio; nothing unless
// the bytes are exactly one picture of this version: short or long, another
// magic word or version, a size of zero or over kIconPictureLargestSide, a
// ratio that is not a positive finite number.
std::optional<QImage> DecodeIconPicture(const QByteArray& bytes);

}  // namespace tovix

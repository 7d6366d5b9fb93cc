#pragma once
// Framework-internal: reading pictures from files and from memory.
// Accepted: JPEG, PNG, GIF (first frame), TIFF (first page), BMP and PICT, chosen by the
// data's content (never by the file name); no other format is ever decoded.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace fw::codecs {

// Pictures above this many pixels are refused instead of being allocated.
inline constexpr qint64 kMaxPixels = 200'000'000;

enum class Kind { Unknown, Jpeg, Png, Gif, Tiff, Bmp, Pict };

struct Decoded {
  QImage image;      // Format_ARGB32_Premultiplied, upright (EXIF orientation applied), sRGB
  double dpiX = 72;  // resolution in pixels per inch, as the file states it (72 if it does not)
  double dpiY = 72;
};

// The kind of picture the data holds, judged by its first bytes.
Kind Sniff(const QByteArray& head);

// The picture in the file or the data, or nothing when it is not a readable picture of an
// accepted kind (unknown content, damaged data, too large, not enough memory).
std::optional<Decoded> DecodeFile(const QString& path);
std::optional<Decoded> DecodeBytes(const QByteArray& data);

}  // namespace fw::codecs

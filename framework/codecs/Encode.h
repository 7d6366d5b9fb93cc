#pragma once
// Framework-internal: writing pictures to files.
#include <QImage>
#include <QString>

namespace fw::codecs {

// The format codes of Picture.Formats.
enum Format : qint64 { kPng = 150, kJpeg = 151, kBmp = 350, kGif = 402, kTiff = 403 };

// Writes `image` to `path` in `format`; quality -1 means the format's default, otherwise
// 0 to 100 (JPEG only). The resolution is written where the format carries one. Nothing but
// the pixels and the resolution reaches the file (no metadata). The write is atomic: the
// data goes to a temporary file in the target folder that replaces the target only when
// complete; a failure leaves an existing target as it was and no partial file behind.
// Throws IOException (with a one-sentence reason) when the file cannot be written,
// UnsupportedFormatException for an unknown format code, InvalidArgumentException for a
// quality outside -1..100.
void EncodeFile(const QImage& image, double dpiX, double dpiY, const QString& path,
                qint64 format, int quality);

}  // namespace fw::codecs

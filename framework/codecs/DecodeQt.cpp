// PNG, GIF (first frame), TIFF (first page) and BMP through Qt's image I/O, with the handler
// named explicitly: Qt never probes its other plugins here.
#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

#include "framework/codecs/Decode.h"

namespace fw::codecs::detail {

namespace {

QByteArray QtFormatName(Kind kind) {
  switch (kind) {
    case Kind::Jpeg:
      return "jpeg";
    case Kind::Png:
      return "png";
    case Kind::Gif:
      return "gif";
    case Kind::Tiff:
      return "tiff";
    case Kind::Bmp:
      return "bmp";
    default:
      return {};
  }
}

}  // namespace

std::optional<Decoded> DecodeWithQt(const QByteArray& data, Kind kind) {
  const QByteArray format = QtFormatName(kind);
  if (format.isEmpty()) return std::nullopt;
  QBuffer buffer;
  buffer.setData(data);
  if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  reader.setAutoTransform(true);
  // The declared size decides before anything is allocated.
  const QSize size = reader.size();
  if (!FitsPixelBound(size.width(), size.height())) return std::nullopt;
  QImage image;
  if (!reader.read(&image) || image.isNull()) return std::nullopt;
  const bool profileUnread = !image.colorSpace().isValid();
  FileFacts facts = ReadFileFacts(data, kind, profileUnread);
  if (facts.cutOff) return std::nullopt;
  return Finish(std::move(image), facts.dpiX, facts.dpiY, facts.iccProfile);
}

}  // namespace fw::codecs::detail

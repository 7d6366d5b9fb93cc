// Choosing the decoder by content, the shared bounds and the common finishing steps.
#include "framework/codecs/Decode.h"

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>
#include <cstring>
#include <mutex>

#include "framework/codecs/Pict.h"

namespace fw::codecs {

namespace {

// Files larger than this are not read into memory: no accepted picture within the pixel
// bound needs more (200 MP at 64 bits per pixel, uncompressed, is 1.6 GB).
constexpr qint64 kMaxFileBytes = qint64(2) << 30;

bool StartsWith(const QByteArray& data, const char* magic, qsizetype length) {
  return data.size() >= length && std::memcmp(data.constData(), magic, size_t(length)) == 0;
}

// "BM" alone is weak: also ask for one of the DIB header sizes that exist.
bool LooksLikeBmp(const QByteArray& data) {
  if (!StartsWith(data, "BM", 2) || data.size() < 18) return false;
  const auto* p = reinterpret_cast<const uchar*>(data.constData()) + 14;
  const quint32 headerSize = p[0] | p[1] << 8 | p[2] << 16 | quint32(p[3]) << 24;
  for (quint32 known : {12u, 40u, 52u, 56u, 64u, 108u, 124u})
    if (headerSize == known) return true;
  return false;
}

// Qt's allocation limit in megabytes that matches our pixel bound at 64 bits per pixel (the
// deepest format Qt's handlers decode to), so that Qt's check never refuses what ours allows.
int QtAllocationLimitMb() { return int((kMaxPixels * 8 + (1 << 20) - 1) >> 20); }

// Qt fixes its limit from QT_IMAGEIO_MAXALLOC the first time it asks for it, and that value
// then wins over setAllocationLimit. So the variable holds our value at that moment, and the
// caller's value comes back afterwards for any child process.
void ReplaceQtAllocationLimit() {
  const QByteArray name = "QT_IMAGEIO_MAXALLOC";
  const bool wasSet = qEnvironmentVariableIsSet(name.constData());
  const QByteArray previous = qgetenv(name.constData());
  const QByteArray ours = QByteArray::number(QtAllocationLimitMb());
  qputenv(name.constData(), ours);
  QImageReader::setAllocationLimit(QtAllocationLimitMb());
  QImageReader::allocationLimit();  // fixes the value now
  if (wasSet)
    qputenv(name.constData(), previous);
  else
    qunsetenv(name.constData());
}

std::optional<Decoded> DecodeByKind(const QByteArray& data, Kind kind) {
  switch (kind) {
    case Kind::Jpeg:
      return detail::DecodeJpeg(data);
    case Kind::Png:
    case Kind::Gif:
    case Kind::Tiff:
    case Kind::Bmp:
      return detail::DecodeWithQt(data, kind);
    case Kind::Pict:
      return pict::DecodePict(data);
    case Kind::Unknown:
      break;
  }
  return std::nullopt;
}

}  // namespace

Kind Sniff(const QByteArray& head) {
  if (StartsWith(head, "\xFF\xD8\xFF", 3)) return Kind::Jpeg;
  if (StartsWith(head, "\x89PNG\r\n\x1A\n", 8)) return Kind::Png;
  if (StartsWith(head, "GIF87a", 6) || StartsWith(head, "GIF89a", 6)) return Kind::Gif;
  if (StartsWith(head, "II*\0", 4) || StartsWith(head, "MM\0*", 4)) return Kind::Tiff;
  if (LooksLikeBmp(head)) return Kind::Bmp;
  if (pict::ReadPictHeader(head)) return Kind::Pict;
  return Kind::Unknown;
}

void PrepareDecoding() {
  static std::once_flag once;
  std::call_once(once, [] {
    ReplaceQtAllocationLimit();
    pict::PreparePictDecoding();
  });
}

std::optional<Decoded> DecodeBytes(const QByteArray& data) {
  try {
    PrepareDecoding();
    return DecodeByKind(data, Sniff(data));
  } catch (...) {  // std::bad_alloc above all: a picture we cannot hold is not a picture
    return std::nullopt;
  }
}

std::optional<Decoded> DecodeFile(const QString& path) {
  try {
    // Plain files only: a FIFO or a device would block or never end.
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) return std::nullopt;
    return DecodeBytes(file.readAll());
  } catch (...) {
    return std::nullopt;
  }
}

namespace detail {

bool FitsPixelBound(qint64 width, qint64 height) {
  return width > 0 && height > 0 && width <= kMaxPixels && height <= kMaxPixels &&
         width * height <= kMaxPixels;
}

// Files store resolution in whole dots per metre (PNG, BMP) and Qt keeps it so, which turns
// 300 dpi into 299.9994: a value that close to a whole number of dpi is that number.
double DpiFromDotsPerMeter(double dotsPerMeter) {
  const double dpi = dotsPerMeter * 0.0254;
  const double whole = std::round(dpi);
  return std::abs(dpi - whole) < 0.02 ? whole : dpi;
}

std::optional<Decoded> Finish(QImage image, double dpiX, double dpiY,
                              const QByteArray& iccProfile) {
  if (image.isNull()) return std::nullopt;
  QColorSpace space = image.colorSpace();
  if (!space.isValid() && !iccProfile.isEmpty()) space = QColorSpace::fromIccProfile(iccProfile);
  if (space.isValid()) {
    if (space != QColorSpace(QColorSpace::SRgb)) {
      image.setColorSpace(space);
      image.convertToColorSpace(QColorSpace::SRgb);
    }
  } else if (!iccProfile.isEmpty()) {
    ConvertToSrgbWithLcms(image, iccProfile);
  }
  image.setColorSpace(QColorSpace());
  image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return std::nullopt;
  return Decoded{std::move(image), dpiX > 0 ? dpiX : 72, dpiY > 0 ? dpiY : 72};
}

}  // namespace detail

}  // namespace fw::codecs

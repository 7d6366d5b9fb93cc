#pragma once
// Framework-internal: the pieces the picture encoders share, and the encoders themselves.
// Every encoder takes a Format_ARGB32_Premultiplied picture and writes one complete file
// through an EncodeSink; it throws EncodeFailure when the picture cannot be encoded.
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <vector>

class QIODevice;

namespace fw::codecs {

// Why an encoder gave up, in words for the user: what follows "could not be saved: ".
struct EncodeFailure {
  QString reason;
};

// Buffered writing into the save file. The first failure is remembered and every later
// write is dropped, so an encoder runs to its end and the caller checks Failed() once.
class EncodeSink {
 public:
  explicit EncodeSink(QIODevice& device);
  EncodeSink(const EncodeSink&) = delete;
  EncodeSink& operator=(const EncodeSink&) = delete;

  void Write(const void* data, std::size_t size) noexcept;
  // Hands the buffered bytes to the device; false once anything failed.
  bool Flush() noexcept;
  bool Failed() const { return failed_; }
  QString ErrorString() const;
  // For encoders that need to seek (TIFF): flush first, then use the device directly.
  QIODevice& Device() { return device_; }

 private:
  QIODevice& device_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

// True when every pixel is fully opaque.
bool IsOpaque(const QImage& image);

// A premultiplied pixel composited onto white: channel c with alpha a becomes c + (255 - a).
inline QRgb OntoWhite(QRgb p) {
  const int rest = 255 - qAlpha(p);
  auto channel = [rest](int c) { return c + rest > 255 ? 255 : c + rest; };
  return qRgb(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)));
}

// The row `y` of `image` with transparency composited onto white; `scratch` (one row long)
// is used only when the row is not already opaque.
const QRgb* OpaqueRow(const QImage& image, int y, QRgb* scratch);

// Resolution in pixels per metre, or 0 when `dpi` is not a usable resolution.
qint32 DotsPerMeter(double dpi);

// Runs `task(0..count-1)` on a few threads. When a task throws, no further task starts and
// the first exception is rethrown once all threads are done.
void ParallelFor(int count, const std::function<void(int)>& task);

void EncodeJpeg(const QImage& image, double dpiX, double dpiY, int quality, EncodeSink& sink);
void EncodePng(const QImage& image, double dpiX, double dpiY, EncodeSink& sink);
void EncodeTiff(const QImage& image, double dpiX, double dpiY, EncodeSink& sink);
void EncodeBmp(const QImage& image, double dpiX, double dpiY, EncodeSink& sink);
void EncodeGif(const QImage& image, EncodeSink& sink);

}  // namespace fw::codecs

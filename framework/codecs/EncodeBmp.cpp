// BMP: a 24-bit bottom-up bitmap with a BITMAPINFOHEADER. Readers disagree about alpha in
// BMP files, so transparency is composited onto white; the resolution goes into
// biXPelsPerMeter and biYPelsPerMeter.
#include <array>
#include <vector>

#include "framework/codecs/EncodeSupport.h"

namespace fw::codecs {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

class LittleEndianHeader {
 public:
  void U16(quint16 value) {
    bytes_[size_++] = quint8(value);
    bytes_[size_++] = quint8(value >> 8);
  }
  void U32(quint32 value) {
    U16(quint16(value));
    U16(quint16(value >> 16));
  }
  const quint8* Data() const { return bytes_.data(); }
  int Size() const { return size_; }

 private:
  std::array<quint8, kFileHeaderSize + kInfoHeaderSize> bytes_{};
  int size_ = 0;
};

void WriteHeaders(const QImage& image, quint32 imageBytes, double dpiX, double dpiY,
                  EncodeSink& sink) {
  LittleEndianHeader header;
  header.U16(0x4D42);  // "BM"
  header.U32(kFileHeaderSize + kInfoHeaderSize + imageBytes);
  header.U32(0);  // reserved
  header.U32(kFileHeaderSize + kInfoHeaderSize);
  header.U32(kInfoHeaderSize);
  header.U32(quint32(image.width()));
  header.U32(quint32(image.height()));  // positive: rows from the bottom up
  header.U16(1);                        // planes
  header.U16(24);                       // bits per pixel
  header.U32(0);                        // BI_RGB, uncompressed
  header.U32(imageBytes);
  header.U32(quint32(DotsPerMeter(dpiX)));
  header.U32(quint32(DotsPerMeter(dpiY)));
  header.U32(0);  // colours used
  header.U32(0);  // important colours
  sink.Write(header.Data(), std::size_t(header.Size()));
}

}  // namespace

void EncodeBmp(const QImage& image, double dpiX, double dpiY, EncodeSink& sink) {
  const qint64 stride = (qint64(image.width()) * 3 + 3) & ~qint64(3);
  const qint64 imageBytes = stride * image.height();
  if (imageBytes > qint64(0xFFFFFFFFu) - kFileHeaderSize - kInfoHeaderSize) {
    throw EncodeFailure{QStringLiteral("The picture is too large for a BMP file")};
  }
  WriteHeaders(image, quint32(imageBytes), dpiX, dpiY, sink);

  std::vector<QRgb> scratch(std::size_t(image.width()));
  std::vector<quint8> packed(std::size_t(stride), 0);  // the padding stays zero
  for (int y = image.height() - 1; y >= 0 && !sink.Failed(); --y) {
    const QRgb* row = OpaqueRow(image, y, scratch.data());
    quint8* out = packed.data();
    for (int x = 0; x < image.width(); ++x) {
      *out++ = quint8(qBlue(row[x]));
      *out++ = quint8(qGreen(row[x]));
      *out++ = quint8(qRed(row[x]));
    }
    sink.Write(packed.data(), packed.size());
  }
}

}  // namespace fw::codecs

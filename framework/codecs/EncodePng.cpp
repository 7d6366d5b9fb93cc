// PNG through libpng: RGB for an opaque picture, un-premultiplied RGBA otherwise, with pHYs
// as the resolution and no other ancillary chunk.
//
// Compression: libpng's adaptive filter choice with zlib's run-length strategy. On photos
// and scans the filtered rows are noise-like and long matches are rare, so full LZ77 search
// costs several times the time for about 1% of size; Z_RLE keeps the entropy coding that
// does the real work and still collapses flat areas.
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <png.h>
#include <zlib.h>

#include "framework/codecs/EncodeSupport.h"

namespace fw::codecs {

namespace {

constexpr std::size_t kIdatBufferSize = 1 << 18;

struct PngJob {
  char message[256];  // copied: libpng may format it in a buffer the jump unwinds
  EncodeSink* sink;
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  std::snprintf(job->message, sizeof job->message, "%s", message);
  png_longjmp(png, 1);  // to Compress, or inside libpng while the structure is created
}

void OnPngWarning(png_structp, png_const_charp) {}

void WriteData(png_structp png, png_bytep data, png_size_t size) {
  static_cast<PngJob*>(png_get_io_ptr(png))->sink->Write(data, size);
}

void FlushData(png_structp) {}

void SetHeader(png_structp png, png_infop info, const QImage& image, bool opaque, double dpiX,
               double dpiY) {
  // libpng refuses rows or columns over a million pixels by default; our pictures may be so.
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const qint32 dpmX = DotsPerMeter(dpiX), dpmY = DotsPerMeter(dpiY);
  if (dpmX > 0 && dpmY > 0) {
    png_set_pHYs(png, info, png_uint_32(dpmX), png_uint_32(dpmY), PNG_RESOLUTION_METER);
  }
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_buffer_size(png, kIdatBufferSize);
}

// Rows as libpng receives them, in QRgb's byte order (which png_set_bgr and png_set_filler
// describe); transparent pictures are un-premultiplied into `scratch`.
void WriteRows(png_structp png, const QImage& image, bool opaque, QRgb* scratch) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (!opaque) {
      for (int x = 0; x < image.width(); ++x) scratch[x] = qUnpremultiply(row[x]);
      row = scratch;
    }
    png_write_row(png, reinterpret_cast<png_const_bytep>(row));
  }
}

void SetInputLayout(png_structp png, bool opaque) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  png_set_bgr(png);  // B, G, R, A in memory
  if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
  png_set_swap_alpha(png);  // A, R, G, B in memory
  if (opaque) png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
}

// The libpng part, kept free of objects with destructors because of the long jump.
bool Compress(png_structp png, png_infop info, PngJob& job, const QImage& image, bool opaque,
              double dpiX, double dpiY, QRgb* scratch) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &job, WriteData, FlushData);
  SetHeader(png, info, image, opaque, dpiX, dpiY);
  png_write_info(png, info);
  SetInputLayout(png, opaque);
  WriteRows(png, image, opaque, scratch);
  png_write_end(png, info);
  return true;
}

}  // namespace

void EncodePng(const QImage& image, double dpiX, double dpiY, EncodeSink& sink) {
  const bool opaque = IsOpaque(image);
  std::vector<QRgb> scratch(opaque ? 0 : std::size_t(image.width()));
  PngJob job{};
  job.sink = &sink;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw EncodeFailure{QStringLiteral("The PNG encoder could not start")};
  }
  const bool done = Compress(png, info, job, image, opaque, dpiX, dpiY, scratch.data());
  const QString reason = done ? QString() : QString::fromUtf8(job.message);
  png_destroy_write_struct(&png, &info);
  if (!done) throw EncodeFailure{reason};
}

}  // namespace fw::codecs

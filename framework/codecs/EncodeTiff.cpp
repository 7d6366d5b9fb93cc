// TIFF through libtiff: RGB for an opaque picture, RGBA with unassociated alpha otherwise,
// LZW with the horizontal predictor (readable everywhere), resolution in dots per inch.
#include <QIODevice>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include <tiffio.h>

#include "framework/codecs/EncodeSupport.h"

namespace fw::codecs {

namespace {

// About 256 KB of raw pixels per strip.
constexpr qint64 kStripBytes = 1 << 18;
// Beyond this, classic TIFF's 32-bit offsets might not reach: write BigTIFF.
constexpr qint64 kClassicTiffLimit = qint64(3) << 30;

// State that libtiff's callbacks share with EncodeTiff through the client handle. It borrows the
// device, and it must outlive TIFFClose, which can still write and report errors.
struct TiffJob {
  QIODevice* device;
  bool writeFailed = false;
  char message[512] = {};
};

TiffJob& JobOf(thandle_t handle) { return *static_cast<TiffJob*>(handle); }

tmsize_t ReadProc(thandle_t, void*, tmsize_t) { return 0; }

// A short write counts as a failure. The flag lets EncodeTiff report the device's own error
// instead of libtiff's.
tmsize_t WriteProc(thandle_t handle, void* data, tmsize_t size) {
  TiffJob& job = JobOf(handle);
  if (job.device->write(static_cast<const char*>(data), qint64(size)) == qint64(size)) {
    return size;
  }
  job.writeFailed = true;
  return -1;
}

// The signed copy lets a relative offset be negative. Positions are the device's own, so SEEK_END
// with offset 0 on 5000 bytes gives 5000.
toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  QIODevice& device = *JobOf(handle).device;
  qint64 position = qint64(offset);
  if (whence == SEEK_CUR) position += device.pos();
  if (whence == SEEK_END) position += device.size();
  return device.seek(position) ? toff_t(position) : toff_t(-1);
}

// The device stays open, since it belongs to the sink.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return toff_t(JobOf(handle).device->size()); }
// Zero tells libtiff that mapping is unavailable.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// Keeps the first error only, cut to 511 characters. Returning 1 marks it as handled, so libtiff's
// global handler stays silent.
int OnTiffError(TIFF*, void* user, const char*, const char* format, va_list args) {
  auto* job = static_cast<TiffJob*>(user);
  if (job->message[0] == 0) std::vsnprintf(job->message, sizeof job->message, format, args);
  return 1;
}

int OnTiffWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TIFF* Open(TiffJob& job, bool bigTiff) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, OnTiffError, &job);
  TIFFOpenOptionsSetWarningHandlerExtR(options, OnTiffWarning, &job);
  TIFF* tiff = TIFFClientOpenExt("picture", bigTiff ? "w8" : "w", &job, ReadProc, WriteProc,
                                 SeekProc, CloseProc, SizeProc, MapProc, UnmapProc, options);
  // libtiff has copied the handlers by now, so the options can go even when opening failed.
  TIFFOpenOptionsFree(options);
  return tiff;
}

void SetTags(TIFF* tiff, const QImage& image, int samples, double dpiX, double dpiY) {
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(image.width()));
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(image.height()));
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  if (samples == 4) {
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  // The predictor tag belongs to the LZW codec and is unknown to libtiff until the compression is
  // set.
  TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  const qint64 rowBytes = qint64(image.width()) * samples;
  // At 4000 RGB pixels a row takes 12000 bytes, giving 21 rows per strip. A row above 262144 bytes
  // would give 0, hence the minimum of 1. The width must not be zero.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(qMax<qint64>(1, kStripBytes / rowBytes)));
  if (DotsPerMeter(dpiX) > 0 && DotsPerMeter(dpiY) > 0) {
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(dpiX));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(dpiY));
  }
}

// One row as R, G, B (and A, un-premultiplied) bytes.
void PackRow(const QRgb* row, int width, int samples, uint8_t* out) {
  for (int x = 0; x < width; ++x) {
    // With alpha 51, a stored red of 20 becomes 100.
    const QRgb p = samples == 4 ? qUnpremultiply(row[x]) : row[x];
    *out++ = uint8_t(qRed(p));
    *out++ = uint8_t(qGreen(p));
    *out++ = uint8_t(qBlue(p));
    if (samples == 4) *out++ = uint8_t(qAlpha(p));
  }
}

bool WriteRows(TIFF* tiff, const QImage& image, int samples) {
  std::vector<uint8_t> packed(std::size_t(image.width()) * samples);
  for (int y = 0; y < image.height(); ++y) {
    // Each row is packed afresh because the predictor may difference the buffer in place.
    PackRow(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), samples,
            packed.data());
    if (TIFFWriteScanline(tiff, packed.data(), uint32_t(y), 0) != 1) return false;
  }
  // Writes the last strip and the directory here, where failure can be seen: TIFFClose returns
  // nothing.
  return TIFFWriteDirectory(tiff) == 1;
}

}  // namespace

void EncodeTiff(const QImage& image, double dpiX, double dpiY, EncodeSink& sink) {
  if (!sink.Flush()) return;  // the caller reports the sink's failure
  const int samples = IsOpaque(image) ? 3 : 4;
  TiffJob job;
  job.device = &sink.Device();
  // Judged by the uncompressed size in 64 bits: 30000 x 30000 needs BigTIFF with four samples (3.6
  // billion bytes), not with three (2.7 billion).
  TIFF* tiff = Open(job, qint64(image.width()) * image.height() * samples > kClassicTiffLimit);
  bool done = tiff != nullptr;
  if (done) {
    SetTags(tiff, image, samples, dpiX, dpiY);
    done = WriteRows(tiff, image, samples);
    // Needed after failed rows too, to free the handle. The checks follow it so they catch errors
    // raised while closing.
    TIFFClose(tiff);
  }
  if (job.writeFailed) throw EncodeFailure{job.device->errorString()};
  // A recorded message means failure even if every call reported success.
  if (!done || job.message[0] != 0) {
    throw EncodeFailure{job.message[0] ? QString::fromLocal8Bit(job.message)
                                       : QStringLiteral("The TIFF encoder failed")};
  }
}

}  // namespace fw::codecs

// JPEG through libjpeg-turbo: the premultiplied pixels go in as BGRX rows (transparent rows
// composited onto white first), with the JFIF density as the resolution and nothing else.
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "framework/codecs/EncodeSupport.h"

namespace fw::codecs {

namespace {

// Rows handed to libjpeg per call: one MCU row of 4:2:0 data.
constexpr int kBatchRows = 16;
constexpr std::size_t kOutputBufferSize = 1 << 16;

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kQRgbColorSpace = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kQRgbColorSpace = JCS_EXT_XRGB;
#endif

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps
// back to Compress with the message kept for the user.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  errors->manager.format_message(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

void OnJpegMessage(j_common_ptr, int) {}  // warnings and traces are not shown

struct JpegDestination {
  jpeg_destination_mgr manager;
  EncodeSink* sink;
  JOCTET* buffer;
};

void InitDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<JpegDestination*>(cinfo->dest);
  dest->manager.next_output_byte = dest->buffer;
  dest->manager.free_in_buffer = kOutputBufferSize;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<JpegDestination*>(cinfo->dest);
  dest->sink->Write(dest->buffer, kOutputBufferSize);  // the whole buffer, by contract
  InitDestination(cinfo);
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<JpegDestination*>(cinfo->dest);
  dest->sink->Write(dest->buffer, kOutputBufferSize - dest->manager.free_in_buffer);
}

UINT16 JfifDensity(double dpi) { return UINT16(std::clamp(std::lround(dpi), 1L, 65535L)); }

void SetParameters(jpeg_compress_struct& cinfo, const QImage& image, double dpiX, double dpiY,
                   int quality) {
  cinfo.image_width = JDIMENSION(image.width());
  cinfo.image_height = JDIMENSION(image.height());
  cinfo.input_components = 4;
  cinfo.in_color_space = kQRgbColorSpace;
  jpeg_set_defaults(&cinfo);  // quality 75: what "the encoder's default" means
  if (quality >= 0) jpeg_set_quality(&cinfo, quality, TRUE);  // libjpeg treats 0 as 1
  if (DotsPerMeter(dpiX) > 0 && DotsPerMeter(dpiY) > 0) {
    cinfo.density_unit = 1;  // dots per inch
    cinfo.X_density = JfifDensity(dpiX);
    cinfo.Y_density = JfifDensity(dpiY);
  }
}

void WriteRows(jpeg_compress_struct& cinfo, const QImage& image, QRgb* scratch) {
  JSAMPROW rows[kBatchRows];
  while (cinfo.next_scanline < cinfo.image_height) {
    const int first = int(cinfo.next_scanline);
    const int count = std::min(kBatchRows, image.height() - first);
    for (int i = 0; i < count; ++i) {
      const QRgb* row = OpaqueRow(image, first + i, scratch + std::size_t(i) * image.width());
      rows[i] = reinterpret_cast<JSAMPROW>(const_cast<QRgb*>(row));
    }
    jpeg_write_scanlines(&cinfo, rows, JDIMENSION(count));
  }
}

// The libjpeg part, kept free of objects with destructors because of the long jump.
// Returns false with errors.message filled when libjpeg gave up.
bool Compress(jpeg_compress_struct& cinfo, JpegErrors& errors, JpegDestination& dest,
              const QImage& image, double dpiX, double dpiY, int quality, QRgb* scratch) {
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  cinfo.dest = &dest.manager;
  SetParameters(cinfo, image, dpiX, dpiY, quality);
  jpeg_start_compress(&cinfo, TRUE);
  WriteRows(cinfo, image, scratch);
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

void EncodeJpeg(const QImage& image, double dpiX, double dpiY, int quality, EncodeSink& sink) {
  std::vector<QRgb> scratch(std::size_t(image.width()) * kBatchRows);
  std::vector<JOCTET> buffer(kOutputBufferSize);

  jpeg_compress_struct cinfo{};
  JpegErrors errors{};
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  errors.manager.emit_message = OnJpegMessage;
  JpegDestination dest{};
  dest.manager.init_destination = InitDestination;
  dest.manager.empty_output_buffer = EmptyOutputBuffer;
  dest.manager.term_destination = TermDestination;
  dest.sink = &sink;
  dest.buffer = buffer.data();

  if (!Compress(cinfo, errors, dest, image, dpiX, dpiY, quality, scratch.data())) {
    throw EncodeFailure{QString::fromLocal8Bit(errors.message)};
  }
}

}  // namespace fw::codecs

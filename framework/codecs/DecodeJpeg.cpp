// JPEG straight into the picture's pixel format with libjpeg-turbo: its extended colour
// spaces write the 32-bit rows Qt uses for ARGB32, which for opaque pixels is also the
// premultiplied format, so no conversion pass follows. CMYK files go to Qt's handler.
// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <sys/mman.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "framework/codecs/Decode.h"

namespace fw::codecs::detail {

namespace {

// Rows in QImage::Format_ARGB32 byte order on this machine, alpha 255.
constexpr J_COLOR_SPACE kArgb32Space =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
// A progressive file can hold any number of scans; real ones have about ten.
constexpr int kMaxScans = 500;
// libjpeg's own buffers (a progressive file keeps all its coefficients: 3 components at
// 2 bytes each) stay within what a picture at the pixel bound needs.
constexpr long kMaxLibjpegMemory = long(kMaxPixels * 6);
constexpr int kRowsPerRead = 16;

// One decompression as plain C data: libjpeg's errors jump back to the setjmp of the step
// that is running, and no C++ object lives in those steps.
struct JpegSession {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info) {
  std::longjmp(static_cast<JpegSession*>(info->client_data)->jump, 1);
}

// Warnings about damaged data are ignored like every viewer does, except the end of the
// data: a cut-off file is refused rather than shown half grey.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) Fail(info);
}
void OnOutputMessage(j_common_ptr) {}

void OnProgress(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) Fail(info);
}

bool OpenSession(JpegSession* s) {
  s->info.err = jpeg_std_error(&s->errors);
  s->errors.error_exit = Fail;
  s->errors.emit_message = OnMessage;
  s->errors.output_message = OnOutputMessage;
  s->info.client_data = s;  // kept by jpeg_create_decompress
  if (setjmp(s->jump)) return false;
  jpeg_create_decompress(&s->info);
  s->info.mem->max_memory_to_use = kMaxLibjpegMemory;
  s->progress.progress_monitor = OnProgress;
  s->info.progress = &s->progress;
  return true;
}

bool ReadHeader(JpegSession* s, const uchar* data, size_t size) {
  if (setjmp(s->jump)) return false;
  jpeg_mem_src(&s->info, data, static_cast<unsigned long>(size));
  jpeg_save_markers(&s->info, JPEG_APP0 + 1, 0xFFFF);  // Exif
  jpeg_save_markers(&s->info, JPEG_APP0 + 2, 0xFFFF);  // ICC profile
  return jpeg_read_header(&s->info, TRUE) == JPEG_HEADER_OK;
}

bool ReadIccProfile(JpegSession* s, JOCTET** profile, unsigned* length) {
  if (setjmp(s->jump)) return false;
  return jpeg_read_icc_profile(&s->info, profile, length);
}

bool ReadRows(JpegSession* s, uchar* bits, size_t bytesPerLine) {
  if (setjmp(s->jump)) return false;
  s->info.out_color_space = kArgb32Space;
  jpeg_start_decompress(&s->info);
  if (s->info.output_width != s->info.image_width ||
      s->info.output_height != s->info.image_height || s->info.output_components != 4)
    return false;
  JSAMPROW rows[kRowsPerRead];
  while (s->info.output_scanline < s->info.output_height) {
    const JDIMENSION first = s->info.output_scanline;
    const JDIMENSION count = std::min<JDIMENSION>(kRowsPerRead, s->info.output_height - first);
    for (JDIMENSION i = 0; i < count; ++i) rows[i] = bits + (first + i) * bytesPerLine;
    jpeg_read_scanlines(&s->info, rows, count);
  }
  return true;  // the rest of the file (up to EOI) is not needed
}

// ---- the C++ side: what the header says, and the steps around the rows ----

constexpr size_t kHugePage = size_t(2) << 20;

struct Mapping {
  void* base;
  size_t length;
};

void ReleaseMapping(void* info) {
  auto* mapping = static_cast<Mapping*>(info);
  munmap(mapping->base, mapping->length);
  delete mapping;
}

// The picture's pixels. A large one gets memory of its own in transparent huge pages where
// the system offers them: faulting in a 96 MB picture 4 KB at a time costs about half as
// much as decoding it, 2 MB pages take most of that away.
QImage NewPicture(int width, int height) {
  constexpr auto format = QImage::Format_ARGB32_Premultiplied;
  const size_t bytesPerLine = size_t(width) * 4, bytes = bytesPerLine * size_t(height);
  if (bytes < 4 * kHugePage) return QImage(width, height, format);
  const size_t length = bytes + kHugePage;  // room to start on a huge page boundary
  void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) return {};
  auto* pixels = reinterpret_cast<uchar*>((reinterpret_cast<uintptr_t>(base) + kHugePage - 1) &
                                          ~uintptr_t(kHugePage - 1));
  madvise(pixels, bytes, MADV_HUGEPAGE);  // advice only: small pages otherwise
  auto* mapping = new (std::nothrow) Mapping{base, length};
  if (!mapping) {
    munmap(base, length);
    return {};
  }
  QImage image(pixels, width, height, qsizetype(bytesPerLine), format, ReleaseMapping, mapping);
  if (image.isNull()) ReleaseMapping(mapping);
  return image;
}

QByteArray ExifSegment(const jpeg_decompress_struct& info) {
  for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next) {
    if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 &&
        std::memcmp(m->data, "Exif\0\0", 6) == 0)
      return QByteArray(reinterpret_cast<const char*>(m->data), qsizetype(m->data_length));
  }
  return {};
}

QByteArray IccProfile(JpegSession* s) {
  JOCTET* profile = nullptr;
  unsigned length = 0;
  QByteArray result;
  if (ReadIccProfile(s, &profile, &length) && profile)
    result = QByteArray(reinterpret_cast<const char*>(profile), qsizetype(length));
  std::free(profile);
  return result;
}

// The resolution in dpi: the JFIF density when it has a unit, else the Exif resolution.
std::pair<double, double> Resolution(const jpeg_decompress_struct& info, const QByteArray& exif) {
  if (info.saw_JFIF_marker && info.X_density > 0 && info.Y_density > 0) {
    if (info.density_unit == 1) return {info.X_density, info.Y_density};
    if (info.density_unit == 2) return {info.X_density * 2.54, info.Y_density * 2.54};
  }
  if (exif.isEmpty()) return {0, 0};
  const TiffTags tags = ReadTiffTags(exif.mid(6));
  const double perInch = tags.resolutionUnit == 3 ? 2.54 : tags.resolutionUnit == 2 ? 1 : 0;
  return {tags.xResolution * perInch, tags.yResolution * perInch};
}

bool IsCmyk(const jpeg_decompress_struct& info) {
  return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

struct JpegResult {
  QImage image;
  int orientation = 1;
  double dpiX = 0, dpiY = 0;
  QByteArray iccProfile;
  bool cmyk = false;
};

// Decodes into the result; false when the data is not a JPEG we can read.
bool Decompress(JpegSession* s, const QByteArray& data, JpegResult& out) {
  if (!OpenSession(s)) return false;
  if (!ReadHeader(s, reinterpret_cast<const uchar*>(data.constData()), size_t(data.size())))
    return false;
  const QByteArray exif = ExifSegment(s->info);
  std::tie(out.dpiX, out.dpiY) = Resolution(s->info, exif);
  out.orientation = ExifOrientation(exif);
  out.cmyk = IsCmyk(s->info);
  if (out.cmyk) return true;
  if (!FitsPixelBound(s->info.image_width, s->info.image_height)) return false;
  out.iccProfile = IccProfile(s);
  out.image = NewPicture(int(s->info.image_width), int(s->info.image_height));
  if (out.image.isNull()) return false;
  return ReadRows(s, out.image.bits(), size_t(out.image.bytesPerLine()));
}

}  // namespace

std::optional<Decoded> DecodeJpeg(const QByteArray& data) {
  JpegSession session{};
  JpegResult result;
  const bool ok = Decompress(&session, data, result);
  jpeg_destroy_decompress(&session.info);
  if (!ok) return std::nullopt;
  if (result.orientation >= 5) std::swap(result.dpiX, result.dpiY);
  if (result.cmyk) {
    std::optional<Decoded> decoded = DecodeWithQt(data, Kind::Jpeg);
    if (decoded && result.dpiX > 0 && result.dpiY > 0) {
      decoded->dpiX = result.dpiX;
      decoded->dpiY = result.dpiY;
    }
    return decoded;
  }
  QImage upright = Oriented(std::move(result.image), result.orientation);
  return Finish(std::move(upright), result.dpiX, result.dpiY, result.iccProfile);
}

}  // namespace fw::codecs::detail

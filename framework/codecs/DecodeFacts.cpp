// Resolution and colour profile as PNG, BMP and TIFF files state them. Qt gives an image a
// default resolution when the file states none, so whether a file states one is read here.
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "framework/codecs/Decode.h"

namespace fw::codecs::detail {

namespace {

quint32 BigEndian32(const uchar* p) { return quint32(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
qint32 LittleEndian32(const uchar* p) {
  return qint32(quint32(p[0]) | p[1] << 8 | p[2] << 16 | quint32(p[3]) << 24);
}

// ---- PNG ----

struct PngChunk {
  QByteArray type;
  const uchar* data = nullptr;
  quint32 length = 0;
};

// The chunk of the given type before the pixel data, if there is one.
PngChunk FindPngChunk(const QByteArray& png, const char* wanted) {
  const auto* p = reinterpret_cast<const uchar*>(png.constData());
  const quint64 size = quint64(png.size());
  for (quint64 at = 8; at + 12 <= size;) {
    const quint32 length = BigEndian32(p + at);
    const QByteArray type(reinterpret_cast<const char*>(p + at + 4), 4);
    if (type == "IDAT" || type == "IEND" || at + 12 + length > size) break;
    if (type == wanted) return PngChunk{type, p + at + 8, length};
    at += 12 + quint64(length);
  }
  return {};
}

struct PngSource {
  const uchar* data;
  size_t size;
  size_t at;
  std::jmp_buf jump;
};

void OnPngError(png_structp png, png_const_charp) {
  std::longjmp(static_cast<PngSource*>(png_get_error_ptr(png))->jump, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}
void OnPngRead(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->size - source->at) png_error(png, "unexpected end of data");
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
}

// Reads the chunks before the pixels with libpng, which inflates the profile within its own
// bound. C only from here: libpng's errors jump back to the setjmp below.
bool ReadPngProfile(png_structp png, png_infop info, PngSource* source, png_bytep* profile,
                    png_uint_32* length) {
  if (setjmp(source->jump)) return false;
  png_set_read_fn(png, source, OnPngRead);
  png_read_info(png, info);
  png_charp name = nullptr;
  int compression = 0;
  return png_get_iCCP(png, info, &name, &compression, profile, length) != 0;
}

QByteArray PngProfile(const QByteArray& data) {
  if (!FindPngChunk(data, "iCCP").data) return {};
  PngSource source{reinterpret_cast<const uchar*>(data.constData()), size_t(data.size()), 0, {}};
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnPngError, OnPngWarning);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  png_bytep profile = nullptr;
  png_uint_32 length = 0;
  QByteArray result;
  if (info && ReadPngProfile(png, info, &source, &profile, &length))
    result = QByteArray(reinterpret_cast<const char*>(profile), qsizetype(length));
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return result;
}

FileFacts PngFacts(const QByteArray& data, bool withProfile) {
  FileFacts facts;
  const PngChunk phys = FindPngChunk(data, "pHYs");
  if (phys.data && phys.length == 9 && phys.data[8] == 1) {  // unit 1: dots per metre
    facts.dpiX = DpiFromDotsPerMeter(BigEndian32(phys.data));
    facts.dpiY = DpiFromDotsPerMeter(BigEndian32(phys.data + 4));
  }
  if (withProfile) facts.iccProfile = PngProfile(data);
  return facts;
}

// ---- BMP: the info header (40 bytes and longer ones) has pixels per metre; 0 is none ----

quint32 LittleEndian16(const uchar* p) { return quint32(p[0] | p[1] << 8); }

// Uncompressed rows have a known size: the file must hold them all.
bool BmpCutOff(const QByteArray& data) {
  const auto* p = reinterpret_cast<const uchar*>(data.constData());
  const qint64 pixelsAt = LittleEndian32(p + 10);
  const bool core = LittleEndian32(p + 14) == 12;
  const qint64 width = core ? LittleEndian16(p + 18) : LittleEndian32(p + 18);
  const qint64 height = core ? LittleEndian16(p + 20) : LittleEndian32(p + 22);
  const qint64 bits = LittleEndian16(p + (core ? 24 : 28));
  const qint64 compression = core ? 0 : LittleEndian32(p + 30);
  if (compression != 0 && compression != 3 && compression != 6) return false;  // run lengths
  const qint64 stride = (width * bits + 31) / 32 * 4;
  return width > 0 && pixelsAt >= 0 && data.size() < pixelsAt + stride * std::abs(height);
}

FileFacts BmpFacts(const QByteArray& data) {
  FileFacts facts;
  if (data.size() < 14 + 40) return facts;
  facts.cutOff = BmpCutOff(data);
  const auto* header = reinterpret_cast<const uchar*>(data.constData()) + 14;
  if (LittleEndian32(header) < 40) return facts;
  const qint32 x = LittleEndian32(header + 24), y = LittleEndian32(header + 28);
  if (x > 0 && y > 0) {
    facts.dpiX = DpiFromDotsPerMeter(x);
    facts.dpiY = DpiFromDotsPerMeter(y);
  }
  return facts;
}

// ---- GIF: the first image must end with its block terminator within the data ----

class GifWalk {
 public:
  explicit GifWalk(const QByteArray& data)
      : p_(reinterpret_cast<const uchar*>(data.constData())), size_(data.size()) {}

  bool FirstImageComplete() {
    at_ = 6;
    const int flags = Byte(at_ + 4);
    at_ += 7;
    SkipColorTable(flags);
    while (at_ < size_) {
      const int block = Byte(at_++);
      if (block == 0x21) {  // extension: label, then sub-blocks
        ++at_;
        if (!SkipSubBlocks()) return false;
      } else if (block == 0x2C) {  // image: descriptor, colours, LZW code size, sub-blocks
        const int imageFlags = Byte(at_ + 8);
        at_ += 9;
        SkipColorTable(imageFlags);
        ++at_;
        return SkipSubBlocks();
      } else {
        return false;  // trailer or garbage before any image
      }
    }
    return false;
  }

 private:
  int Byte(qsizetype at) const { return at < size_ ? p_[at] : 0; }
  void SkipColorTable(int flags) {
    if (flags & 0x80) at_ += 3 * (qsizetype(2) << (flags & 7));
  }
  bool SkipSubBlocks() {
    while (at_ < size_) {
      const int length = p_[at_++];
      if (length == 0) return true;
      at_ += length;
    }
    return false;
  }

  const uchar* p_;
  qsizetype size_;
  qsizetype at_ = 0;
};

// ---- TIFF ----

FileFacts TiffFacts(const QByteArray& data, bool withProfile) {
  FileFacts facts;
  TiffTags tags = ReadTiffTags(data);
  const double perInch = tags.resolutionUnit == 3 ? 2.54 : tags.resolutionUnit == 2 ? 1 : 0;
  if (perInch > 0 && tags.xResolution > 0 && tags.yResolution > 0) {
    facts.dpiX = tags.xResolution * perInch;
    facts.dpiY = tags.yResolution * perInch;
    if (tags.orientation >= 5) std::swap(facts.dpiX, facts.dpiY);  // Qt turns the page upright
  }
  if (withProfile) facts.iccProfile = std::move(tags.iccProfile);
  return facts;
}

}  // namespace

FileFacts ReadFileFacts(const QByteArray& data, Kind kind, bool withProfile) {
  switch (kind) {
    case Kind::Png:
      return PngFacts(data, withProfile);
    case Kind::Bmp:
      return BmpFacts(data);
    case Kind::Gif: {
      FileFacts facts;
      facts.cutOff = !GifWalk(data).FirstImageComplete();
      return facts;
    }
    case Kind::Tiff:
      return TiffFacts(data, withProfile);
    default:
      return {};
  }
}

}  // namespace fw::codecs::detail

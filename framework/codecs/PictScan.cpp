// Reading a PICT's header, and walking its opcodes before ImageMagick sees them. The walk
// reads each opcode the way ImageMagick's PICT coder will, and refuses the opcodes it would
// read differently from QuickDraw (text, regions, pixel patterns, reserved ones): so the
// coder only gets data whose every length lies within the file and whose every rectangle
// is within the pixel bound.
#include <optional>

#include "framework/codecs/Pict.h"

namespace fw::codecs::pict {

namespace {

constexpr qsizetype kFileHeaderSize = 512;
constexpr int kEndOfPicture = 0x00FF;

struct Rect {
  int top, left, bottom, right;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// A cursor over the picture that fails, and stays failed, on any read past the end.
class Cursor {
 public:
  Cursor(const QByteArray& data, qsizetype at)
      : data_(reinterpret_cast<const uchar*>(data.constData())), size_(data.size()), at_(at) {}

  bool ok() const { return ok_; }
  void Fail() { ok_ = false; }
  // The file header is 512 bytes or none: parity is the same with or without it.
  bool AtOddOffset() const { return at_ % 2 != 0; }

  void Skip(qint64 count) {
    if (!ok_ || count < 0 || count > size_ - at_)
      ok_ = false;
    else
      at_ += qsizetype(count);
  }
  int U8() {
    if (!ok_ || at_ >= size_) {
      ok_ = false;
      return 0;
    }
    return data_[at_++];
  }
  int U16() {
    const int high = U8();
    return high << 8 | U8();
  }
  qint64 U32() {
    const qint64 high = U16();
    return high << 16 | U16();
  }
  // A rectangle as ImageMagick accepts it: no negative side, not upside down.
  Rect ReadRect() {
    Rect r{Signed16(), Signed16(), Signed16(), Signed16()};
    if (r.top < 0 || r.left < 0 || r.bottom < r.top || r.right < r.left) ok_ = false;
    return r;
  }

 private:
  int Signed16() { return qint16(quint16(U16())); }

  const uchar* data_;
  qsizetype size_;
  qsizetype at_;
  bool ok_ = true;
};

bool IsWithinBound(const Rect& r) { return detail::FitsPixelBound(r.Width(), r.Height()); }

// Data lengths of the opcodes without variable data, as QuickDraw and ImageMagick agree on
// them; -1 for the opcodes this walk refuses or handles itself.
int FixedLength(int op) {
  // clang-format off
  static const int kLengths[0xA1] = {
      // 0x00 - 0x0F
      0, -1, 8, 2, 1, 2, 4, 4, 2, 8, 8, 4, 4, 2, 4, 4,
      // 0x10 - 0x1F (0x11 version and 0x12 - 0x14 pixel patterns are refused)
      8, -1, -1, -1, -1, 2, 2, 0, 0, 0, 6, 6, 0, 6, 0, 6,
      // 0x20 - 0x2F (text and the reserved 0x24 - 0x27, 0x2C - 0x2F are refused)
      8, 4, 6, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
      // 0x30 - 0x6F: rectangles, rounded rectangles, ovals, arcs and their "same" forms
      8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0,
      8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0,
      8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0,
      12, 12, 12, 12, 12, 12, 12, 12, 4, 4, 4, 4, 4, 4, 4, 4,
      // 0x70 - 0x7F: polygons (handled apart), then their "same" forms
      -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0,
      // 0x80 - 0x8F: regions (refused), then their "same" forms
      -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0,
      // 0x90 - 0x9F: pixel maps (handled apart) and reserved
      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
      // 0xA0 short comment
      2};
  // clang-format on
  return op >= 0 && op < 0xA1 ? kLengths[op] : -1;
}

// The pixel data after a pixel map, read the way the coder unpacks it.
void SkipPixelRows(Cursor& in, int rows, qint64 bytesPerLine, qint64 maxPacked) {
  if (bytesPerLine < 8) {
    in.Skip(bytesPerLine * rows);
    return;
  }
  for (int y = 0; y < rows && in.ok(); ++y) {
    const qint64 packed = bytesPerLine > 200 ? in.U16() : in.U8();  // the coder's threshold
    if (packed == 0 || packed >= maxPacked) in.Fail();
    in.Skip(packed);
  }
}

struct PixMapInfo {
  int bitsPerPixel = 1;
  int components = 1;
};

PixMapInfo ReadPixMap(Cursor& in, bool direct) {
  in.Skip(4);      // version, pack type
  in.Skip(4 + 8);  // pack size, resolutions
  in.Skip(2);      // pixel type
  PixMapInfo info{in.U16(), in.U16()};
  const int componentSize = in.U16();
  in.Skip(12);  // plane bytes, table, reserved
  const bool usable = direct ? (info.bitsPerPixel == 16 || info.bitsPerPixel == 32) &&
                                   (info.components == 3 || info.components == 4)
                             : (info.bitsPerPixel == 1 || info.bitsPerPixel == 2 ||
                                info.bitsPerPixel == 4 || info.bitsPerPixel == 8) &&
                                   info.components == 1;
  if (!usable || componentSize <= 0 || componentSize > 16) in.Fail();
  return info;
}

void SkipRegion(Cursor& in) {
  const int length = in.U16();
  if (length < 10) in.Fail();
  in.Skip(length - 2);
}

// BitsRect, BitsRgn, PackBitsRect, PackBitsRgn, DirectBitsRect, DirectBitsRgn.
void SkipPixelOpcode(Cursor& in, int op) {
  const bool direct = op == 0x9A || op == 0x9B;
  if (direct) in.Skip(4);  // base address
  const int rowBytes = in.U16();
  const Rect bounds = in.ReadRect();
  if (!IsWithinBound(bounds)) in.Fail();
  const bool pixMap = direct || (rowBytes & 0x8000) != 0;
  PixMapInfo info;
  if (pixMap) info = ReadPixMap(in, direct);
  if (!direct && pixMap) {
    in.Skip(4 + 2);  // seed, flags
    const int colors = in.U16() + 1;
    if (colors > 256) in.Fail();
    in.Skip(qint64(colors) * 8);
  }
  in.ReadRect();  // source
  in.ReadRect();  // destination
  in.Skip(2);     // transfer mode
  if (op == 0x91 || op == 0x99 || op == 0x9B) SkipRegion(in);
  if (!in.ok()) return;
  const qint64 columns = bounds.Width();
  qint64 bytesPerLine = direct ? 0 : (rowBytes & 0x7FFF);
  if (bytesPerLine == 0)
    bytesPerLine = info.bitsPerPixel == 16   ? columns * 2
                   : info.bitsPerPixel == 32 ? columns * info.components
                                             : columns;
  const qint64 maxPacked = direct ? (4 * columns) | 0x8000 : columns | 0x8000;
  SkipPixelRows(in, bounds.Height(), bytesPerLine, maxPacked);
}

// Compressed QuickTime data: ImageMagick takes it for a JPEG after a 154-byte description
// (whose rectangle only places it). The JPEG's own size meets ImageMagick's resource limits.
void SkipEmbeddedJpeg(Cursor& in) {
  const qint64 length = in.U32();
  if (length <= 154) in.Fail();
  in.Skip(24);
  in.ReadRect();
  in.Skip(122);
  if (in.U8() != 0xFF || in.U8() != 0xD8) in.Fail();
  in.Skip(length - 154 - 2);
}

void SkipLongComment(Cursor& in) {
  in.Skip(2);  // kind
  const int length = in.U16();
  if (length > 0 && length < 4) in.Fail();  // the coder would read 4 bytes regardless
  in.Skip(length);
}

// Handles one opcode; true when it drew pixels.
bool SkipOpcode(Cursor& in, int op) {
  const int fixed = FixedLength(op);
  if (fixed >= 0) {
    in.Skip(fixed);
    return false;
  }
  switch (op) {
    case 0x01: {  // clip region; a plain rectangle (size 10) becomes the canvas
      const int length = in.U16();
      if (length < 10) in.Fail();
      if (length == 10 && !IsWithinBound(in.ReadRect())) in.Fail();
      if (length > 10) in.Skip(length - 2);
      return false;
    }
    case 0x70:
    case 0x71:
    case 0x72:
    case 0x73:
    case 0x74:
      SkipRegion(in);  // a polygon: size word, bounding box, points
      return false;
    case 0x90:
    case 0x91:
    case 0x98:
    case 0x99:
    case 0x9A:
    case 0x9B:
      SkipPixelOpcode(in, op);
      return true;
    case 0xA1:
      SkipLongComment(in);
      return false;
    case 0x0C00:
      in.Skip(24);
      return false;
    case 0x8200:
      SkipEmbeddedJpeg(in);
      return true;
    default:
      if ((op >= 0xB0 && op <= 0xCF) || (op >= 0x8000 && op <= 0x80FF)) return false;
      in.Fail();
      return false;
  }
}

}  // namespace

std::optional<PictHeader> ReadPictHeader(const QByteArray& data) {
  for (qsizetype start : {kFileHeaderSize, qsizetype(0)}) {
    Cursor in(data, start);
    in.Skip(2);  // picture size: of no use, it overflows past 32 KB
    const Rect frame = in.ReadRect();
    const int first = in.U16();
    int version = 0;
    if (first == 0x0011 && in.U16() == 0x02FF)
      version = 2;
    else if (first == 0x1101)
      version = 1;
    if (in.ok() && version != 0 && frame.Width() > 0 && frame.Height() > 0)
      return PictHeader{start, version, frame.Width(), frame.Height()};
  }
  return std::nullopt;
}

bool IsSoundPict(const QByteArray& data, const PictHeader& header) {
  const qsizetype opcodesAt = header.start + 2 + 8 + (header.version == 2 ? 4 : 2);
  Cursor in(data, opcodesAt);
  bool drewPixels = false;
  while (in.ok()) {
    if (header.version == 2 && in.AtOddOffset()) in.Skip(1);
    const int op = header.version == 2 ? in.U16() : in.U8();
    if (!in.ok()) break;
    if (op == kEndOfPicture) return drewPixels;
    drewPixels = SkipOpcode(in, op) || drewPixels;
  }
  return false;
}

}  // namespace fw::codecs::pict

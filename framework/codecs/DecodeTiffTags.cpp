// A reader of the few tags decoding needs from a TIFF structure: the first directory of a
// TIFF file or of a JPEG's Exif block. Every offset is checked against the data.
#include <optional>

#include "framework/codecs/Decode.h"

namespace fw::codecs::detail {

namespace {

enum Tag : quint16 {
  kOrientation = 274,
  kXResolution = 282,
  kYResolution = 283,
  kResolutionUnit = 296,
  kIccProfile = 34675,
};
enum Type : quint16 { kByte = 1, kShort = 3, kLong = 4, kRational = 5, kUndefined = 7 };

class TiffView {
 public:
  // Keeps a bare pointer into the array without copying it, so `data` must outlive the view.
  explicit TiffView(const QByteArray& data)
      : data_(reinterpret_cast<const uchar*>(data.constData())), size_(quint64(data.size())) {
    // Anything but 'I' is read as big-endian; ReadTiffTags has already insisted on a complete "II"
    // or "MM" signature.
    littleEndian_ = size_ >= 2 && data_[0] == 'I';
  }

  std::optional<quint32> U16(quint64 at) const {
    if (at + 2 > size_) return std::nullopt;
    const uchar* p = data_ + at;
    return littleEndian_ ? quint32(p[0] | p[1] << 8) : quint32(p[0] << 8 | p[1]);
  }
  std::optional<quint32> U32(quint64 at) const {
    // Built from two U16 reads, which brings the bounds checks along; the second half is the high
    // one in little-endian data and the low one otherwise.
    const auto a = U16(at), b = U16(at + 2);
    if (!a || !b) return std::nullopt;
    return littleEndian_ ? *a | *b << 16 : *a << 16 | *b;
  }
  QByteArray Bytes(quint64 at, quint64 count) const {
    // Subtracting from size_ instead of adding at + count keeps the check from wrapping around.
    if (at > size_ || count > size_ - at) return {};
    return QByteArray(reinterpret_cast<const char*>(data_ + at), qsizetype(count));
  }

 private:
  const uchar* data_;
  quint64 size_;
  bool littleEndian_ = true;
};

quint64 TypeSize(quint32 type) {
  switch (type) {
    case kByte:
    case kUndefined:
      return 1;
    case kShort:
      return 2;
    case kLong:
      return 4;
    case kRational:
      return 8;
    default:
      return 0;
  }
}

// One directory entry: tag, type, count, and its value (inline when it fits in 4 bytes).
struct Entry {
  quint32 tag, type, count;
  quint64 valueAt;
};

std::optional<quint32> Integer(const TiffView& tiff, const Entry& e) {
  if (e.count < 1) return std::nullopt;
  // A short fills only the first two of the four inline bytes, so its width matters: big-endian 00
  // 06 00 00 is 6 here, but U32 would give 393216.
  if (e.type == kShort) return tiff.U16(e.valueAt);
  if (e.type == kLong) return tiff.U32(e.valueAt);
  return std::nullopt;
}

double Rational(const TiffView& tiff, const Entry& e) {
  // 0 stands for an unusable resolution: wrong type, no value, value outside the data or zero
  // denominator.
  if (e.type != kRational || e.count < 1) return 0;
  const auto numerator = tiff.U32(e.valueAt), denominator = tiff.U32(e.valueAt + 4);
  if (!numerator || !denominator || *denominator == 0) return 0;
  return double(*numerator) / double(*denominator);
}

void Take(const TiffView& tiff, const Entry& e, TiffTags& tags) {
  switch (e.tag) {
    case kOrientation:
      // An unreadable or out-of-range value leaves the field as it was.
      if (auto v = Integer(tiff, e); v && *v >= 1 && *v <= 8) tags.orientation = int(*v);
      break;
    case kXResolution:
      tags.xResolution = Rational(tiff, e);
      break;
    case kYResolution:
      tags.yResolution = Rational(tiff, e);
      break;
    case kResolutionUnit:
      if (auto v = Integer(tiff, e); v && *v >= 1 && *v <= 3) tags.resolutionUnit = int(*v);
      break;
    case kIccProfile:
      if (e.type == kUndefined || e.type == kByte) tags.iccProfile = tiff.Bytes(e.valueAt, e.count);
      break;
    default:
      break;
  }
}

}  // namespace

TiffTags ReadTiffTags(const QByteArray& data) {
  TiffTags tags;
  // The explicit length keeps the zero byte in the comparison.
  if (!data.startsWith(QByteArray("II*\0", 4)) && !data.startsWith(QByteArray("MM\0*", 4)))
    return tags;
  const TiffView tiff(data);
  const auto directory = tiff.U32(4);
  const auto count = directory ? tiff.U16(*directory) : std::nullopt;
  if (!count) return tags;
  for (quint32 i = 0; i < *count; ++i) {
    // Entries are 12 bytes each, after the 2-byte count: with the directory at 8, entry 0 starts
    // at 10 and entry 1 at 22.
    const quint64 at = quint64(*directory) + 2 + 12 * quint64(i);
    const auto tag = tiff.U16(at), type = tiff.U16(at + 2), n = tiff.U32(at + 4);
    // A directory cut short ends the loop, and the tags taken so far are kept.
    if (!tag || !type || !n) break;
    // The 64-bit product cannot overflow. An unknown type gives 0 and counts as inline, but Take's
    // type checks ignore it.
    const quint64 bytes = TypeSize(*type) * *n;
    quint64 valueAt = at + 8;
    // One rational takes 8 bytes, so the field holds an offset to it; two shorts take 4 and sit in
    // the field itself.
    if (bytes > 4) {
      const auto offset = tiff.U32(at + 8);
      if (!offset) break;
      valueAt = *offset;
    }
    Take(tiff, Entry{*tag, *type, *n, valueAt}, tags);
  }
  return tags;
}

int ExifOrientation(const QByteArray& app1) {
  if (!app1.startsWith(QByteArray("Exif\0\0", 6))) return 1;
  // Offsets in the block count from its TIFF header, so the 6-byte prefix has to go first.
  return ReadTiffTags(app1.mid(6)).orientation;
}

}  // namespace fw::codecs::detail

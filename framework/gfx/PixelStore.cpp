#include "framework/gfx/PixelStore.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/gfx/Parallel.h"

namespace fw::gfx {
namespace {

// (x * a + y * b) / 255 on all four channels at once, rounded; a + b == 255.
inline quint32 Interpolate255(quint32 x, quint32 a, quint32 y, quint32 b) {
  quint32 t = (x & 0xff00ff) * a + (y & 0xff00ff) * b;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a + ((y >> 8) & 0xff00ff) * b;
  x = x + ((x >> 8) & 0xff00ff) + 0x800080;
  x &= 0xff00ff00;
  return x | t;
}

// Every channel times a / 255, rounded.
inline quint32 Multiply255(quint32 x, quint32 a) {
  quint32 t = (x & 0xff00ff) * a;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = x + ((x >> 8) & 0xff00ff) + 0x800080;
  x &= 0xff00ff00;
  return x | t;
}

// The blend of one row of coverage over one row of pixels. `alphaOf` maps a coverage to the
// colour's weight; an opaque colour takes the exact interpolation, so that weight 255
// gives the colour itself and weight 0 leaves the pixel as it was.
struct RowBlender {
  quint32 colour;
  bool opaque;
  int alphaOf[256];

  void Blend(const uchar* cover, quint32* dst, int count) const {
    int x = 0;
    while (x < count) {
      // Runs of no coverage are most of a mask: skip them eight at a time.
      if (x + 8 <= count) {
        quint64 eight;
        std::memcpy(&eight, cover + x, 8);
        if (eight == 0) {
          x += 8;
          continue;
        }
      }
      const int a = alphaOf[cover[x]];
      if (a != 0) dst[x] = BlendPixel(dst[x], a);
      ++x;
    }
  }

  quint32 BlendPixel(quint32 d, int a) const {
    if (opaque) return a == 255 ? colour : Interpolate255(colour, quint32(a), d, quint32(255 - a));
    const quint32 s = Multiply255(colour, quint32(a));
    return s + Multiply255(d, 255 - (s >> 24));
  }
};

// A row copied with streaming stores: it goes to memory without first being read into the
// cache, a third less memory traffic for rows that nothing else touches now.
void StreamRow(quint32* to, const quint32* from, size_t count) {
#if defined(__SSE2__)
  size_t i = 0;
  for (; i < count && (reinterpret_cast<quintptr>(to + i) & 15) != 0; ++i) to[i] = from[i];
  for (; i + 16 <= count; i += 16) {
    const auto* s = reinterpret_cast<const __m128i*>(from + i);
    auto* d = reinterpret_cast<__m128i*>(to + i);
    const __m128i a = _mm_loadu_si128(s), b = _mm_loadu_si128(s + 1), c = _mm_loadu_si128(s + 2),
                  e = _mm_loadu_si128(s + 3);
    _mm_stream_si128(d, a);
    _mm_stream_si128(d + 1, b);
    _mm_stream_si128(d + 2, c);
    _mm_stream_si128(d + 3, e);
  }
  for (; i < count; ++i) to[i] = from[i];
#else
  std::memcpy(to, from, count * 4);
#endif
}

void EndStreaming() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

}  // namespace

PixelStore::PixelStore(QImage image)
    : image_(std::move(image)), width_(image_.width()), height_(image_.height()) {}

QImage& PixelStore::Image() {
  Resolve();
  return image_;
}

void PixelStore::DeferErase() {
  source_ = QImage();
  pending_ = Pending::Erase;
}

void PixelStore::DeferCopy(const QImage& sameSizeSource) {
  source_ = sameSizeSource;  // shares the data; the source is read when the copy is done
  pending_ = Pending::Copy;
}

quint32* PixelStore::BufferForOverwrite() {
  if (!image_.isDetached()) {
    QImage fresh(width_, height_, image_.format());
    if (fresh.isNull()) return reinterpret_cast<quint32*>(image_.bits());  // copy after all
    image_ = std::move(fresh);
  }
  return reinterpret_cast<quint32*>(image_.bits());
}

void PixelStore::Resolve() {
  if (pending_ == Pending::None) return;
  BlendMask(CoverageMask{}, 0, 0);
}

void PixelStore::BlendMask(const CoverageMask& mask, quint32 colour, int alpha) {
  const Pending pending = pending_;
  const QRect area = mask.rect.intersected(QRect(0, 0, width_, height_));
  const bool blending = alpha > 0 && !area.isEmpty() && !mask.coverage.isNull();
  if (pending == Pending::None && !blending) return;

  RowBlender blender{colour, (colour >> 24) == 255, {}};
  for (int c = 0; c < 256; ++c) blender.alphaOf[c] = (c * alpha + 127) / 255;

  quint32* const pixels = pending == Pending::None ? reinterpret_cast<quint32*>(image_.bits())
                                                    : BufferForOverwrite();
  const qsizetype stride = image_.bytesPerLine() / 4;
  const uchar* const source = pending == Pending::Copy ? source_.constBits() : nullptr;
  const qsizetype sourceStride = source_.bytesPerLine() / 4;
  const size_t rowBytes = size_t(width_) * 4;

  auto blendRow = [&](int y) {
    if (!blending || y < area.top() || y > area.bottom()) return;
    const uchar* cover = mask.coverage.constScanLine(y - mask.rect.top()) + (area.left() - mask.rect.left());
    blender.Blend(cover, pixels + y * stride + area.left(), area.width());
  };

  if (pending == Pending::None) {
    // Only the rows under the mask change.
    ParallelRows(area.height(), area.width(), [&](int first, int end) {
      for (int y = area.top() + first; y < area.top() + end; ++y) blendRow(y);
    });
  } else {
    ParallelRows(height_, width_, [&](int first, int end) {
      for (int y = first; y < end; ++y) {
        quint32* row = pixels + y * stride;
        const bool blended = blending && y >= area.top() && y <= area.bottom();
        const quint32* from = source ? reinterpret_cast<const quint32*>(source) + y * sourceStride : nullptr;
        if (!from)
          std::memset(row, 0, rowBytes);
        else if (blended)
          std::memcpy(row, from, rowBytes);
        else
          StreamRow(row, from, size_t(width_));
        if (blended) blendRow(y);
      }
      EndStreaming();
    });
  }
  source_ = QImage();
  pending_ = Pending::None;
}

}  // namespace fw::gfx

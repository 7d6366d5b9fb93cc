#include "framework/gfx/Scaling.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/gfx/Parallel.h"

namespace fw::gfx {
namespace {

// Weights are in 1/256 of a source pixel.
constexpr int kFullWeight = 256;

// The source pixels [first, last] that one output pixel covers: the first and the last
// in part (by their weights), the ones between in full.
struct Span {
  int first = 0, last = -1;
  int firstWeight = 0, lastWeight = 0;
  double inverseTotal = 0;  // 1 / the sum of the weights
};

// The spans of `count` output pixels over the source range [start, start + length),
// clamped to the `limit` source pixels that exist; weights in 1/`full` of a pixel.
std::vector<Span> SpansOf(double start, double length, int count, int limit, int full = kFullWeight) {
  std::vector<Span> spans(size_t(std::max(count, 0)));
  for (int o = 0; o < count; ++o) {
    const double x0 = std::clamp(start + length * o / count, 0.0, double(limit));
    const double x1 = std::clamp(start + length * (o + 1) / count, 0.0, double(limit));
    Span& s = spans[size_t(o)];
    s.first = int(std::floor(x0));
    s.last = int(std::ceil(x1)) - 1;
    if (s.last > s.first) {
      s.firstWeight = int(std::lround((s.first + 1 - x0) * full));
      s.lastWeight = int(std::lround((x1 - s.last) * full));
      // A pixel touched by less than a weight step counts for nothing: leave it out.
      if (s.firstWeight == 0) ++s.first, s.firstWeight = full;
      if (s.lastWeight == 0) --s.last, s.lastWeight = full;
    }
    if (s.last <= s.first) {
      // Within one pixel (or nothing of the source under it): that pixel alone.
      s.first = s.last = std::clamp(int(std::floor((x0 + x1) / 2)), 0, limit - 1);
      s.firstWeight = full;
      s.lastWeight = 0;
    }
    const int middle = std::max(0, s.last - s.first - 1);
    const int total = s.first == s.last ? s.firstWeight : s.firstWeight + s.lastWeight + middle * full;
    s.inverseTotal = 1.0 / total;
  }
  return spans;
}

// The output pixel from its four weighted channel sums: each divided by the weights' total
// (column total x row total), rounded. In doubles, so that no total loses precision.
inline quint32 MeanPixel(const quint64* sum, const Span& column, const Span& row) {
  const double inverse = column.inverseTotal * row.inverseTotal;
  auto channel = [&](int k) { return quint32(std::min(255.0, std::floor(double(sum[k]) * inverse + 0.5))); };
  return channel(0) | (channel(1) << 8) | (channel(2) << 16) | (channel(3) << 24);
}

// Where the bands write: the output's pixels, taken once before the work is shared out.
struct OutputRows {
  uchar* bits;
  qsizetype bytesPerLine;
  quint32* Row(int y) const { return reinterpret_cast<quint32*>(bits + y * bytesPerLine); }
};

// One output row from the column sums down its source rows (four a column, from column
// `left` on): each output pixel adds up the columns it covers, its edge columns weighted;
// `sumMiddle(at, count, total)` adds up the whole columns between them.
template <class Sum, class SumMiddle>
void WriteOutputRow(const Sum* sums, int left, const std::vector<Span>& columns, const Span& row, quint32* dst,
                    SumMiddle sumMiddle) {
  for (size_t ox = 0; ox < columns.size(); ++ox) {
    const Span& c = columns[ox];
    const Sum* at = sums + size_t(c.first - left) * 4;
    quint64 sum[4];
    for (int k = 0; k < 4; ++k) sum[k] = quint64(at[k]) * quint64(c.firstWeight);
    if (c.last > c.first) {
      quint64 middle[4];
      sumMiddle(at + 4, c.last - c.first - 1, middle);
      const Sum* last = sums + size_t(c.last - left) * 4;
      for (int k = 0; k < 4; ++k) sum[k] += middle[k] * kFullWeight + quint64(last[k]) * quint64(c.lastWeight);
    }
    dst[ox] = MeanPixel(sum, c, row);
  }
}

// Column sums of the source rows of one output row, byte by byte (four channels a pixel).
// Rows in full go to 16-bit sums (up to 256 of them), rows in part to 32-bit sums weighted
// in 1/256; Flush folds the first into the second.
void AddFullRow(quint16* sums, const uchar* bytes, size_t count) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= count; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    auto* s = reinterpret_cast<__m128i*>(sums + i);
    _mm_storeu_si128(s, _mm_add_epi16(_mm_loadu_si128(s), _mm_unpacklo_epi8(v, zero)));
    _mm_storeu_si128(s + 1, _mm_add_epi16(_mm_loadu_si128(s + 1), _mm_unpackhi_epi8(v, zero)));
  }
#endif
  for (; i < count; ++i) sums[i] = quint16(sums[i] + bytes[i]);
}

// Adds (or with `replace`, stores) the row's bytes times `weight` into the sums.
void AddWeightedRow(quint32* sums, const uchar* bytes, size_t count, int weight, bool replace = false) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i w = _mm_set1_epi16(short(weight));
  for (; i + 16 <= count; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), w);  // at most 255 * 256
    const __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), w);
    const __m128i parts[4] = {_mm_unpacklo_epi16(lo, zero), _mm_unpackhi_epi16(lo, zero),
                              _mm_unpacklo_epi16(hi, zero), _mm_unpackhi_epi16(hi, zero)};
    auto* s = reinterpret_cast<__m128i*>(sums + i);
    for (int k = 0; k < 4; ++k)
      _mm_storeu_si128(s + k, replace ? parts[k] : _mm_add_epi32(_mm_loadu_si128(s + k), parts[k]));
  }
#endif
  for (; i < count; ++i) sums[i] = (replace ? 0 : sums[i]) + quint32(bytes[i]) * quint32(weight);
}

// Folds the 16-bit sums of rows in full (weight 256 each) into the 32-bit sums and
// empties them.
void Flush(quint32* sums, quint16* full, size_t count) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= count; i += 8) {
    auto* f = reinterpret_cast<__m128i*>(full + i);
    const __m128i v = _mm_loadu_si128(f);
    _mm_storeu_si128(f, zero);
    auto* s = reinterpret_cast<__m128i*>(sums + i);
    _mm_storeu_si128(s, _mm_add_epi32(_mm_loadu_si128(s), _mm_slli_epi32(_mm_unpacklo_epi16(v, zero), 8)));
    _mm_storeu_si128(s + 1, _mm_add_epi32(_mm_loadu_si128(s + 1), _mm_slli_epi32(_mm_unpackhi_epi16(v, zero), 8)));
  }
#endif
  for (; i < count; ++i) {
    sums[i] += quint32(full[i]) << 8;
    full[i] = 0;
  }
}

#if defined(__SSE2__)
// One pixel's four channel sums as 32-bit lanes.
inline __m128i SumLanes(const quint32* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
inline __m128i SumLanes(const quint16* at) {
  return _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), _mm_setzero_si128());
}
#endif

// The channel sums of `count` neighbouring pixels' column sums (16- or 32-bit). 32-bit lanes
// suffice unless `wide` (an output pixel covering 65000 source pixels or more).
template <class Sum>
void SumPixels(const Sum* at, int count, bool wide, quint64* total) {
  int x = 0;
  std::fill(total, total + 4, 0);
#if defined(__SSE2__)
  if (!wide) {
    __m128i lanes = _mm_setzero_si128();
    for (; x < count; ++x) lanes = _mm_add_epi32(lanes, SumLanes(at + x * 4));
    alignas(16) quint32 parts[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(parts), lanes);
    std::copy(parts, parts + 4, total);
  }
#endif
  for (; x < count; ++x)
    for (int k = 0; k < 4; ++k) total[k] += at[x * 4 + k];
}

// One band of output rows.
void AverageRows(const QImage& image, const std::vector<Span>& columns, const std::vector<Span>& rows,
                 int firstRow, int endRow, const OutputRows& out) {
  // Only the source columns under the output are summed.
  const int left = columns.front().first, right = columns.back().last;
  const size_t count = size_t(right - left + 1) * 4;
  std::vector<quint16> full(count);
  std::vector<quint32> sums(count);
  auto bytesOf = [&](int y) { return image.constScanLine(y) + size_t(left) * 4; };
  const double covered = double(right - left + 1) / double(columns.size()) * (rows.back().last - rows.front().first + 1) /
                         double(rows.size());
  const bool wideSums = covered * 4 > 65000;

  for (int oy = firstRow; oy < endRow; ++oy) {
    const Span& r = rows[size_t(oy)];
    AddWeightedRow(sums.data(), bytesOf(r.first), count, r.firstWeight, true);
    int fullRows = 0;
    for (int y = r.first + 1; y < r.last; ++y) {
      AddFullRow(full.data(), bytesOf(y), count);
      if (++fullRows == 256) Flush(sums.data(), full.data(), count), fullRows = 0;
    }
    if (fullRows > 0) Flush(sums.data(), full.data(), count);
    if (r.last > r.first) AddWeightedRow(sums.data(), bytesOf(r.last), count, r.lastWeight);

    WriteOutputRow(sums.data(), left, columns, r, out.Row(oy),
                   [&](const quint32* at, int n, quint64* total) { SumPixels(at, n, wideSums, total); });
  }
}

// Rows of an output row that fit 16-bit sums: at most this many source rows, weighted in
// 1/16 of a row, so that a sum never passes 255 x 256.
constexpr int kShallowRows = 16;
constexpr int kRowStep = 16;

// Adds (or with `replace`, stores) the row's bytes times `weight` (1 to 16) into 16-bit sums.
void AddRowShallow(quint16* sums, const uchar* bytes, size_t count, int weight, bool replace) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i w = _mm_set1_epi16(short(weight));
  for (; i + 16 <= count; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
    if (weight == kRowStep) {
      lo = _mm_slli_epi16(lo, 4);
      hi = _mm_slli_epi16(hi, 4);
    } else {
      lo = _mm_mullo_epi16(lo, w);
      hi = _mm_mullo_epi16(hi, w);
    }
    auto* s = reinterpret_cast<__m128i*>(sums + i);
    if (!replace) {
      lo = _mm_add_epi16(lo, _mm_loadu_si128(s));
      hi = _mm_add_epi16(hi, _mm_loadu_si128(s + 1));
    }
    _mm_storeu_si128(s, lo);
    _mm_storeu_si128(s + 1, hi);
  }
#endif
  for (; i < count; ++i) sums[i] = quint16((replace ? 0 : sums[i]) + bytes[i] * weight);
}

// One band of output rows when every output row covers at most kShallowRows source rows
// (rows' weights in 1/16): one 16-bit pass a source row, no wider sums down the rows.
void AverageRowsShallow(const QImage& image, const std::vector<Span>& columns, const std::vector<Span>& rows,
                        int firstRow, int endRow, const OutputRows& out) {
  const int left = columns.front().first, right = columns.back().last;
  const size_t count = size_t(right - left + 1) * 4;
  std::vector<quint16> sums(count);
  auto bytesOf = [&](int y) { return image.constScanLine(y) + size_t(left) * 4; };

  for (int oy = firstRow; oy < endRow; ++oy) {
    const Span& r = rows[size_t(oy)];
    AddRowShallow(sums.data(), bytesOf(r.first), count, r.firstWeight, true);
    for (int y = r.first + 1; y < r.last; ++y) AddRowShallow(sums.data(), bytesOf(y), count, kRowStep, false);
    if (r.last > r.first) AddRowShallow(sums.data(), bytesOf(r.last), count, r.lastWeight, false);

    // 32-bit lanes hold up to 65000 columns of 255 x 256.
    WriteOutputRow(sums.data(), left, columns, r, out.Row(oy),
                   [](const quint16* at, int n, quint64* total) { SumPixels(at, n, n >= 65000, total); });
  }
}

}  // namespace

QImage AreaAverage(const QImage& image, const QRectF& source, QSize size) {
  if (image.isNull() || size.isEmpty()) return {};
  QImage in = image.format() == QImage::Format_ARGB32_Premultiplied
                  ? image
                  : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return {};
  const auto columns = SpansOf(source.left(), source.width(), size.width(), in.width());
  const double sourcePerRow = double(in.width()) * std::max(1.0, source.height() / size.height());
  // Most shrinks (a photo into the preview) cover a few source rows an output row: those
  // take the 16-bit path; deeper ones sum down in 32 bits.
  const auto shallowRows = SpansOf(source.top(), source.height(), size.height(), in.height(), kRowStep);
  const bool shallow = std::all_of(shallowRows.begin(), shallowRows.end(),
                                   [](const Span& r) { return r.last - r.first + 1 <= kShallowRows; });
  const auto rows = shallow ? shallowRows : SpansOf(source.top(), source.height(), size.height(), in.height());
  const OutputRows rowsOut{out.bits(), out.bytesPerLine()};  // detached here, not in the bands
  ParallelRows(size.height(), std::int64_t(sourcePerRow), [&](int first, int end) {
    if (shallow)
      AverageRowsShallow(in, columns, rows, first, end, rowsOut);
    else
      AverageRows(in, columns, rows, first, end, rowsOut);
  });
  return out;
}

void DrawImageScaled(QPainter& painter, const QImage& image, const QRectF& dest, const QRectF& source) {
  if (image.isNull() || dest.isEmpty() || source.isEmpty()) return;
  if (dest.size() == source.size()) {
    painter.drawImage(dest.topLeft(), image, source);
    return;
  }
  const QTransform& world = painter.worldTransform();
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
  const bool shrinks = dest.width() * ratio < source.width() || dest.height() * ratio < source.height();
  painter.save();
  if (shrinks && world.type() <= QTransform::TxTranslate) {
    // Average into exactly the device pixels that the destination covers, then put that
    // image on them 1:1.
    const QRectF device = dest.translated(world.dx(), world.dy());
    const QRect pixels(int(std::lround(device.left() * ratio)), int(std::lround(device.top() * ratio)),
                       std::max(1, int(std::lround(device.width() * ratio))),
                       std::max(1, int(std::lround(device.height() * ratio))));
    QImage fitted = AreaAverage(image, source, pixels.size());
    fitted.setDevicePixelRatio(ratio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPointF(pixels.left() / ratio - world.dx(), pixels.top() / ratio - world.dy()), fitted);
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(dest, image, source);
  }
  painter.restore();
}

}  // namespace fw::gfx

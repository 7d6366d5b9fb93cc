// The coverage of a text shape over a picture: its outline rasterised, anti-aliased, into
// an 8-bit mask over the shape's bounds, in parallel bands; kept for the next draws that
// place the same text the same way.
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/core/QtConvert.h"
#include "framework/gfx/Parallel.h"
#include "framework/gfx/TextMark.h"
#include "framework/gfx/TextShape.h"

namespace fw::gfx {
namespace {

// One closed figure of the outline: its elements and its vertical extent.
struct Contour {
  int first = 0, end = 0;
  double top = 0, bottom = 0;
};

std::vector<Contour> ContoursOf(const std::vector<QPainterPath::Element>& elements) {
  std::vector<Contour> contours;
  for (int i = 0; i < int(elements.size()); ++i) {
    const auto& e = elements[size_t(i)];
    if (e.type == QPainterPath::MoveToElement || contours.empty()) contours.push_back({i, i, e.y, e.y});
    Contour& c = contours.back();
    c.end = i + 1;
    c.top = std::min(c.top, e.y);
    c.bottom = std::max(c.bottom, e.y);
  }
  return contours;
}

// The contours that reach the rows [top, bottom), moved by (dx, dy). A figure wholly
// above or below the rows changes no coverage in them.
QPainterPath BandPath(const std::vector<QPainterPath::Element>& elements, const std::vector<Contour>& contours,
                      Qt::FillRule rule, double top, double bottom, double dx, double dy) {
  QPainterPath path;
  path.setFillRule(rule);
  for (const Contour& c : contours) {
    if (c.bottom < top - 1 || c.top > bottom + 1) continue;
    for (int i = c.first; i < c.end; ++i) {
      const auto& e = elements[size_t(i)];
      const QPointF p(e.x + dx, e.y + dy);
      if (e.type == QPainterPath::MoveToElement) {
        path.moveTo(p);
      } else if (e.type == QPainterPath::CurveToElement && i + 2 < c.end) {
        const auto& c2 = elements[size_t(i) + 1];
        const auto& to = elements[size_t(i) + 2];
        path.cubicTo(p, QPointF(c2.x + dx, c2.y + dy), QPointF(to.x + dx, to.y + dy));
        i += 2;
      } else {
        path.lineTo(p);
      }
    }
  }
  return path;
}

// Qt's painter fills 32-bit pixels many times faster than 8-bit alpha ones: each chunk of
// rows is filled into a small 32-bit scratch image that stays in the core's cache (about
// kChunkPixels), and its alpha is kept.
constexpr int kChunkPixels = 1 << 18;

int ChunkRows(int width) { return std::clamp(kChunkPixels / std::max(width, 1), 1, 64); }

void RasterizeChunk(const QPainterPath& path, int width, int rows, uchar* coverage, qsizetype stride) {
  for (int r = 0; r < rows; ++r) std::memset(coverage + r * stride, 0, size_t(width));
  if (path.isEmpty()) return;
  thread_local std::vector<quint32> scratch;
  scratch.assign(size_t(width) * size_t(rows), 0);
  {
    QImage image(reinterpret_cast<uchar*>(scratch.data()), width, rows, qsizetype(width) * 4,
                 QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, QColor(0, 0, 0, 255));
  }
  for (int r = 0; r < rows; ++r) {
    const quint32* from = scratch.data() + size_t(r) * size_t(width);
    uchar* to = coverage + r * stride;
    for (int x = 0; x < width; ++x) to[x] = uchar(from[x] >> 24);
  }
}

std::shared_ptr<const CoverageMask> Rasterize(const QPainterPath& outline, const QTransform& toPicture,
                                              QSize size) {
  auto mask = std::make_shared<CoverageMask>();
  if (outline.isEmpty()) return mask;
  const QPainterPath placed = toPicture.map(outline);
  const QRect rect = placed.controlPointRect().toAlignedRect().adjusted(-1, -1, 1, 1) & QRect(QPoint(), size);
  if (rect.isEmpty()) return mask;

  std::vector<QPainterPath::Element> elements(size_t(placed.elementCount()));
  for (int i = 0; i < placed.elementCount(); ++i) elements[size_t(i)] = placed.elementAt(i);
  const auto contours = ContoursOf(elements);

  QImage coverage(rect.size(), QImage::Format_Alpha8);
  if (coverage.isNull()) throw OutOfMemoryException("There is not enough memory to draw this text.");
  uchar* const bits = coverage.bits();
  const qsizetype stride = coverage.bytesPerLine();
  ParallelRows(rect.height(), rect.width(), [&](int first, int end) {
    const int chunkRows = ChunkRows(rect.width());
    for (int top = first; top < end; top += chunkRows) {
      const int rows = std::min(chunkRows, end - top);
      const double y = rect.top() + top;
      RasterizeChunk(BandPath(elements, contours, placed.fillRule(), y, y + rows, -rect.left(), -y), rect.width(),
                     rows, bits + top * stride, stride);
    }
  });
  mask->rect = rect;
  mask->coverage = std::move(coverage);
  return mask;
}

// What decides a mask's pixels.
struct MaskKey {
  QString text, fontKey;
  Integer hAlign = 0, vAlign = 0;
  qreal matrix[6] = {};
  QSize size;

  bool operator==(const MaskKey& o) const {
    return text == o.text && fontKey == o.fontKey && hAlign == o.hAlign && vAlign == o.vAlign &&
           std::equal(matrix, matrix + 6, o.matrix) && size == o.size;
  }
};

MaskKey KeyOf(const TextShape& shape, const MarkPlan& plan, QSize size) {
  const QTransform& t = plan.toContext;
  MaskKey key{ToQ(shape.Text), plan.font.key(), shape.HorizontalAlignment, shape.VerticalAlignment,
              {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}, size};
  return key;
}

// The few masks drawn last (a render and its neighbours on a slider).
class MaskCache {
 public:
  std::shared_ptr<const CoverageMask> Find(const MaskKey& key) {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == key) {
        auto found = *it;
        entries_.erase(it);
        entries_.push_front(found);
        return found.second;
      }
    }
    return nullptr;
  }

  void Keep(MaskKey key, std::shared_ptr<const CoverageMask> mask) {
    std::lock_guard lock(mutex_);
    entries_.emplace_front(std::move(key), std::move(mask));
    qint64 bytes = 0;
    size_t kept = 0;
    for (const auto& e : entries_) {
      bytes += e.second->coverage.sizeInBytes();
      if (kept > 0 && (kept >= kMaxEntries || bytes > kMaxBytes)) break;
      ++kept;
    }
    entries_.resize(kept);
  }

 private:
  static constexpr size_t kMaxEntries = 3;
  static constexpr qint64 kMaxBytes = 160ll << 20;
  std::mutex mutex_;
  std::deque<std::pair<MaskKey, std::shared_ptr<const CoverageMask>>> entries_;
};

MaskCache& TheMaskCache() {
  static MaskCache cache;
  return cache;
}

}  // namespace

std::shared_ptr<const CoverageMask> MarkCoverage(const TextShape& shape, const MarkPlan& plan, QSize size) {
  MaskKey key = KeyOf(shape, plan, size);
  if (auto mask = TheMaskCache().Find(key)) return mask;
  auto mask = Rasterize(MarkOutline(shape, plan, QRectF(QPointF(), QSizeF(size))), plan.toContext, size);
  TheMaskCache().Keep(std::move(key), mask);
  return mask;
}

}  // namespace fw::gfx

#include "framework/gfx/TextMark.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "framework/core/QtConvert.h"
#include "framework/gfx/GfxAccess.h"
#include "framework/gfx/TextShape.h"

namespace fw::gfx {
namespace {

// Text is laid out at most this many pixels high and scaled up from there: glyph outlines
// are exact at any scale, and Qt's text layout is not made for huge sizes.
constexpr int kMaxLayoutPixels = 2048;
// A line longer than this many characters is laid out in pieces, so that the parts of it
// far outside the picture are never turned into outlines.
constexpr qsizetype kPieceLength = 400;

bool Finite(double v) { return std::isfinite(v); }

// The angle brought into (-pi, pi], so that turns that look the same (180 and -180
// degrees, or a full turn more) give the same transform and the same pixels.
double TurnOf(double radians) {
  double turn = std::remainder(radians, 2 * M_PI);
  if (turn <= -M_PI) turn += 2 * M_PI;
  return turn;
}

std::vector<QStringView> SplitLines(const QString& text) {
  std::vector<QStringView> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
      lines.push_back(QStringView(text).mid(start, i - start));
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  lines.push_back(QStringView(text).mid(start));
  return lines;
}

// A line cut at grapheme boundaries into pieces of about kPieceLength characters.
std::vector<QStringView> PiecesOf(QStringView line) {
  if (line.size() <= kPieceLength) return {line};
  std::vector<QStringView> pieces;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
  qsizetype start = 0;
  while (start < line.size()) {
    qsizetype end = start + kPieceLength;
    if (end >= line.size()) {
      end = line.size();
    } else {
      finder.setPosition(end);
      if (!finder.isAtBoundary()) end = finder.toNextBoundary();
      if (end < 0) end = line.size();
    }
    pieces.push_back(line.mid(start, end - start));
    start = end;
  }
  return pieces;
}

// Where a line of `width` starts, relative to the anchor.
double LineLeft(Integer horizontalAlignment, double width) {
  switch (horizontalAlignment) {
    case TextShape::Left: return 0;
    case TextShape::Right: return -width;
    default: return -width / 2;  // centre, also the default
  }
}

// Where the block of `height` starts, relative to the anchor; by default the anchor is
// on the first line's baseline.
double BlockTop(Integer verticalAlignment, double height, double ascent) {
  switch (verticalAlignment) {
    case TextShape::Top: return 0;
    case TextShape::Bottom: return -height;
    case TextShape::Center: return -height / 2;
    default: return -ascent;
  }
}

bool Overlaps(double from, double to, double visibleFrom, double visibleTo) {
  return to >= visibleFrom && from <= visibleTo;
}

// The outline of the text; `visible` (layout coordinates) leaves out what lies wholly
// outside it. `complete` tells whether anything was left out.
QPainterPath BuildOutline(const QString& text, const QFont& font, Integer hAlign, Integer vAlign,
                          const QRectF& visible, bool& complete) {
  const auto lines = SplitLines(text);
  const QFontMetricsF metrics(font);
  const double ascent = metrics.ascent(), descent = metrics.descent();
  const double spacing = std::max(metrics.lineSpacing(), 1.0);
  const qsizetype count = qsizetype(lines.size());
  const double top = BlockTop(vAlign, ascent + descent + double(count - 1) * spacing, ascent);
  // Glyphs may reach beyond their line's box (accents, italics): keep an em around it.
  const double margin = std::max<double>(font.pixelSize() > 0 ? font.pixelSize() : metrics.height(), 1.0);

  const double firstLine = std::floor((visible.top() - margin - top - ascent - descent) / spacing);
  const double lastLine = std::ceil((visible.bottom() + margin - top) / spacing);
  const qsizetype first = qsizetype(std::clamp(firstLine, 0.0, double(count - 1)));
  const qsizetype last = qsizetype(std::clamp(lastLine, -1.0, double(count - 1)));
  complete = first == 0 && last == count - 1;

  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  for (qsizetype i = first; i <= last; ++i) {
    const double baseline = top + ascent + double(i) * spacing;
    const auto pieces = PiecesOf(lines[size_t(i)]);
    std::vector<double> widths;
    double lineWidth = 0;
    for (const auto& piece : pieces) lineWidth += widths.emplace_back(metrics.horizontalAdvance(piece.toString()));
    double x = LineLeft(hAlign, lineWidth);
    for (size_t p = 0; p < pieces.size(); ++p) {
      if (Overlaps(x - margin, x + widths[p] + margin, visible.left(), visible.right()))
        path.addText(QPointF(x, baseline), font, pieces[p].toString());
      else
        complete = false;
      x += widths[p];
    }
  }
  return path;
}

// The last complete outline, kept for draws that change only the turn, place or colour.
struct OutlineCache {
  std::mutex mutex;
  QString text, fontKey;
  Integer hAlign = -1, vAlign = -1;
  QPainterPath outline;
  bool valid = false;
};

OutlineCache& TheOutlineCache() {
  static OutlineCache cache;
  return cache;
}

}  // namespace

bool PlanMark(const TextShape& shape, QPointF offset, bool fontSizesInPixels, MarkPlan& plan) {
  if (shape.Text.empty()) return false;
  const double x = shape.X + offset.x(), y = shape.Y + offset.y();
  if (!Finite(x) || !Finite(y) || !Finite(shape.Rotation) || !Finite(shape.Scale) || shape.Scale == 0)
    return false;
  QFont font = ResolveFont(shape.FontName, shape.FontSize, fontSizesInPixels);
  font.setBold(shape.Bold);
  font.setItalic(shape.Italic);
  font.setUnderline(shape.Underline);
  // Outlines as designed: the same at every size and angle, and measured the same way.
  font.setHintingPreference(QFont::PreferNoHinting);
  double layoutScale = 1;
  if (fontSizesInPixels) {
    const double wanted = shape.FontSize > 0 && Finite(shape.FontSize) ? shape.FontSize : font.pixelSize();
    const int layoutPixels = std::clamp(int(std::lround(std::min(wanted, 1e6))), 1, kMaxLayoutPixels);
    font.setPixelSize(layoutPixels);
    layoutScale = wanted / layoutPixels;
  }
  plan.font = font;
  plan.toContext = QTransform();
  plan.toContext.translate(x, y);
  plan.toContext.rotateRadians(TurnOf(shape.Rotation));
  plan.toContext.scale(shape.Scale * layoutScale, shape.Scale * layoutScale);
  return true;
}

QPainterPath MarkOutline(const TextShape& shape, const MarkPlan& plan, const QRectF& clip) {
  const QString text = ToQ(shape.Text);
  const QString fontKey = plan.font.key();
  OutlineCache& cache = TheOutlineCache();
  {
    std::lock_guard lock(cache.mutex);
    if (cache.valid && cache.text == text && cache.fontKey == fontKey &&
        cache.hAlign == shape.HorizontalAlignment && cache.vAlign == shape.VerticalAlignment)
      return cache.outline;
  }
  bool invertible = false;
  const QTransform back = plan.toContext.inverted(&invertible);
  if (!invertible) return {};
  bool complete = false;
  QPainterPath outline = BuildOutline(text, plan.font, shape.HorizontalAlignment, shape.VerticalAlignment,
                                      back.mapRect(clip), complete);
  if (complete) {
    std::lock_guard lock(cache.mutex);
    cache.text = text;
    cache.fontKey = fontKey;
    cache.hAlign = shape.HorizontalAlignment;
    cache.vAlign = shape.VerticalAlignment;
    cache.outline = outline;
    cache.valid = true;
  }
  return outline;
}

void PaintMark(QPainter& painter, const TextShape& shape, const MarkPlan& plan, const QRectF& clip) {
  const QPainterPath outline = MarkOutline(shape, plan, clip);
  if (outline.isEmpty()) return;
  const QPainterPath placed = plan.toContext.map(outline);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  QColor fill = ToQ(shape.FillColor);
  fill.setAlphaF(float(fill.alphaF() * std::clamp(shape.FillOpacity, 0.0, 100.0) / 100));
  if (fill.alpha() > 0) painter.fillPath(placed, fill);
  if (shape.BorderWidth > 0 && Finite(shape.BorderWidth)) {
    QColor border = ToQ(shape.BorderColor);
    border.setAlphaF(float(border.alphaF() * std::clamp(shape.BorderOpacity, 0.0, 100.0) / 100));
    if (border.alpha() > 0) painter.strokePath(placed, QPen(border, shape.BorderWidth));
  }
  painter.restore();
}

}  // namespace fw::gfx

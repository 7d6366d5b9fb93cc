/*
 * Holds the drawing state (colour, font name and font size) and hands the actual work to the
 * Target it owns. Setters only store values; the font is resolved at each measuring or drawing
 * call, in the unit the target asks for, so a change affects later calls only. Shapes and text are
 * drawn in a callback given to the target's Paint, while pictures, erasing and text objects have
 * target calls of their own.
 */
#include "framework/gfx/Graphics.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/core/QtConvert.h"
#include "framework/gfx/GfxAccess.h"
#include "framework/gfx/GraphicsTarget.h"
#include "framework/gfx/TextShape.h"

namespace {

QFontMetricsF MetricsOf(const QFont& font, const QPaintDevice* device) {
  return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

QStringList LinesOf(const String& text) {
  QString q = fw::ToQ(text);
  // The pair must go first: replacing a lone "\r" before it would turn "a\r\nb" into three lines
  // instead of two.
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(u'\r', u'\n');
  return q.split(u'\n');
}

// One paragraph wrapped at `width`, its first baseline at `baseline`; returns the baseline
// of the line after it.
double DrawWrapped(QPainter& p, const QFont& font, const QString& text, QPointF at, double width) {
  QTextLayout layout(text, font, p.device());
  layout.beginLayout();
  // A firstAscent of -1 means that no line has been laid out yet.
  double height = 0, firstAscent = -1;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, height));
    if (firstAscent < 0) firstAscent = line.ascent();
    height += line.height();
  }
  layout.endLayout();
  if (firstAscent < 0) firstAscent = MetricsOf(font, p.device()).ascent();
  // The layout draws from its top left, while callers give a baseline, so the block moves up by
  // the first ascent: baseline 20 with ascent 12 puts the top at 8.
  layout.draw(&p, QPointF(at.x(), at.y() - firstAscent));
  // Moves on by at least one line spacing, so a low paragraph still takes up a full line.
  return at.y() + std::max(height, MetricsOf(font, p.device()).lineSpacing());
}

}  // namespace

Graphics::Graphics(std::unique_ptr<Target> target) : target_(std::move(target)) {}

// Defined here because the header only declares Target, and destroying the unique_ptr needs the
// complete type.
Graphics::~Graphics() = default;

double Graphics::Width() const { return target_->Size().width(); }
double Graphics::Height() const { return target_->Size().height(); }

void Graphics::ClearRectangle(double x, double y, double width, double height) {
  target_->Erase(QRectF(x, y, width, height));
}

void Graphics::DrawPicture(const Ref<Picture>& picture, double x, double y) {
  // Must come before the picture's size is read below; the longer overload's own check would be
  // too late.
  if (!picture) throw NilObjectException("The picture to draw is Nil.");
  const double w = double(picture->Width()), h = double(picture->Height());
  DrawPicture(picture, x, y, w, h, 0, 0, w, h);
}

void Graphics::DrawPicture(const Ref<Picture>& picture, double destX, double destY, double destWidth,
                           double destHeight, double sourceX, double sourceY, double sourceWidth,
                           double sourceHeight) {
  if (!picture) throw NilObjectException("The picture to draw is Nil.");
  target_->DrawPicture(*picture, QRectF(destX, destY, destWidth, destHeight),
                       QRectF(sourceX, sourceY, sourceWidth, sourceHeight));
}

void Graphics::DrawObject(Object2D& object, double x, double y) {
  // Text is the only kind of vector object there is.
  if (auto* text = dynamic_cast<TextShape*>(&object)) target_->DrawTextShape(*text, QPointF(x, y));
}

Color Graphics::DrawingColor() const { return drawingColor_; }
void Graphics::DrawingColor(Color c) { drawingColor_ = c; }

void Graphics::DrawRectangle(double x, double y, double width, double height) {
  // Written as a negated test so that NaN sizes, which fail every comparison, are refused along
  // with zero and negative ones.
  if (!(width > 0 && height > 0)) return;
  const QColor colour = fw::ToQ(drawingColor_);
  target_->Paint([&](QPainter& p) {
    // A one-unit line along the inside of the rectangle, so that a frame of a whole
    // context shows on all four edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    // At 2 units or less the edges leave no inside free, so the outline is the whole rectangle.
    if (width <= 2 || height <= 2) {
      p.fillRect(QRectF(x, y, width, height), colour);
      return;
    }
    p.fillRect(QRectF(x, y, width, 1), colour);
    p.fillRect(QRectF(x, y + height - 1, width, 1), colour);
    // The side strips leave out the top and bottom rows, so no corner is painted twice, which
    // would show as a darker spot with a translucent colour. A rectangle 5 high gets sides 3 high.
    p.fillRect(QRectF(x, y + 1, 1, height - 2), colour);
    p.fillRect(QRectF(x + width - 1, y + 1, 1, height - 2), colour);
  });
}

String Graphics::FontName() const { return fontName_; }
void Graphics::FontName(const String& name) { fontName_ = name; }
double Graphics::FontSize() const { return fontSize_; }
void Graphics::FontSize(double size) { fontSize_ = size; }

// Measures the widest line between line breaks; wrapping plays no part.
double Graphics::TextWidth(const String& text) {
  const QFontMetricsF metrics =
      MetricsOf(fw::ResolveFont(fontName_, fontSize_, target_->FontSizesInPixels()), target_->MetricsDevice());
  double widest = 0;
  for (const QString& line : LinesOf(text)) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

double Graphics::FontAscent() {
  return MetricsOf(fw::ResolveFont(fontName_, fontSize_, target_->FontSizesInPixels()), target_->MetricsDevice())
      .ascent();
}

// Each line of the text is handled by itself: wrapped when wrapWidth is positive, cut with an
// ellipsis when condense is set as well, and otherwise drawn whole. With condense, a text of three
// lines therefore still gives three lines.
void Graphics::DrawText(const String& text, double x, double y, double wrapWidth, bool condense) {
  const QFont font = fw::ResolveFont(fontName_, fontSize_, target_->FontSizesInPixels());
  const QColor colour = fw::ToQ(drawingColor_);
  const QStringList lines = LinesOf(text);
  target_->Paint([&](QPainter& p) {
    p.setFont(font);
    p.setPen(colour);
    const QFontMetricsF metrics = MetricsOf(font, p.device());
    // Carries the position from line to line; DrawWrapped returns it moved past all the rows it
    // drew, so the next line starts below them.
    double baseline = y;
    for (const QString& line : lines) {
      if (wrapWidth > 0 && !condense) {
        baseline = DrawWrapped(p, font, line, QPointF(x, baseline), wrapWidth);
        continue;
      }
      const QString shown = wrapWidth > 0 ? metrics.elidedText(line, Qt::ElideRight, wrapWidth) : line;
      p.drawText(QPointF(x, baseline), shown);
      baseline += metrics.lineSpacing();
    }
  });
}

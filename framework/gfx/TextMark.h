#pragma once
// Framework-internal: how a TextShape is laid out, turned and filled.
//
// The text is laid out in "layout" coordinates with its anchor at the origin: its lines
// stacked at the font's line spacing, each line placed by the horizontal alignment (centred
// lines have their middle on the anchor), the block placed by the vertical alignment. The
// shape's transform then scales, turns (positive radians clockwise on screen) and moves
// the anchor to (X, Y) plus the drawing offset.
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <memory>

#include "framework/gfx/PixelStore.h"

class TextShape;

namespace fw::gfx {

struct MarkPlan {
  QFont font;            // the font the text is laid out in
  QTransform toContext;  // layout coordinates to the context's units
};

// The plan for drawing `shape` at `offset`; false when nothing can be drawn (empty text,
// a scale of 0, a position or angle that is not a number).
bool PlanMark(const TextShape& shape, QPointF offset, bool fontSizesInPixels, MarkPlan& plan);

// The text's outline in layout coordinates: at least all of it that can reach `clip` (in
// the context's units); lines and stretches of long lines that lie wholly outside are left
// out, so that a huge text costs only what shows.
QPainterPath MarkOutline(const TextShape& shape, const MarkPlan& plan, const QRectF& clip);

// The coverage of the shape over a picture of `size` pixels, clipped to it. Kept for the
// next draws of the same text, font, size, alignment and placement.
std::shared_ptr<const CoverageMask> MarkCoverage(const TextShape& shape, const MarkPlan& plan, QSize size);

// The shape drawn through a painter, fill and border, clipped to `clip`.
void PaintMark(QPainter& painter, const TextShape& shape, const MarkPlan& plan, const QRectF& clip);

}  // namespace fw::gfx

#pragma once
// Framework-internal: what a Graphics draws on. A picture's context draws into its pixel
// store with the fast paths of the engine; a canvas's context draws through the QPainter
// of the paint event.
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>

#include "framework/gfx/Graphics.h"

class TextShape;

struct Graphics::Target {
  virtual ~Target() = default;

  // The context's size in its own units (pixels of a picture, points of a canvas).
  virtual QSizeF Size() const = 0;
  // Font sizes of this context: pixels (a picture) or points (a canvas).
  virtual bool FontSizesInPixels() const = 0;
  // The device whose resolution font metrics follow (nullptr: the screen's).
  virtual const QPaintDevice* MetricsDevice() const = 0;

  virtual void Erase(const QRectF& area) = 0;
  // The source rectangle of the picture scaled into the destination rectangle.
  virtual void DrawPicture(const Picture& picture, const QRectF& dest, const QRectF& source) = 0;
  virtual void DrawTextShape(const TextShape& shape, QPointF offset) = 0;
  // Any other drawing, through a painter set up for the context (anti-aliased).
  virtual void Paint(const std::function<void(QPainter&)>& draw) = 0;
};

namespace fw::gfx {
class PixelStore;

std::unique_ptr<Graphics::Target> MakePictureTarget(std::shared_ptr<PixelStore> store);
// `painter` must outlive the target (the length of one paint event).
std::unique_ptr<Graphics::Target> MakePainterTarget(QPainter& painter, QSizeF size);
}  // namespace fw::gfx

// The two kinds of drawing context: into a picture's pixels, and through a paint event's
// painter.
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

#include "framework/core/QtConvert.h"
#include "framework/gfx/GfxAccess.h"
#include "framework/gfx/GraphicsTarget.h"
#include "framework/gfx/PictureImpl.h"
#include "framework/gfx/Scaling.h"
#include "framework/gfx/TextMark.h"
#include "framework/gfx/TextShape.h"

namespace fw::gfx {
namespace {

// The fill's weight: the opacity in percent as 0..255.
int FillAlpha(const TextShape& shape) {
  // The finite test comes first because clamp would let NaN through; a value that isn't finite
  // counts as 0, so nothing is filled.
  const double opacity = std::isfinite(shape.FillOpacity) ? std::clamp(shape.FillOpacity, 0.0, 100.0) : 0.0;
  // For example, 50 percent is 127.5 and rounds to 128.
  return int(std::lround(opacity * 255 / 100));
}

quint32 Premultiplied(Color c) { return qPremultiply(qRgba(c.Red, c.Green, c.Blue, c.Alpha)); }

// Compares exactly, since QRectF's own == allows a small tolerance and the plain-copy path needs a
// perfect fit.
bool SameRect(const QRectF& a, const QRectF& b) {
  return a.left() == b.left() && a.top() == b.top() && a.width() == b.width() && a.height() == b.height();
}

// Draws into a PixelStore that it shares, so the pixels live at least as long as this context.
// Whole erases, exact covering copies and borderless text go to the store directly; other drawing
// opens a QPainter on its image.
class PictureTarget : public Graphics::Target {
 public:
  explicit PictureTarget(std::shared_ptr<PixelStore> store) : store_(std::move(store)) {}

  QSizeF Size() const override { return QSizeF(store_->Width(), store_->Height()); }
  bool FontSizesInPixels() const override { return true; }
  const QPaintDevice* MetricsDevice() const override { return nullptr; }

  void Erase(const QRectF& area) override {
    // An area larger than the picture counts too, as long as it covers all of it.
    if (area.contains(Whole())) {
      store_->DeferErase();
      return;
    }
    Paint([&](QPainter& p) {
      // In the default mode, filling with a transparent colour would leave the pixels as they are;
      // Clear really empties them.
      p.setCompositionMode(QPainter::CompositionMode_Clear);
      p.fillRect(area, Qt::transparent);
    });
  }

  void DrawPicture(const Picture& picture, const QRectF& dest, const QRectF& source) override {
    const auto& sourceStore = picture._Impl().store;
    // Compares the stores, not the Picture objects, because the store is what holds the pixels
    // being read and written.
    if (sourceStore == store_) {
      // Drawn onto itself: from a copy of what it holds now.
      const QImage copy = store_->Image().copy();
      Paint([&](QPainter& p) { DrawImageScaled(p, copy, dest, source); });
      return;
    }
    const QImage& image = sourceStore->Image();
    const QRectF whole = Whole();
    // All conditions must hold: an erase still pending, equal pixel sizes, and both rectangles
    // equal to the whole. As the sizes match, one whole rectangle serves for both sides; a
    // destination shifted by half a pixel goes through the painter instead.
    if (store_->ErasePending() && image.width() == store_->Width() && image.height() == store_->Height() &&
        SameRect(dest, whole) &&
        SameRect(source, whole)) {
      // Over transparent pixels, a 1:1 picture covering them all is a plain copy.
      store_->DeferCopy(image);
      return;
    }
    Paint([&](QPainter& p) { DrawImageScaled(p, image, dest, source); });
  }

  void DrawTextShape(const TextShape& shape, QPointF offset) override {
    MarkPlan plan;
    // A false result ends the call with nothing drawn; the plan is used only after a true one.
    if (!PlanMark(shape, offset, true, plan)) return;
    // A border needs the painter. A fill alone is blended from a coverage mask the size of the
    // picture.
    if (shape.BorderWidth > 0) {
      Paint([&](QPainter& p) { PaintMark(p, shape, plan, Whole()); });
      return;
    }
    const int alpha = FillAlpha(shape);
    if (alpha == 0 || shape.FillColor.Alpha == 0) return;  // nothing would change
    const auto mask = MarkCoverage(shape, plan, QSize(store_->Width(), store_->Height()));
    // The fill colour's own alpha is already in the premultiplied value, while FillOpacity travels
    // apart as alpha, so both weaken the fill.
    store_->BlendMask(*mask, Premultiplied(shape.FillColor), alpha);
  }

  void Paint(const std::function<void(QPainter&)>& draw) override {
    // The painter lives only for this call, so it has ended before the next drawing opens its own.
    // The callback must not draw on this same target, as Qt allows one active painter per image.
    QPainter painter(&store_->Image());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    draw(painter);
  }

 private:
  QRectF Whole() const { return QRectF(0, 0, store_->Width(), store_->Height()); }

  std::shared_ptr<PixelStore> store_;
};

// Borrows the painter of a paint event and draws straight through it, with no erase or copy put
// off for later.
class PainterTarget : public Graphics::Target {
 public:
  PainterTarget(QPainter& painter, QSizeF size) : painter_(painter), size_(size) {}

  QSizeF Size() const override { return size_; }
  bool FontSizesInPixels() const override { return false; }
  const QPaintDevice* MetricsDevice() const override { return painter_.device(); }

  void Erase(const QRectF& area) override {
    Paint([&](QPainter& p) {
      // Source replaces what is there, alpha included; the default mode would blend the
      // transparent colour in and change nothing.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.fillRect(area, Qt::transparent);
    });
  }

  void DrawPicture(const Picture& picture, const QRectF& dest, const QRectF& source) override {
    const QImage& image = picture._Impl().store->Image();
    Paint([&](QPainter& p) { DrawImageScaled(p, image, dest, source); });
  }

  void DrawTextShape(const TextShape& shape, QPointF offset) override {
    MarkPlan plan;
    if (!PlanMark(shape, offset, false, plan)) return;
    Paint([&](QPainter& p) { PaintMark(p, shape, plan, QRectF(QPointF(), size_)); });
  }

  void Paint(const std::function<void(QPainter&)>& draw) override {
    // The save and restore pair keeps the pen, font, hints and composition mode set by one drawing
    // from reaching the next, or the painter's owner.
    painter_.save();
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    draw(painter_);
    painter_.restore();
  }

 private:
  QPainter& painter_;
  QSizeF size_;
};

}  // namespace

std::unique_ptr<Graphics::Target> MakePictureTarget(std::shared_ptr<PixelStore> store) {
  return std::make_unique<PictureTarget>(std::move(store));
}

std::unique_ptr<Graphics::Target> MakePainterTarget(QPainter& painter, QSizeF size) {
  return std::make_unique<PainterTarget>(painter, size);
}

}  // namespace fw::gfx

namespace fw {
// The returned context keeps a reference to the painter, not a copy, so a Ref held beyond the
// painter's life must not be used.
Ref<Graphics> GraphicsOnPainter(QPainter& painter, QSizeF size) {
  return std::make_shared<Graphics>(gfx::MakePainterTarget(painter, size));
}
}  // namespace fw

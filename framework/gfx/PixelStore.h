#pragma once
// Framework-internal: the pixels of a Picture, with the whole-picture work that can wait.
//
// Erasing a picture and then drawing another picture of the same size over all of it at
// 1:1 is what every render does; done one after the other that is a fill and a copy over
// the whole buffer. The store records such work instead (a pending erase, or a pending copy
// of a source image) and does it when the pixels are next needed, in one parallel pass,
// fused with the blend of a text mark when one follows. Nothing outside can tell: whoever
// reads the pixels gets them through Image(), which finishes the pending work first.
#include <QImage>

namespace fw::gfx {

// How much of each pixel of `rect` a shape covers (0..255): a Format_Alpha8 image of the
// rectangle's size, the rectangle in the picture's pixels.
struct CoverageMask {
  QRect rect;
  QImage coverage;
};

class PixelStore {
 public:
  explicit PixelStore(QImage image);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The pixels, with any pending work done. The reference stays valid until the next
  // drawing on this store.
  QImage& Image();

  // Whole-picture work that may wait.
  void DeferErase();                           // every pixel becomes transparent
  bool ErasePending() const { return pending_ == Pending::Erase; }
  void DeferCopy(const QImage& sameSizeSource);  // every pixel becomes the source's
  // Blends `colour` (premultiplied ARGB) at `alpha` (0..255) through the mask's coverage
  // over the pixels, finishing any pending work in the same pass.
  void BlendMask(const CoverageMask& mask, quint32 colour, int alpha);

  // Does the pending work now.
  void Resolve();

 private:
  enum class Pending { None, Erase, Copy };
  // The buffer, writable, for work that replaces every pixel: shared data is dropped
  // instead of being copied first.
  quint32* BufferForOverwrite();

  QImage image_;
  QImage source_;  // the pending copy's source
  Pending pending_ = Pending::None;
  int width_, height_;
};

}  // namespace fw::gfx

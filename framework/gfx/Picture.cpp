/*
 * Builds pictures, gives out their pixels and saves them. A blank buffer, a decoded file or a
 * bundled resource ends up as a premultiplied 32-bit image in a pixel store, with the resolution
 * kept beside it. The store may hold erases or copies not yet carried out, so pixels are reached
 * through ImageOf, which finishes them first.
 */
#include "framework/gfx/Picture.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <climits>
#include <cstring>

#include "framework/codecs/Decode.h"
#include "framework/codecs/Encode.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/QtConvert.h"
#include "framework/gfx/GfxAccess.h"
#include "framework/gfx/GraphicsTarget.h"
#include "framework/gfx/Parallel.h"
#include "framework/gfx/PictureImpl.h"

namespace {

constexpr QImage::Format kPictureFormat = QImage::Format_ARGB32_Premultiplied;

QImage TransparentImage(Integer width, Integer height) {
  // Bounding both sides by INT_MAX first keeps the casts to int below exact and the product in the
  // next test under 2^62.
  if (width < 1 || height < 1 || width > INT_MAX || height > INT_MAX)
    throw InvalidArgumentException("A picture needs a width and a height of at least one pixel.");
  if (width * height > fw::codecs::kMaxPixels)
    throw OutOfMemoryException("A picture of this size needs more memory than there is.");
  QImage image(int(width), int(height), kPictureFormat);
  if (image.isNull()) throw OutOfMemoryException("There is not enough memory for a picture of this size.");
  // QImage leaves new memory unset, so it must be cleared. bits() can detach, so it is called once
  // here and not in the bands. For a width of 100 the stride is 400, and band [10, 20) clears 4000
  // bytes from offset 4000.
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  fw::gfx::ParallelRows(image.height(), image.width(), [&](int first, int end) {
    std::memset(bits + first * stride, 0, size_t(end - first) * size_t(stride));
  });
  return image;
}

std::unique_ptr<Picture::Impl> ImplOf(QImage image, double dpiX, double dpiY) {
  auto impl = std::make_unique<Picture::Impl>();
  impl->store = std::make_shared<fw::gfx::PixelStore>(std::move(image));
  impl->dpiX = dpiX;
  impl->dpiY = dpiY;
  return impl;
}

}  // namespace

Picture::Picture(Integer width, Integer height, Integer depth) {
  if (depth != 32) throw InvalidArgumentException("Only pictures of depth 32 can be made.");
  impl_ = ImplOf(TransparentImage(width, height), 72, 72);
}

Picture::Picture(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
Picture::~Picture() = default;

Ref<Picture> Picture::Open(const Ref<FolderItem>& file) {
  if (!file) throw NilObjectException("The file to open is Nil.");
  auto decoded = fw::codecs::DecodeFile(fw::ToQ(file->NativePath()));
  if (!decoded) return nullptr;
  return fw::PictureFromImage(std::move(decoded->image), decoded->dpiX, decoded->dpiY);
}

Ref<Picture> Picture::_OpenFromApp(const String& name) {
  // Our own bundled resource: read by Qt's image reader, the one place that does so.
  QImage image(QStringLiteral(":/pictures/") + fw::ToQ(name) + QStringLiteral(".png"));
  if (image.isNull()) return nullptr;
  return fw::PictureFromImage(std::move(image));
}

// The store keeps its size apart from the image, so asking for it leaves pending work pending.
Integer Picture::Width() const { return impl_->store->Width(); }
Integer Picture::Height() const { return impl_->store->Height(); }
double Picture::HorizontalResolution() const { return impl_->dpiX; }
void Picture::HorizontalResolution(double dpi) { impl_->dpiX = dpi; }
double Picture::VerticalResolution() const { return impl_->dpiY; }
void Picture::VerticalResolution(double dpi) { impl_->dpiY = dpi; }

Ref<Graphics> Picture::Graphics() {
  if (!graphics_) graphics_ = std::make_shared<class Graphics>(fw::gfx::MakePictureTarget(impl_->store));
  return graphics_;
}

void Picture::Save(const Ref<FolderItem>& file, Formats format, Integer quality) {
  if (!file) throw NilObjectException("The file to save to is Nil.");
  // Clamping before the cast keeps a bad quality bad: 2^32 + 50 would narrow to 50, but arrives as
  // 101.
  fw::codecs::EncodeFile(fw::ImageOf(*this), impl_->dpiX, impl_->dpiY, fw::ToQ(file->NativePath()),
                         qint64(format), int(std::clamp<Integer>(quality, -2, 101)));
}

namespace fw {

QImage& ImageOf(Picture& picture) { return picture._Impl().store->Image(); }

// Constness stops at the shared_ptr, so this overload finishes pending work too.
const QImage& ImageOf(const Picture& picture) { return picture._Impl().store->Image(); }

Ref<Picture> PictureFromImage(QImage image, double dpiX, double dpiY) {
  if (image.isNull()) throw InvalidArgumentException("An empty image is not a picture.");
  if (image.format() != kPictureFormat) image.convertTo(kPictureFormat);
  // Catches a failed conversion, as empty input was refused above.
  if (image.isNull()) throw OutOfMemoryException("There is not enough memory for a picture of this size.");
  return std::make_shared<Picture>(ImplOf(std::move(image), dpiX, dpiY));
}

}  // namespace fw

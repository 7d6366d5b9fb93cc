// Pixel transforms after decoding: turning a picture upright, and bringing colours from a
// profile Qt cannot read to sRGB with lcms2.
#include <lcms2.h>

#include <QTransform>
#include <memory>

#include "framework/codecs/Decode.h"

namespace fw::codecs::detail {

namespace {

// lcms2's name for the byte order of QImage::Format_ARGB32 on this machine.
constexpr cmsUInt32Number kArgb32Layout =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TYPE_BGRA_8 : TYPE_ARGB_8;

struct ProfileCloser {
  void operator()(void* profile) const { cmsCloseProfile(profile); }
};
struct TransformDeleter {
  void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
using Transform = std::unique_ptr<void, TransformDeleter>;

QImage Rotated(const QImage& image, qreal degrees) {
  return image.transformed(QTransform().rotate(degrees));  // Qt has exact paths for 90s
}

}  // namespace

// Exif orientations: 2 and 4 are mirrors, 3, 6 and 8 turns, 5 and 7 a mirror and a turn.
QImage Oriented(QImage image, int orientation) {
  switch (orientation) {
    case 2:
      return std::move(image).mirrored(true, false);
    case 3:
      return Rotated(image, 180);
    case 4:
      return std::move(image).mirrored(false, true);
    case 5:
      return Rotated(std::move(image).mirrored(false, true), 90);
    case 6:
      return Rotated(image, 90);
    case 7:
      return Rotated(std::move(image).mirrored(true, false), 90);
    case 8:
      return Rotated(image, 270);
    default:
      return image;
  }
}

bool ConvertToSrgbWithLcms(QImage& image, const QByteArray& iccProfile) {
  const Profile source(
      cmsOpenProfileFromMem(iccProfile.constData(), cmsUInt32Number(iccProfile.size())));
  if (!source || cmsGetColorSpace(source.get()) != cmsSigRgbData) return false;
  const Profile srgb(cmsCreate_sRGBProfile());
  const Transform transform(cmsCreateTransform(source.get(), kArgb32Layout, srgb.get(),
                                               kArgb32Layout, INTENT_PERCEPTUAL,
                                               cmsFLAGS_COPY_ALPHA));
  if (!transform) return false;
  const QImage::Format original = image.format();
  QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
  if (pixels.isNull()) return false;
  uchar* bits = pixels.bits();  // transformed in place: both layouts are the same
  const auto stride = cmsUInt32Number(pixels.bytesPerLine());
  cmsDoTransformLineStride(transform.get(), bits, bits, cmsUInt32Number(pixels.width()),
                           cmsUInt32Number(pixels.height()), stride, stride, 0, 0);
  image = original == QImage::Format_ARGB32_Premultiplied
              ? std::move(pixels).convertToFormat(original)
              : std::move(pixels);
  return true;
}

}  // namespace fw::codecs::detail

// PICT through Magick++, from memory, with the PICT coder named explicitly.
#include "framework/codecs/Pict.h"

#include <Magick++.h>
#include <magick/policy.h>

#include <QImage>
#include <atomic>

namespace fw::codecs::pict {

namespace {

constexpr qsizetype kFileHeaderSize = 512;

std::atomic<bool> policyInPlace{false};

// Everything but reading PICT (and the JPEG that a PICT may embed) is refused. The pixel
// cache may not spill to disk, so the memory limits end a picture that is too large. There
// is no time limit on purpose: ImageMagick 6 counts it from the first picture the process
// ever read and then ends the whole process.
QByteArray PolicyXml() {
  const QByteArray area = QByteArray::number(kMaxPixels);
  return "<policymap>"
         "<policy domain=\"delegate\" rights=\"none\" pattern=\"*\"/>"
         "<policy domain=\"filter\" rights=\"none\" pattern=\"*\"/>"
         "<policy domain=\"path\" rights=\"none\" pattern=\"@*\"/>"
         "<policy domain=\"coder\" rights=\"none\" pattern=\"*\"/>"
         "<policy domain=\"coder\" rights=\"read\" pattern=\"{PICT,JPEG}\"/>"
         "<policy domain=\"resource\" name=\"memory\" value=\"2GiB\"/>"
         "<policy domain=\"resource\" name=\"map\" value=\"2GiB\"/>"
         "<policy domain=\"resource\" name=\"disk\" value=\"0\"/>"
         "<policy domain=\"resource\" name=\"width\" value=\"32767\"/>"
         "<policy domain=\"resource\" name=\"height\" value=\"32767\"/>"
         "<policy domain=\"resource\" name=\"area\" value=\"" +
         area +
         "\"/>"
         "<policy domain=\"resource\" name=\"thread\" value=\"1\"/>"
         "</policymap>";
}

bool PolicyHolds() {
  using namespace MagickCore;
  return IsRightsAuthorized(CoderPolicyDomain, ReadPolicyRights, "PICT") &&
         !IsRightsAuthorized(CoderPolicyDomain, ReadPolicyRights, "PNG") &&
         !IsRightsAuthorized(CoderPolicyDomain, ReadPolicyRights, "MSL") &&
         GetMagickResourceLimit(DiskResource) == 0;
}

// The data with the 512-byte file header ImageMagick expects in front.
QByteArray WithFileHeader(const QByteArray& data, const PictHeader& header) {
  if (header.start == kFileHeaderSize) return data;
  return QByteArray(kFileHeaderSize, '\0') + data;
}

double Dpi(double resolution, MagickCore::ResolutionType units) {
  if (resolution <= 0) return 0;
  return units == MagickCore::PixelsPerCentimeterResolution ? resolution * 2.54 : resolution;
}

std::optional<Decoded> ToDecoded(Magick::Image& picture) {
  const qint64 width = qint64(picture.columns()), height = qint64(picture.rows());
  if (!detail::FitsPixelBound(width, height)) return std::nullopt;
  QImage image(int(width), int(height), QImage::Format_ARGB32);
  if (image.isNull()) return std::nullopt;
  const char* map = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "BGRA" : "ARGB";
  picture.write(0, 0, size_t(width), size_t(height), map, Magick::CharPixel, image.bits());
  const MagickCore::Image* core = picture.constImage();
  return detail::Finish(std::move(image), Dpi(core->x_resolution, core->units),
                        Dpi(core->y_resolution, core->units));
}

}  // namespace

void PreparePictDecoding() {
  MagickCore::MagickCoreGenesis(nullptr, MagickCore::MagickFalse);
  Magick::InitializeMagick(nullptr);
  MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
  const bool set = MagickCore::SetMagickSecurityPolicy(PolicyXml().constData(), exception);
  MagickCore::DestroyExceptionInfo(exception);
  policyInPlace = set && PolicyHolds();  // without it, PICT stays closed
}

std::optional<Decoded> DecodePict(const QByteArray& data) {
  const std::optional<PictHeader> header = ReadPictHeader(data);
  if (!policyInPlace || !header || !detail::FitsPixelBound(header->width, header->height) ||
      !IsSoundPict(data, *header))
    return std::nullopt;
  try {
    const QByteArray file = WithFileHeader(data, *header);
    const Magick::Blob blob(file.constData(), size_t(file.size()));
    Magick::Image picture;
    picture.magick("PICT");
    picture.read(blob);  // warnings throw too: a damaged picture is refused
    return ToDecoded(picture);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace fw::codecs::pict

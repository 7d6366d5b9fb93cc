// EncodeFile: checks the request, picks the format's encoder and makes the write atomic.
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <new>

#include "framework/codecs/Encode.h"
#include "framework/codecs/EncodeSupport.h"
#include "framework/core/Exceptions.h"
#include "framework/core/QtConvert.h"

namespace fw::codecs {

namespace {

bool IsKnownFormat(qint64 format) {
  switch (format) {
    case kPng:
    case kJpeg:
    case kBmp:
    case kGif:
    case kTiff:
      return true;
    default:
      return false;
  }
}

[[noreturn]] void ThrowSaveFailure(const QString& path, QString reason) {
  reason = reason.trimmed();
  while (reason.endsWith(QLatin1Char('.'))) reason.chop(1);
  const QString message =
      QCoreApplication::translate("EncodeFile", "The file “%1” could not be saved: %2.")
          .arg(QFileInfo(path).fileName(), reason);
  throw IOException(FromQ(message));
}

void EncodeFormat(const QImage& image, double dpiX, double dpiY, qint64 format, int quality,
                  EncodeSink& sink) {
  switch (format) {
    case kJpeg:
      return EncodeJpeg(image, dpiX, dpiY, quality, sink);
    case kPng:
      return EncodePng(image, dpiX, dpiY, sink);
    case kTiff:
      return EncodeTiff(image, dpiX, dpiY, sink);
    case kBmp:
      return EncodeBmp(image, dpiX, dpiY, sink);
    case kGif:
      return EncodeGif(image, sink);
  }
}

}  // namespace

void EncodeFile(const QImage& image, double dpiX, double dpiY, const QString& path,
                qint64 format, int quality) {
  if (!IsKnownFormat(format)) {
    throw UnsupportedFormatException(
        FromQ(QStringLiteral("The picture format %1 is not supported.").arg(format)));
  }
  if (quality < -1 || quality > 100) {
    throw InvalidArgumentException(
        FromQ(QStringLiteral("The quality %1 is not -1 or between 0 and 100.").arg(quality)));
  }
  if (image.isNull()) ThrowSaveFailure(path, QStringLiteral("The picture has no pixels"));
  // A no-op for the stamped picture, which already has this format.
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (pixels.isNull()) ThrowSaveFailure(path, QStringLiteral("There is not enough memory"));

  // Everything goes to a temporary file next to the target, which replaces the target only
  // on commit; never fall back to writing the target in place.
  QSaveFile file(path);
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) ThrowSaveFailure(path, file.errorString());
  try {
    EncodeSink sink(file);
    EncodeFormat(pixels, dpiX, dpiY, format, quality, sink);
    if (!sink.Flush()) ThrowSaveFailure(path, sink.ErrorString());
  } catch (const EncodeFailure& failure) {
    ThrowSaveFailure(path, failure.reason);
  } catch (const std::bad_alloc&) {
    ThrowSaveFailure(path, QStringLiteral("There is not enough memory"));
  }
  // QSaveFile removes its temporary file when it is destroyed without a commit.
  if (!file.commit()) ThrowSaveFailure(path, file.errorString());
}

}  // namespace fw::codecs

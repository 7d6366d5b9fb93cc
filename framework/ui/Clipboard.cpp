// The system clipboard over QClipboard. Pictures of other applications are read from their
// encoded data through the framework's own restricted decoders; ours are written as PNG plus
// an image object from which the platform offers its usual image types.
#include "framework/ui/Clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>

#include "framework/core/Exceptions.h"
#include "framework/core/QtConvert.h"
#include "framework/gfx/GfxAccess.h"
#include "framework/ui/MimePictures.h"

namespace {
QClipboard* SystemClipboard() { return QGuiApplication::clipboard(); }

const QMimeData* CurrentData() {
  QClipboard* clipboard = SystemClipboard();
  return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

bool IsOpaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(line[x]) != 255) return false;
  }
  return true;
}

// PNG at zlib's fastest level, without alpha when the picture is opaque (smaller and quicker
// to write): the data is short-lived, and the interface waits for it.
QByteArray FastPng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setCompression(11);  // Qt maps 0..100 onto zlib's levels 0..9: 11 is level 1
  bool written = IsOpaque(image) ? writer.write(image.convertToFormat(QImage::Format_RGB32))
                                 : writer.write(image);
  return written ? bytes : QByteArray();
}

// One picture on the clipboard: offered as PNG and as an image object, from which the
// platform makes its other usual image types. The PNG is only encoded when somebody asks
// for it, so that Copy of a 50-megapixel picture returns at once, and a paste within this
// process takes the pixels as they are.
class PictureMimeData : public QMimeData {
 public:
  explicit PictureMimeData(QImage image) : image_(std::move(image)) {}
  const QImage& Image() const { return image_; }

  QStringList formats() const override { return {PngType(), ImageType()}; }
  bool hasFormat(const QString& type) const override {
    return type == PngType() || type == ImageType();
  }

 protected:
  QVariant retrieveData(const QString& type, QMetaType) const override {
    if (type == ImageType()) return image_;
    if (type != PngType()) return {};
    if (png_.isEmpty()) png_ = FastPng(image_);
    return png_;
  }

 private:
  static QString PngType() { return QStringLiteral("image/png"); }
  static QString ImageType() { return QStringLiteral("application/x-qt-image"); }
  QImage image_;
  mutable QByteArray png_;
};
}  // namespace

Clipboard::Clipboard() = default;
Clipboard::~Clipboard() = default;

bool Clipboard::PictureAvailable() const { return fw::OffersPicture(CurrentData()); }

Ref<Picture> Clipboard::Picture() const {
  const QMimeData* mime = CurrentData();
  if (auto* ours = dynamic_cast<const PictureMimeData*>(mime))
    return fw::PictureOf({}, ours->Image());
  QByteArray encoded = fw::EncodedPictureData(mime);
  return fw::PictureOf(encoded, encoded.isEmpty() ? fw::InProcessImage(mime) : QImage());
}

void Clipboard::Picture(const Ref<class Picture>& picture) {
  if (!picture || !SystemClipboard()) return;
  // A copy of its own: later drawing into the picture must not reach the clipboard.
  QImage pixels = fw::ImageOf(*picture).copy();
  if (pixels.isNull())
    throw OutOfMemoryException("There is not enough memory to copy the picture.");
  SystemClipboard()->setMimeData(new PictureMimeData(std::move(pixels)), QClipboard::Clipboard);
}

bool Clipboard::TextAvailable() const {
  const QMimeData* mime = CurrentData();
  return mime && mime->hasText();
}

String Clipboard::Text() const {
  return SystemClipboard() ? fw::FromQ(SystemClipboard()->text(QClipboard::Clipboard)) : String();
}

void Clipboard::Text(const String& text) {
  if (SystemClipboard()) SystemClipboard()->setText(fw::ToQ(text), QClipboard::Clipboard);
}

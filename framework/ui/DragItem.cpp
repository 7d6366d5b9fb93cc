// Drag items over Qt's drag data, and the reading of pictures out of MIME data that the
// clipboard shares.
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <optional>

#include "framework/codecs/Decode.h"
#include "framework/core/FileType.h"
#include "framework/core/FolderItem.h"
#include "framework/core/QtConvert.h"
#include "framework/gfx/GfxAccess.h"
#include "framework/ui/DragAccess.h"
#include "framework/ui/MimePictures.h"

// Judges whether a drag is acceptable and copies its content into a snapshot that DragItem reads
// from. DragAcceptable looks at the offered formats and the first URL, while MakeDragItem fetches
// bytes, paths and text, so the item has no need of the QMimeData afterwards. The snapshot is
// shared as const except for the picture, which the first Picture() call decodes and stores. Index
// 0 stands for the picture, the text and the first file together, and NextItem moves on through
// the remaining files.
struct DragItem::Data {
  QByteArray encodedPicture;  // the first accepted encoded picture the drag offered
  QImage inProcessPicture;    // or a picture object from this process
  QStringList files;          // the local files, in the drag's order
  QString text;
  bool hasText = false;
  // The picture, decoded on first demand: a drag that is only hovered costs no decoding.
  mutable std::optional<Ref<::Picture>> picture;

  bool HasPicture() const { return !encodedPicture.isEmpty() || !inProcessPicture.isNull(); }
};

namespace fw {

const QStringList& AcceptedPictureMimeTypes() {
  // Lossless kinds first, so that a source offering several gets its exact pixels back.
  static const QStringList types = {QStringLiteral("image/png"),      QStringLiteral("image/x-png"),
                                    QStringLiteral("image/bmp"),      QStringLiteral("image/x-bmp"),
                                    QStringLiteral("image/x-ms-bmp"), QStringLiteral("image/tiff"),
                                    QStringLiteral("image/x-tiff"),   QStringLiteral("image/jpeg"),
                                    QStringLiteral("image/jpg"),      QStringLiteral("image/pjpeg"),
                                    QStringLiteral("image/gif"),      QStringLiteral("image/pict"),
                                    QStringLiteral("image/x-pict")};
  return types;
}

// A type that is announced but delivers no bytes is passed over: with an empty image/png and a
// filled image/jpeg, the JPEG bytes are returned. Null MIME data gives an empty array.
QByteArray EncodedPictureData(const QMimeData* mime) {
  if (!mime) return {};
  for (const QString& type : AcceptedPictureMimeTypes()) {
    if (!mime->hasFormat(type)) continue;
    QByteArray data = mime->data(type);
    if (!data.isEmpty()) return data;
  }
  return {};
}

QImage InProcessImage(const QMimeData* mime) {
  // Data of another process comes as a QInternalMimeData, whose imageData() would decode
  // with whatever image plugin Qt finds.
  if (!mime || mime->inherits("QInternalMimeData") || !mime->hasImage()) return {};
  return qvariant_cast<QImage>(mime->imageData());
}

// Asks for formats only and fetches nothing, so it is cheap while a drag hovers. A yes does not
// promise a picture: the data may still prove empty or undecodable.
bool OffersPicture(const QMimeData* mime) {
  if (!mime) return false;
  for (const QString& type : AcceptedPictureMimeTypes())
    if (mime->hasFormat(type)) return true;
  return !mime->inherits("QInternalMimeData") && mime->hasImage();
}

// Encoded bytes take precedence, and when they fail to decode the result is null, with no second
// try on the image object.
Ref<Picture> PictureOf(const QByteArray& encoded, const QImage& inProcess) {
  if (!encoded.isEmpty()) {
    std::optional<codecs::Decoded> decoded = codecs::DecodeBytes(encoded);
    return decoded ? PictureFromImage(std::move(decoded->image)) : nullptr;
  }
  if (inProcess.isNull()) return nullptr;
  // A picture object has not gone through DecodeBytes, so its size is checked here. The product is
  // taken in 64 bits because 50000 x 50000 is 2,500,000,000, more than an int holds.
  if (qint64(inProcess.width()) * inProcess.height() > codecs::kMaxPixels) return nullptr;
  return PictureFromImage(inProcess);
}

namespace {
// Other URLs are left out, so indexes count local files only: a web link followed by a file puts
// that file at index 0.
QStringList LocalFiles(const QMimeData* mime) {
  QStringList files;
  if (!mime || !mime->hasUrls()) return files;
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  return files;
}

// The first URL alone decides: a web link or a folder in front refuses the drag, even if an
// acceptable file follows.
bool FirstFileAcceptable(const QMimeData* mime, const String& fileTypeNames) {
  if (fileTypeNames.empty() || !mime || !mime->hasUrls()) return false;
  const QList<QUrl> urls = mime->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return false;
  const QString path = urls.first().toLocalFile();
  return !QFileInfo(path).isDir() && FileTypeRegistry::Matches(fileTypeNames, FromQ(path));
}
}  // namespace

bool DragAcceptable(const QMimeData* mime, bool acceptPictures, const String& fileTypeNames) {
  if (acceptPictures && OffersPicture(mime)) return true;
  return FirstFileAcceptable(mime, fileTypeNames);
}

DragItem MakeDragItem(const QMimeData* mime) {
  auto data = std::make_shared<DragItem::Data>();
  data->encodedPicture = EncodedPictureData(mime);
  // At most one of the two picture sources is filled, the encoded one by preference.
  if (data->encodedPicture.isEmpty()) data->inProcessPicture = InProcessImage(mime);
  data->files = LocalFiles(mime);
  if (mime && mime->hasText()) {
    data->hasText = true;
    data->text = mime->text();
  }
  return DragItem(std::move(data));
}

}  // namespace fw

DragItem::DragItem(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
DragItem::~DragItem() = default;

bool DragItem::PictureAvailable() const { return index_ == 0 && data_ && data_->HasPicture(); }

Ref<Picture> DragItem::Picture() const {
  if (!PictureAvailable()) return nullptr;
  // The optional tells "not tried yet" from "tried and failed": a null picture is stored too, so a
  // failed decoding is not repeated.
  if (!data_->picture)
    data_->picture = fw::PictureOf(data_->encodedPicture, data_->inProcessPicture);
  return *data_->picture;
}

bool DragItem::FolderItemAvailable() const {
  return data_ && index_ < Integer(data_->files.size());
}

Ref<FolderItem> DragItem::FolderItem() const {
  if (!FolderItemAvailable()) return nullptr;
  // The word class is needed because the method of the same name hides the type here.
  return std::make_shared<class FolderItem>(fw::FromQ(data_->files.at(qsizetype(index_))));
}

bool DragItem::TextAvailable() const { return index_ == 0 && data_ && data_->hasText; }

String DragItem::Text() const { return TextAvailable() ? fw::FromQ(data_->text) : String(); }

bool DragItem::NextItem() {
  // With three files the index goes from 0 to 1 to 2, then stays there and the answer is false. A
  // drag with only a picture or text has no next item.
  if (!data_ || index_ + 1 >= Integer(data_->files.size())) return false;
  ++index_;
  return true;
}

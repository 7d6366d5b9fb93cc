#pragma once
// Framework-internal: pictures in MIME data (the clipboard's and a drag's), read the way the
// framework reads pictures: encoded data of the accepted kinds only, through its own
// restricted decoders and size bound.
#include <QByteArray>
#include <QImage>
#include <QStringList>

#include "framework/core/Types.h"

class QMimeData;
class Picture;

namespace fw {

// The MIME types of encoded pictures of the accepted kinds, most wanted first.
const QStringList& AcceptedPictureMimeTypes();

// The encoded picture that `mime` offers (the first accepted type it has), or empty.
QByteArray EncodedPictureData(const QMimeData* mime);

// A picture that `mime` holds as an image object made in this process, or a null image.
// Data from other processes never counts: turning it into an image would go through Qt's
// decoders of every installed format.
QImage InProcessImage(const QMimeData* mime);

// Whether `mime` offers a picture of an accepted kind (cheap: nothing is decoded).
bool OffersPicture(const QMimeData* mime);

// The picture of encoded data or else of an in-process image, at the default resolution;
// Nil when there is none or it cannot be read.
Ref<Picture> PictureOf(const QByteArray& encoded, const QImage& inProcess);

}  // namespace fw

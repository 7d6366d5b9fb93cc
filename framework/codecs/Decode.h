#pragma once
// Framework-internal: reading pictures from files and from memory.
// Accepted: JPEG, PNG, GIF (first frame), TIFF (first page), BMP and PICT, chosen by the
// data's content (never by the file name); no other format is ever decoded.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace fw::codecs {

// Pictures above this many pixels are refused instead of being allocated.
inline constexpr qint64 kMaxPixels = 200'000'000;

enum class Kind { Unknown, Jpeg, Png, Gif, Tiff, Bmp, Pict };

struct Decoded {
  QImage image;      // Format_ARGB32_Premultiplied, upright (EXIF orientation applied), sRGB
  double dpiX = 72;  // resolution in pixels per inch, as the file states it (72 if it does not)
  double dpiY = 72;
};

// The kind of picture the data holds, judged by its first bytes.
Kind Sniff(const QByteArray& head);

// The picture in the file or the data, or nothing when it is not a readable picture of an
// accepted kind (unknown content, damaged data, too large, not enough memory).
std::optional<Decoded> DecodeFile(const QString& path);
std::optional<Decoded> DecodeBytes(const QByteArray& data);
// DecodeBytes is also the way in for pictures from the clipboard and from drags: their
// image/png (or other) data goes through the same restricted decoders and the same bound.
// The decoded image carries no colour space of its own: its pixels are sRGB.

// Sets the process-wide bounds of decoding, once: Qt's allocation limit, replaced by our own
// pixel bound, and ImageMagick's security policy and resource limits. Decoding calls it
// itself; start-up should call it before anything else reads a picture, because Qt reads the
// QT_IMAGEIO_MAXALLOC environment variable only once, the first time a limit is needed.
void PrepareDecoding();

namespace detail {

// Steps of decoding, shared by the decoders of the different kinds.
bool FitsPixelBound(qint64 width, qint64 height);
double DpiFromDotsPerMeter(double dotsPerMeter);
// The result as Decoded promises it: sRGB (converted from the image's colour space, or from
// the raw ICC profile when Qt could not read it), premultiplied 32-bit.
std::optional<Decoded> Finish(QImage image, double dpiX, double dpiY,
                              const QByteArray& iccProfile = {});
// Applies an RGB ICC profile with lcms2 (for the profiles Qt does not understand); false when
// the profile is unusable, leaving the image as it was.
bool ConvertToSrgbWithLcms(QImage& image, const QByteArray& iccProfile);

// The tags of a TIFF structure's first directory (a TIFF file or an Exif block) that decoding
// uses; an absent tag leaves its default.
struct TiffTags {
  int orientation = 1;  // Exif/TIFF orientation, 1 to 8
  double xResolution = 0;
  double yResolution = 0;
  int resolutionUnit = 2;  // 1 none, 2 inch, 3 centimetre
  QByteArray iccProfile;
};
TiffTags ReadTiffTags(const QByteArray& tiff);
// The orientation in a JPEG APP1 Exif segment's payload ("Exif\0\0" and a TIFF structure).
int ExifOrientation(const QByteArray& app1);
// The image turned upright from the given Exif orientation.
QImage Oriented(QImage image, int orientation);

// What a file states beside its pixels, from its headers: the resolution in dpi (0 when the
// file states none) and, when asked for, the raw ICC profile.
struct FileFacts {
  double dpiX = 0;
  double dpiY = 0;
  QByteArray iccProfile;
  bool cutOff = false;  // the data ends before the pixels do (Qt would show the rest black)
};
FileFacts ReadFileFacts(const QByteArray& data, Kind kind, bool withProfile);

std::optional<Decoded> DecodeJpeg(const QByteArray& data);
std::optional<Decoded> DecodeWithQt(const QByteArray& data, Kind kind);

}  // namespace detail

}  // namespace fw::codecs

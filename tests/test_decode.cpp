// Picture decoding: the fixtures of every accepted kind open with the right size, orientation,
// resolution and colours; bad input of every kind is refused; the pixel bound holds, also
// against Qt's allocation-limit environment variable.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <array>
#include <cstdlib>

#include "framework/codecs/Decode.h"
#include "support/TestSupport.h"

namespace {

using fw::codecs::DecodeBytes;
using fw::codecs::DecodeFile;
using fw::codecs::Kind;

QString Fixture(const QString& name) { return testsupport::FixturesDir() + "/" + name; }

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Channel by channel, within a tolerance for lossy files.
::testing::AssertionResult Near(QRgb actual, QRgb expected, int tolerance) {
  const std::array<int, 4> a{qRed(actual), qGreen(actual), qBlue(actual), qAlpha(actual)};
  const std::array<int, 4> e{qRed(expected), qGreen(expected), qBlue(expected), qAlpha(expected)};
  for (int i = 0; i < 4; ++i)
    if (std::abs(a[i] - e[i]) > tolerance)
      return ::testing::AssertionFailure()
             << "got (" << a[0] << "," << a[1] << "," << a[2] << "," << a[3] << "), expected ("
             << e[0] << "," << e[1] << "," << e[2] << "," << e[3] << ")";
  return ::testing::AssertionSuccess();
}

// The colours at the centres of the four quarters: top left, top right, bottom left, bottom
// right. Most good fixtures are the "quad" of make_fixtures.sh.
using Quarters = std::array<QRgb, 4>;
Quarters QuartersOf(const QImage& image) {
  const int w = image.width(), h = image.height();
  return {image.pixel(w / 4, h / 4), image.pixel(3 * w / 4, h / 4), image.pixel(w / 4, 3 * h / 4),
          image.pixel(3 * w / 4, 3 * h / 4)};
}

constexpr QRgb kRed = 0xFFFF0000, kLime = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr Quarters kQuad{kRed, kLime, kBlue, kWhite};
constexpr Quarters kGrayQuad{qRgb(54, 54, 54), qRgb(182, 182, 182), qRgb(18, 18, 18), kWhite};
constexpr QRgb kHalfRedPremultiplied = 0x80800000;
constexpr Quarters kHalfRed{kHalfRedPremultiplied, kHalfRedPremultiplied, kHalfRedPremultiplied,
                            kHalfRedPremultiplied};
// Display P3 red, and P3 (100, 150, 200), in sRGB.
constexpr QRgb kP3RedInSrgb = 0xFFFF0000, kP3MidInSrgb = qRgb(83, 152, 205);
// The P3 fixtures: P3 red on the left half, P3 (100, 150, 200) on the right.
constexpr Quarters kP3{kP3RedInSrgb, kP3MidInSrgb, kP3RedInSrgb, kP3MidInSrgb};

struct GoodCase {
  const char* file;
  Kind kind;
  int width, height;
  double dpi;
  Quarters colours;
  int tolerance;
};

// clang-format off
const GoodCase kGoodCases[] = {
    {"quad.jpg",        Kind::Jpeg, 32, 24, 72,  kQuad, 3},
    {"quad300.jpg",     Kind::Jpeg, 32, 24, 300, kQuad, 3},
    {"progressive.jpg", Kind::Jpeg, 32, 24, 72,  kQuad, 6},
    {"cmyk.jpg",        Kind::Jpeg, 32, 24, 72,  kQuad, 4},   // through Qt's handler
    {"gps.jpg",         Kind::Jpeg, 32, 24, 72,  kQuad, 3},
    {"gray.jpg",        Kind::Jpeg, 32, 24, 72,  kGrayQuad, 3},
    {"orient6.jpg",     Kind::Jpeg, 24, 32, 72,  {kBlue, kRed, kWhite, kLime}, 3},  // upright
    {"p3.jpg",          Kind::Jpeg, 32, 24, 72,  kP3, 3},
    {"p3_lcms.jpg",     Kind::Jpeg, 32, 24, 72,  kP3, 3},     // a profile only lcms2 reads
    {"quad.png",        Kind::Png,  32, 24, 72,  kQuad, 0},
    {"quad300.png",     Kind::Png,  32, 24, 300, kQuad, 0},
    {"quad48.png",      Kind::Png,  32, 24, 72,  kQuad, 0},   // 16 bits per channel
    {"png_named.jpg",   Kind::Png,  32, 24, 72,  kQuad, 0},   // content decides, not the name
    {"alpha.png",       Kind::Png,  32, 24, 72,  kHalfRed, 1},
    {"p3.png",          Kind::Png,  32, 24, 72,  kP3, 2},
    {"p3_lcms.png",     Kind::Png,  32, 24, 72,  kP3, 2},
    {"anim.gif",        Kind::Gif,  32, 24, 72,  kQuad, 0},   // first frame, not the black one
    {"pages.tif",       Kind::Tiff, 32, 24, 300, kQuad, 0},   // first page
    {"p3_lcms.tif",     Kind::Tiff, 32, 24, 72,  kP3, 2},
    {"quad300.bmp",     Kind::Bmp,  32, 24, 300, kQuad, 0},
    {"direct.pct",      Kind::Pict, 32, 24, 72,  kQuad, 0},   // DirectBitsRect
    {"packbits.pct",    Kind::Pict, 32, 24, 72,  kQuad, 0},   // PackBitsRect
    {"wide.pct",        Kind::Pict, 96, 72, 72,  kQuad, 0},   // rows of over 200 bytes
    {"headerless.pct",  Kind::Pict, 32, 24, 72,  kQuad, 0},   // no 512-byte file header
    {"jpeg.pct",        Kind::Pict, 32, 24, 72,  kQuad, 3},   // a JPEG inside
};
// clang-format on

TEST(Decode, GoodPicturesOpenWithTheirSizeResolutionAndColours) {
  for (const GoodCase& c : kGoodCases) {
    SCOPED_TRACE(c.file);
    const QString path = Fixture(QString("good/") + c.file);
    EXPECT_EQ(fw::codecs::Sniff(ReadAll(path)), c.kind);
    const std::optional<fw::codecs::Decoded> decoded = DecodeFile(path);
    ASSERT_TRUE(decoded);
    const QImage& image = decoded->image;
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    EXPECT_DOUBLE_EQ(decoded->dpiX, c.dpi);
    EXPECT_DOUBLE_EQ(decoded->dpiY, c.dpi);
    const Quarters got = QuartersOf(image);
    for (int q = 0; q < 4; ++q)
      EXPECT_TRUE(Near(got[q], c.colours[q], c.tolerance)) << "quarter " << q;
  }
}

TEST(Decode, EveryBadFileIsRefused) {
  const QFileInfoList files = QDir(Fixture("bad")).entryInfoList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 20);
  for (const QFileInfo& file : files) {
    SCOPED_TRACE(file.fileName().toStdString());
    EXPECT_FALSE(DecodeFile(file.filePath()));
    EXPECT_FALSE(DecodeBytes(ReadAll(file.filePath())));
  }
}

TEST(Decode, WhatIsNotAPlainFileIsRefused) {
  QTemporaryDir dir;
  EXPECT_FALSE(DecodeFile(dir.filePath("missing.png")));
  EXPECT_FALSE(DecodeFile(dir.path()));
}

TEST(Decode, SniffJudgesByContentOnly) {
  const QByteArray pictV1 =
      QByteArray(512, '\0') + QByteArray("\0\0\0\0\0\0\0\x10\0\x10\x11\x01", 12);
  const QByteArray pictV2 = QByteArray("\0\0\0\0\0\0\0\x10\0\x10\0\x11\x02\xFF", 14);
  const struct {
    QByteArray head;
    Kind kind;
  } cases[] = {
      {QByteArray("\xFF\xD8\xFF\xE0", 4), Kind::Jpeg},
      {QByteArray("\x89PNG\r\n\x1A\n", 8), Kind::Png},
      {"GIF89a", Kind::Gif},
      {QByteArray("MM\0*", 4), Kind::Tiff},
      {QByteArray("BM\0\0\0\0\0\0\0\0\0\0\0\0\x28\0\0\0", 18), Kind::Bmp},
      {pictV1, Kind::Pict},
      {pictV2, Kind::Pict},
      {QByteArray("BM this is text, no bitmap"), Kind::Unknown},  // no known header size
      {"GIF88a", Kind::Unknown},
      {QByteArray(600, '\0'), Kind::Unknown},  // a PICT header with an empty frame
      {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>", Kind::Unknown},
      {"", Kind::Unknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fw::codecs::Sniff(c.head), c.kind) << c.head.toHex().left(40).data();
}

// ---- Exif orientation, against Qt's own reader as the reference ----

// A JPEG of the quad with an Exif block holding only the orientation, and a resolution of
// 300 x 150 dpi in its JFIF header.
QByteArray QuadJpegWithOrientation(int orientation) {
  QImage quad(32, 24, QImage::Format_RGB32);
  quad.fill(kWhite);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x)
      if (y < 12 || x < 16) quad.setPixel(x, y, y < 12 ? (x < 16 ? kRed : kLime) : kBlue);
  quad.setDotsPerMeterX(11811);  // 300 dpi
  quad.setDotsPerMeterY(5906);   // 150 dpi
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  quad.save(&buffer, "jpeg", 100);
  // APP1: "Exif\0\0", a little-endian TIFF header, one entry (0x0112, SHORT, 1, value).
  QByteArray exif(
      "\xFF\xE1\x00\x22"
      "Exif\0\0"
      "II*\0\x08\0\0\0"
      "\x01\0"
      "\x12\x01\x03\0\x01\0\0\0",
      28);
  exif += char(orientation);
  exif += QByteArray(
      "\0\0\0"
      "\0\0\0\0",
      7);
  return jpeg.insert(2, exif);
}

TEST(Decode, ExifOrientationTurnsThePictureUprightLikeQtDoes) {
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    const QByteArray jpeg = QuadJpegWithOrientation(orientation);
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader qt(&buffer, "jpeg");
    qt.setAutoTransform(true);
    const QImage expected = qt.read();
    ASSERT_FALSE(expected.isNull());
    const std::optional<fw::codecs::Decoded> decoded = DecodeBytes(jpeg);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->image.size(), expected.size());
    const Quarters got = QuartersOf(decoded->image), want = QuartersOf(expected);
    for (int q = 0; q < 4; ++q) EXPECT_TRUE(Near(got[q], want[q], 2)) << "quarter " << q;
    const bool turned = orientation >= 5;  // a quarter turn swaps the two resolutions
    EXPECT_DOUBLE_EQ(decoded->dpiX, turned ? 150 : 300);
    EXPECT_DOUBLE_EQ(decoded->dpiY, turned ? 300 : 150);
  }
}

// ---- the pixel bound ----

quint32 Crc32(const QByteArray& data) {
  quint32 crc = 0xFFFFFFFF;
  for (char c : data) {
    crc ^= quint8(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
  }
  return ~crc;
}

QByteArray PngChunk(const QByteArray& type, const QByteArray& data) {
  QByteArray chunk;
  const auto bigEndian = [&chunk](quint32 v) {
    for (int shift = 24; shift >= 0; shift -= 8) chunk += char(v >> shift);
  };
  bigEndian(quint32(data.size()));
  chunk += type + data;
  bigEndian(Crc32(type + data));
  return chunk;
}

// A complete black PNG of any size, 1 bit per pixel so that it is quick to make.
QByteArray BlackPng(int width, int height) {
  QByteArray header;
  for (int v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) header += char(v >> shift);
  header += QByteArray("\x01\0\0\0\0", 5);  // depth 1, grey, deflate, no filter, no interlace
  const QByteArray rows(qsizetype(height) * (1 + (width + 7) / 8), '\0');
  const QByteArray zlib = qCompress(rows, 9).mid(4);  // without Qt's size prefix
  return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", header) + PngChunk("IDAT", zlib) +
         PngChunk("IEND", {});
}

TEST(Decode, AComplete210MegapixelPictureIsRefused) {
  // 15000 x 14000 with all its pixel data: only the bound refuses it, and before allocating.
  EXPECT_FALSE(DecodeBytes(BlackPng(15000, 14000)));
}

TEST(Decode, ClipboardDataOfA50MegapixelPictureOpens) {
  const std::optional<fw::codecs::Decoded> decoded = DecodeBytes(BlackPng(10000, 5000));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->image.size(), QSize(10000, 5000));
  EXPECT_EQ(decoded->image.pixel(9999, 4999), 0xFF000000);
}

// Qt reads QT_IMAGEIO_MAXALLOC once per process, so the check runs in a process of its own
// that starts with the variable set to 1 MB.
TEST(DecodeDeathTest, QtAllocationLimitFromTheEnvironmentDoesNotStopA30MegapixelPicture) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QTemporaryDir dir;
  const QString path = dir.filePath("flat.png");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(BlackPng(6000, 5000));
  file.close();
  setenv("QT_IMAGEIO_MAXALLOC", "1", 1);
  EXPECT_EXIT(
      {
        const std::optional<fw::codecs::Decoded> decoded = DecodeFile(path);
        dir.remove();
        std::_Exit(decoded && decoded->image.size() == QSize(6000, 5000) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  unsetenv("QT_IMAGEIO_MAXALLOC");
}

}  // namespace

// Picture encoders: real files in a temporary folder, read back with Qt's own readers.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <ostream>

#include "framework/codecs/Encode.h"
#include "framework/core/Exceptions.h"

using namespace fw::codecs;

namespace {

// Smooth colour gradients, sensor-like noise and a few dark strokes with hard edges.
QImage PhotoLike(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A fixed seed gives the same picture for the same size on every call, so tests may build it
  // twice and compare results.
  std::uint32_t seed = 2463534242u;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // One xorshift step. The state must not start at zero, because zero would stay zero.
      seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
      // seed % 5 is 0 to 4, so the noise runs from -2 to 2. One value serves all three channels of
      // a pixel.
      const int noise = int(seed % 5) - 2;
      // Strokes are 4 pixels wide and 6 high, repeating every 16 columns and 48 rows: the first
      // covers columns 4 to 7 in rows 12 to 17.
      const bool stroke = (y / 6) % 8 == 2 && (x / 4) % 4 == 1;
      auto channel = [&](double base) {
        return stroke ? 30 : std::clamp(int(base) + noise, 0, 255);
      };
      row[x] = qRgb(channel(128 + 100 * std::sin(x * 0.02)), channel(128 + 90 * std::cos(y * 0.03)),
                    channel(128 + 80 * std::sin((x + y) * 0.015)));
    }
  }
  return image;
}

// The photo with a fully transparent left third and a half transparent middle third.
QImage WithTransparency(const QImage& photo) {
  // Straight alpha is needed here, because the loop writes unscaled colours beside the new alpha.
  // In a premultiplied image those values would be invalid.
  QImage image = photo.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // For a width of 300, columns 0 to 99 get alpha 0, 100 to 199 get 128 and 200 to 299 get
      // 255.
      const int alpha = x < image.width() / 3 ? 0 : x < 2 * image.width() / 3 ? 128 : 255;
      row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha);
    }
  }
  // Premultiplying turns the fully transparent pixels into plain zeros, so their former colour is
  // gone before encoding.
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage OnWhite(const QImage& image) {
  QImage white(image.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  // The painter is a temporary that ends with this statement, so drawing is finished before the
  // image is returned.
  QPainter(&white).drawImage(0, 0, image);
  return white;
}

// Calls `use(d)` with the difference of each colour channel of each pixel.
template <class Use>
void ForEachDifference(const QImage& a, const QImage& b, Use use) {
  // Both images must have the same size: the loops follow `a` and read the same positions in `b`.
  // Converting first lets rows be read as QRgb even for an indexed GIF.
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int i = 0; i < x.width(); ++i) {
      use(qRed(p[i]) - qRed(q[i]));
      use(qGreen(p[i]) - qGreen(q[i]));
      use(qBlue(p[i]) - qBlue(q[i]));
    }
  }
}

// Peak signal-to-noise ratio in decibels; higher means closer. If every channel is off by 1, the
// mean square is 1 and the result is about 48.
double Psnr(const QImage& a, const QImage& b) {
  double squares = 0;
  ForEachDifference(a, b, [&](int d) { squares += d * d; });
  const double mse = squares / (3.0 * a.width() * a.height());
  // Equal pictures would divide by zero, so 99 stands for a perfect match.
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

int MaxDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  ForEachDifference(a, b, [&](int d) { largest = std::max(largest, std::abs(d)); });
  return largest;
}

// Equal pixels in `format`, or the first pixel that differs.
::testing::AssertionResult SamePixels(const QImage& a, const QImage& b,
                                      QImage::Format format = QImage::Format_RGB32) {
  // The format decides what counts as equal: RGB32 ignores alpha, while ARGB32_Premultiplied
  // compares it too.
  const QImage x = a.convertToFormat(format), y = b.convertToFormat(format);
  if (x.size() != y.size()) return ::testing::AssertionFailure() << "the sizes differ";
  for (int row = 0; row < x.height(); ++row) {
    for (int i = 0; i < x.width(); ++i) {
      if (x.pixel(i, row) != y.pixel(i, row)) {
        return ::testing::AssertionFailure()
               << "pixel (" << i << ", " << row << "): " << std::hex << x.pixel(i, row)
               << " vs " << y.pixel(i, row);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A file that cannot be opened gives an empty array, which then fails a comparison with expected
// contents.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. The data is flushed
// when `file` goes out of scope.
void WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

struct FormatCase {
  const char* name;
  qint64 code;
  QByteArray qtFormat;  // what QImageReader recognises in the file
  bool exact;           // pixels come back unchanged
  // 30 dB allows a mean square error of about 65, or roughly 8 levels per channel; 25 dB allows
  // about 206, or roughly 14.
  double minPsnr;       // otherwise, at least this close
  bool carriesDpi;
  bool carriesAlpha;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of FormatCase.
// Failure messages then show the name instead of raw bytes.
void PrintTo(const FormatCase& format, std::ostream* out) { *out << format.name; }

// One row per format drives the parameterised tests and the resolution test. The 0 in exact rows
// is not used. GIF has a lower bound because a frame's palette holds at most 256 colours.
const FormatCase kFormats[] = {
    {"Jpeg", kJpeg, "jpeg", false, 30, true, false},
    {"Png", kPng, "png", true, 0, true, true},
    {"Tiff", kTiff, "tiff", true, 0, true, true},
    {"Bmp", kBmp, "bmp", true, 0, true, false},
    {"Gif", kGif, "gif", false, 25, false, false},
};

class EncodeFormat : public ::testing::TestWithParam<FormatCase> {
 protected:
  // The ".out" ending says nothing about the format, so the encoder has to go by the code and the
  // reader by the content.
  QString Save(const QImage& image) {
    const QString path = dir_.filePath(QStringLiteral("picture.out"));
    EncodeFile(image, 72, 72, path, GetParam().code, -1);
    return path;
  }
  // Uses EXPECT because ASSERT cannot leave a function that returns a value. After a failed read
  // the null image goes back, and the size check in the caller stops the test.
  QImage Load(const QString& path) {
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), GetParam().qtFormat);
    const QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
    return image;
  }
  QTemporaryDir dir_;
};

TEST_P(EncodeFormat, OpaquePictureComesBackWithoutAlphaChannel) {
  const QImage photo = PhotoLike(320, 600);  // taller than one band of the GIF dithering
  const QImage back = Load(Save(photo));
  // Must stop the test on a mismatch, since the pixel comparisons below rely on equal sizes.
  ASSERT_EQ(back.size(), photo.size());
  EXPECT_FALSE(back.hasAlphaChannel());
  if (GetParam().exact) {
    EXPECT_TRUE(SamePixels(back, photo));
  } else {
    EXPECT_GT(Psnr(back, photo), GetParam().minPsnr);
  }
}

TEST_P(EncodeFormat, TransparencyIsKeptOrGoesOntoWhite) {
  const QImage picture = WithTransparency(PhotoLike(300, 200));
  const QImage back = Load(Save(picture));
  ASSERT_EQ(back.size(), picture.size());
  if (GetParam().carriesAlpha) {
    EXPECT_TRUE(back.hasAlphaChannel());
    // Compared premultiplied, because the colour under fully transparent pixels carries no
    // information and is zero on both sides.
    EXPECT_TRUE(SamePixels(back, picture, QImage::Format_ARGB32_Premultiplied));
    return;
  }
  EXPECT_FALSE(back.hasAlphaChannel());
  const QImage expected = OnWhite(picture);
  if (GetParam().exact) {
    EXPECT_LE(MaxDifference(back, expected), 1);  // QPainter's rounding may differ by one
  } else {
    EXPECT_GT(Psnr(back, expected), GetParam().minPsnr);
  }
  // Away from the edges, the fully transparent third is white.
  const QImage corner = back.copy(20, 20, 50, 160);
  // The copied area covers columns 20 to 69 and rows 20 to 179, well inside the transparent
  // columns 0 to 99, so block artefacts of the half transparent part do not reach it.
  QImage white(corner.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_LE(MaxDifference(corner, white), 6);
}

TEST_P(EncodeFormat, NoTextOfTheSourceReachesTheFile) {
  QImage photo = PhotoLike(64, 48);
  // QImage carries such texts along with the pixels, and Qt's own PNG writer would store them.
  photo.setText(QStringLiteral("Description"), QStringLiteral("source-secret-1"));
  photo.setText(QStringLiteral("GPSLatitude"), QStringLiteral("source-secret-2"));
  const QString path = Save(photo);
  EXPECT_FALSE(Contents(path).contains("source-secret"));
  // The byte search above would miss text stored compressed, so the reader is asked for texts as
  // well.
  EXPECT_TRUE(Load(path).textKeys().isEmpty());
}

// The last argument names each instance after its format. GoogleTest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(AllFormats, EncodeFormat, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EncodeResolution, ComesBackFromEveryFormatThatCarriesOne) {
  QTemporaryDir dir;
  for (const FormatCase& format : kFormats) {
    if (!format.carriesDpi) continue;
    SCOPED_TRACE(format.name);
    const QString path = dir.filePath(QString::fromLatin1(format.name));
    // Two different values, so swapped axes are noticed.
    EncodeFile(PhotoLike(64, 48), 300, 150, path, format.code, -1);
    const QImage back(path);
    // Qt keeps whole dots per metre, so 300 dpi becomes 11811, which is 299.9994 dpi on the way
    // back. Hence the rounding.
    EXPECT_EQ(qRound(back.dotsPerMeterX() * 0.0254), 300);
    EXPECT_EQ(qRound(back.dotsPerMeterY() * 0.0254), 150);
  }
}

// The chunks of a PNG file, in order.
QList<QByteArray> PngChunks(const QByteArray& png) {
  QList<QByteArray> chunks;
  // Starts behind the 8-byte signature and needs 8 more bytes for a chunk's length and type.
  for (qsizetype at = 8; at + 8 <= png.size();) {
    // The length is big-endian. Each byte goes through quint8 first, because a signed char of 0x80
    // or more would spread its sign bit over the upper bytes.
    const quint32 length = quint32(quint8(png[at])) << 24 | quint32(quint8(png[at + 1])) << 16 |
                           quint32(quint8(png[at + 2])) << 8 | quint8(png[at + 3]);
    chunks.append(png.mid(at + 4, 4));
    // Length, type and checksum take 4 bytes each, besides the data. IHDR at 8 with 13 data bytes
    // puts the next chunk at 8 + 12 + 13 = 33.
    at += 12 + qsizetype(length);
  }
  return chunks;
}

TEST(EncodePng, WritesOnlyHeaderResolutionAndPixels) {
  QTemporaryDir dir;
  const QString opaque = dir.filePath(QStringLiteral("opaque.png"));
  const QString clear = dir.filePath(QStringLiteral("clear.png"));
  EncodeFile(PhotoLike(64, 48), 300, 300, opaque, kPng, -1);
  EncodeFile(WithTransparency(PhotoLike(64, 48)), 300, 300, clear, kPng, -1);
  const QByteArray bytes = Contents(opaque);
  const QList<QByteArray> chunks = PngChunks(bytes);
  ASSERT_GE(chunks.size(), 4);
  EXPECT_EQ(chunks.first(), "IHDR");
  EXPECT_EQ(chunks.last(), "IEND");
  // A list of allowed chunks, so any additional one, such as text or a time stamp, fails.
  for (const QByteArray& chunk : chunks) {
    EXPECT_TRUE(chunk == "IHDR" || chunk == "pHYs" || chunk == "IDAT" || chunk == "IEND")
        << chunk.toStdString();
  }
  // Offset 25 is the colour type: 8 bytes of signature, 8 of chunk length and type, 4 of width, 4
  // of height and 1 of bit depth come before it.
  EXPECT_EQ(int(bytes[25]), 2);             // colour type RGB: no alpha channel
  EXPECT_EQ(int(Contents(clear)[25]), 6);  // RGBA
}

TEST(EncodeBmp, TransparentPictureStillHas24BitsPerPixel) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("picture.bmp"));
  EncodeFile(WithTransparency(PhotoLike(33, 7)), 300, 300, path, kBmp, -1);
  const QByteArray bytes = Contents(path);
  EXPECT_EQ(bytes.left(2), "BM");
  // Bits per pixel sit at offset 28: 14 bytes of file header, then 14 into the info header.
  EXPECT_EQ(int(bytes[28]), 24);
  EXPECT_EQ(bytes.size(), 54 + 7 * 100);  // rows of 99 bytes padded to 100
}

TEST(EncodeGif, FewWellSeparatedColoursComeBackExactly) {
  QImage picture(120, 90, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // Blocks of 15 x 15 pixels, 8 across. The first row of blocks has k from 0 to 7, the second
      // 8 to 15, and the third starts at 0 again: 16 colours, far fewer than a GIF palette holds.
      const int k = (x / 15 + y / 15 * 8) % 16;
      picture.setPixel(x, y, qRgb(k * 16, 255 - k * 12, (k * 37) % 256));
    }
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("few.gif"));
  EncodeFile(picture, 72, 72, path, kGif, -1);
  EXPECT_TRUE(SamePixels(QImage(path), picture));
}

TEST(EncodeJpeg, QualityChangesTheFileAndMinusOneIsTheDefault) {
  QTemporaryDir dir;
  const QImage photo = PhotoLike(200, 150);
  auto save = [&](int quality) {
    const QString path = dir.filePath(QStringLiteral("q%1.jpg").arg(quality));
    EncodeFile(photo, 72, 72, path, kJpeg, quality);
    return Contents(path);
  };
  const QByteArray standard = save(-1), minimum = save(0), maximum = save(100);
  EXPECT_NE(minimum, standard);
  // Compares whole files, so the encoder must also give identical bytes for identical input.
  EXPECT_EQ(save(75), standard);  // libjpeg's own default quality
  EXPECT_LT(minimum.size(), standard.size());
  EXPECT_GT(maximum.size(), standard.size());
  EXPECT_GT(Psnr(QImage::fromData(maximum), photo), Psnr(QImage::fromData(standard), photo));
}

// ---- Failures ----

class SaveFailure : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Hidden entries are included, so a leftover temporary file with a leading dot is seen too.
  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  // An existing file that a failed save must leave exactly as it was.
  QString Existing() {
    const QString path = Path(QStringLiteral("existing.png"));
    WriteText(path, kOldContents);
    return path;
  }
  static inline const QByteArray kOldContents = "the previous contents, not a picture";
  QTemporaryDir dir_;
};

TEST_F(SaveFailure, MissingFolderNamesTheFileAndTheReason) {
  const QString path = Path(QStringLiteral("gone/picture.png"));
  try {
    EncodeFile(PhotoLike(8, 8), 72, 72, path, kPng, -1);
    // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
    FAIL() << "no exception";
  } catch (const IOException& e) {
    // rfind with position 0 tests for a prefix. The reason that follows comes after the colon, so
    // just its final full stop is checked. The message has the bare file name, not the path.
    EXPECT_EQ(e.Message().rfind("The file “picture.png” could not be saved: ", 0), 0u)
        << e.Message();
    EXPECT_EQ(e.Message().back(), '.');
  }
  EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(SaveFailure, TargetThatIsAFolderStaysAFolder) {
  QDir(dir_.path()).mkdir(QStringLiteral("folder.png"));
  EXPECT_THROW(EncodeFile(PhotoLike(8, 8), 72, 72, Path(QStringLiteral("folder.png")), kPng, -1),
               IOException);
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("folder.png"))).isDir());
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("folder.png")});
}

TEST_F(SaveFailure, BadArgumentsThrowTheirOwnExceptionsAndWriteNothing) {
  const QString path = Existing();
  EXPECT_THROW(EncodeFile(PhotoLike(8, 8), 72, 72, path, 0, -1), UnsupportedFormatException);
  EXPECT_THROW(EncodeFile(PhotoLike(8, 8), 72, 72, path, 152, -1), UnsupportedFormatException);
  // -2 and 101 lie just outside the accepted range: -1 for the default, and 0 to 100.
  EXPECT_THROW(EncodeFile(PhotoLike(8, 8), 72, 72, path, kJpeg, -2), InvalidArgumentException);
  EXPECT_THROW(EncodeFile(PhotoLike(8, 8), 72, 72, path, kJpeg, 101), InvalidArgumentException);
  // A null image counts as a failed save, not as a bad argument.
  EXPECT_THROW(EncodeFile(QImage(), 72, 72, path, kPng, -1), IOException);
  EXPECT_EQ(Contents(path), kOldContents);
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("existing.png")});
}

TEST_F(SaveFailure, EncoderThatGivesUpLeavesTheExistingFileAndNoTemporaryFile) {
  // Wider than JPEG (65500) and GIF (65535) allow: both refuse after the save has begun.
  const QImage tooWide(70000, 1, QImage::Format_ARGB32_Premultiplied);
  for (qint64 format : {kJpeg, kGif}) {
    const QString path = Existing();
    try {
      EncodeFile(tooWide, 72, 72, path, format, -1);
      FAIL() << "no exception for format " << format;
    } catch (const IOException& e) {
      EXPECT_EQ(e.Message().rfind("The file “existing.png” could not be saved: ", 0), 0u)
          << e.Message();
    }
    EXPECT_EQ(Contents(path), kOldContents);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("existing.png")});
  }
}

TEST_F(SaveFailure, FullDiskLeavesTheExistingFileAndNoTemporaryFile) {
  // A file size limit makes writes fail the way a full disk does, even for root.
  const QString path = Existing();
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. Once it is ignored, the
  // write fails with an error the encoder can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Lowers just the soft limit. The hard limit stays, so the old value can be set again without
  // privileges.
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The outcome is kept in a flag, so that the process-wide limit and signal handler are restored
  // before any check reports.
  bool threw = false;
  try {
    EncodeFile(PhotoLike(600, 600), 72, 72, path, kBmp, -1);  // about 1 MB
  } catch (const IOException&) {
    threw = true;
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(threw);
  EXPECT_EQ(Contents(path), kOldContents);
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("existing.png")});
}

// Root passes every permission check through CAP_DAC_OVERRIDE. Without it in this thread's
// effective set (it stays permitted and comes back afterwards), a folder's missing write
// permission stops root as it stops anyone else.
class WithoutPermissionOverride {
 public:
  WithoutPermissionOverride() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    // If the capabilities cannot be read, active_ stays false and the destructor changes nothing.
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    active_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutPermissionOverride() {
    if (active_) syscall(SYS_capset, &header_, saved_);
  }
  // As root, the folder's permissions stop the save only once the override is dropped.
  bool StopsThisUser() const { return active_ || geteuid() != 0; }

 private:
  // A zero pid means the calling thread. Version 3 of the interface splits the sets over two
  // 32-bit structures, hence the arrays of two.
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

TEST_F(SaveFailure, ReadOnlyFolderKeepsTheFileAndIsNeverWrittenInPlace) {
  // The existing file itself could be written: a save that fell back to writing it in place
  // would succeed and change it.
  const QString path = Existing();
  const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  // Without write permission no entry can be created, renamed or removed in the folder, while read
  // and execute still let existing files be opened.
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
  {
    const WithoutPermissionOverride likeAnyUser;
    if (!likeAnyUser.StopsThisUser()) {
      // GTEST_SKIP returns at once, so the folder is made writable first; otherwise its cleanup
      // could fail.
      QFile::setPermissions(dir_.path(), writable);
      GTEST_SKIP() << "root whose permission override cannot be dropped here";
    }
    try {
      EncodeFile(PhotoLike(8, 8), 72, 72, path, kBmp, -1);
      // Unlike FAIL, this does not return, so the permissions are still restored below.
      ADD_FAILURE() << "no exception";
    } catch (const IOException& e) {
      EXPECT_EQ(e.Message(), "The file “existing.png” could not be saved: Permission denied.");
    }
  }
  // The folder must be writable again before the fixture removes it.
  QFile::setPermissions(dir_.path(), writable);
  EXPECT_EQ(Contents(path), kOldContents);
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("existing.png")});
}

TEST_F(SaveFailure, SuccessfulSaveReplacesTheExistingFile) {
  const QString path = Existing();
  EncodeFile(PhotoLike(16, 16), 72, 72, path, kPng, -1);
  // Existing() wrote plain text, so recognising PNG here proves that the contents were replaced.
  EXPECT_EQ(QImageReader(path).format(), "png");
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("existing.png")});
}

}  // namespace

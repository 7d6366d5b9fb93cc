// The clipboard and drag data: pictures in and out through real Qt MIME data, decoded by the
// framework's own decoders.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include "framework/Framework.h"
#include "framework/codecs/Decode.h"
#include "framework/ui/DragAccess.h"
#include "shell/fgrpPictures.h"
#include "tests/support/InputTestKit.h"

namespace {

using namespace inputtest;

TEST(ClipboardPicture, CopyOffersOnePngPictureAndNoText) {
  // The old text is what makes the later checks count: copying a picture has to replace the whole
  // clipboard content, so neither Qt's data nor the framework may still report text afterwards.
  QGuiApplication::clipboard()->setText("earlier text");
  const QImage pixels = CardImage(40, 30);
  Clipboard().Picture(fw::PictureFromImage(pixels));
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_FALSE(mime->hasText());
  EXPECT_TRUE(mime->hasImage());
  ASSERT_TRUE(mime->hasFormat("image/png"));
  // What another application reads: PNG data with exactly the picture's pixels, opaque.
  std::optional<fw::codecs::Decoded> png = fw::codecs::DecodeBytes(mime->data("image/png"));
  ASSERT_TRUE(png);
  EXPECT_EQ(Straight(png->image), Straight(pixels));
  EXPECT_TRUE(Clipboard().PictureAvailable());
  EXPECT_FALSE(Clipboard().TextAvailable());
}

TEST(ClipboardPicture, CopyKeepsTransparencyInItsPng) {
  // A new QImage holds undefined pixels, so the fill must come before the painting. The left 10 by
  // 10 square then becomes opaque red and the right half stays fully transparent.
  QImage pixels(20, 10, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(Qt::transparent);
  // The painter is a temporary that ends with this statement, so the drawing is finished before
  // the image is copied in the next one.
  QPainter(&pixels).fillRect(0, 0, 10, 10, Qt::red);
  Clipboard().Picture(fw::PictureFromImage(pixels));
  auto png = fw::codecs::DecodeBytes(QGuiApplication::clipboard()->mimeData()->data("image/png"));
  ASSERT_TRUE(png);
  EXPECT_EQ(Straight(png->image), Straight(pixels));
}

TEST(ClipboardPicture, PasteWithinTheProcessGivesTheCopiedPixelsAsTheyWereAtCopy) {
  const QImage pixels = CardImage(64, 48);
  Ref<Picture> source = fw::PictureFromImage(pixels, 300, 300);
  Clipboard().Picture(source);
  // Drawing into the picture after Copy must not change what was copied.
  source->Graphics()->ClearRectangle(0, 0, 64, 48);
  Ref<Picture> pasted = Clipboard().Picture();
  ASSERT_NE(pasted, nullptr);
  EXPECT_NE(pasted, source);
  EXPECT_EQ(Straight(fw::ImageOf(*pasted)), Straight(pixels));
  // The source was made with 300, 300, yet the pasted picture reports 72: pixels survive a copy,
  // the resolution does not.
  EXPECT_EQ(pasted->HorizontalResolution(), 72);
  EXPECT_EQ(pasted->VerticalResolution(), 72);
}

TEST(ClipboardPicture, PastesEveryAcceptedEncodingOfAnotherApplication) {
  const QImage pixels = CardImage(24, 16);
  // Rows marked lossless are compared pixel by pixel. JPEG alters pixel values, and the GIF and
  // PICT rows come from fixture files with content of their own (32 by 24, not 24 by 16), so those
  // three are checked by size alone.
  struct Case {
    QString type;
    QByteArray bytes;
    int width, height;
    bool lossless;
  };
  const Case cases[] = {
      {"image/png", Encoded(pixels, "PNG"), 24, 16, true},
      {"image/bmp", Encoded(pixels, "BMP"), 24, 16, true},
      {"image/tiff", Encoded(pixels, "TIFF"), 24, 16, true},
      {"image/jpeg", Encoded(pixels, "JPEG"), 24, 16, false},
      {"image/gif", FixtureBytes("good/anim.gif"), 32, 24, false},
      {"image/x-pict", FixtureBytes("good/packbits.pct"), 32, 24, false},
  };
  for (const Case& c : cases) {
    PutOnClipboard(c.type, c.bytes);
    EXPECT_TRUE(Clipboard().PictureAvailable()) << c.type.toStdString();
    Ref<Picture> pasted = Clipboard().Picture();
    ASSERT_NE(pasted, nullptr) << c.type.toStdString();
    EXPECT_EQ(pasted->Width(), c.width) << c.type.toStdString();
    EXPECT_EQ(pasted->Height(), c.height) << c.type.toStdString();
    if (c.lossless) {
      EXPECT_EQ(Straight(fw::ImageOf(*pasted)), Straight(pixels)) << c.type.toStdString();
    }
  }
}

TEST(ClipboardPicture, PrefersPngWhenSeveralEncodingsAreOffered) {
  // The two encodings hold pictures of different sizes, so the width tells which one was decoded:
  // 30 can only come from the PNG, 10 would mean the JPEG. The JPEG is added first, so taking the
  // first format offered would fail here.
  auto* mime = new QMimeData;
  mime->setData("image/jpeg", Encoded(CardImage(10, 10), "JPEG"));
  mime->setData("image/png", Encoded(CardImage(30, 20), "PNG"));
  // The clipboard takes ownership of the data object, which is why nothing deletes it here.
  QGuiApplication::clipboard()->setMimeData(mime);
  Ref<Picture> pasted = Clipboard().Picture();
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->Width(), 30);
}

TEST(ClipboardPicture, ReadsAnInProcessImageWithoutEncodedData) {
  const QImage pixels = CardImage(12, 9);
  // Qt stores the QImage itself here and no encoded bytes under a type such as image/png, so the
  // paste must also accept an image object.
  QGuiApplication::clipboard()->setImage(pixels);
  EXPECT_TRUE(Clipboard().PictureAvailable());
  Ref<Picture> pasted = Clipboard().Picture();
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(Straight(fw::ImageOf(*pasted)), Straight(pixels));
}

TEST(ClipboardPicture, OffersNoPictureForTextOrUnacceptedKinds) {
  Clipboard().Text("just text");
  EXPECT_FALSE(Clipboard().PictureAvailable());
  EXPECT_EQ(Clipboard().Picture(), nullptr);
  EXPECT_TRUE(Clipboard().TextAvailable());
  EXPECT_EQ(Clipboard().Text(), "just text");

  // An SVG under its own type counts as no picture at all: the availability check and the paste
  // both have to turn it down.
  PutOnClipboard("image/svg+xml",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
  EXPECT_FALSE(Clipboard().PictureAvailable());
  EXPECT_EQ(Clipboard().Picture(), nullptr);
}

TEST(ClipboardPicture, RefusesDataThatIsNotAReadablePicture) {
  const QString bad = testsupport::FixturesDir() + "/bad/";
  QFile huge(bad + "huge.png");
  // Without this stop a missing fixture would yield empty bytes, which are refused as well, and
  // the case would pass without ever testing the declared size.
  ASSERT_TRUE(huge.open(QIODevice::ReadOnly));
  // All three arrive under an accepted type, so the refusal has to come from the content. The last
  // row shows that an SVG is not let in by being labelled as PNG.
  const std::pair<const char*, QByteArray> cases[] = {
      {"text as PNG", "this is not a picture"},
      {"a PNG declaring a vast size", huge.readAll()},
      {"an SVG as PNG", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>"},
  };
  for (const auto& [what, bytes] : cases) {
    PutOnClipboard("image/png", bytes);
    EXPECT_EQ(Clipboard().Picture(), nullptr) << what;
  }
}

// ---- Drag data ----

TEST(DragData, AcceptsPicturesAndFirstFilesOfTheNamedTypesOnly) {
  EnsureFileTypes();
  QTemporaryDir temp;
  // The folder is the only entry really created. The files named below do not exist, so they are
  // accepted by name, while a real folder is refused although its name ends in .jpg.
  QDir(temp.path()).mkdir("folder.jpg");
  const QString dir = temp.path() + "/";
  const String types = fgrpPictures::All();
  // The unique_ptr frees each row's data with the table. It also makes a Case impossible to copy,
  // so the loop below has to go through references.
  struct Case {
    const char* what;
    std::unique_ptr<QMimeData> mime;
    bool pictures;
    String types;
    bool acceptable;
  };
  auto picture = [] {
    auto* mime = new QMimeData;
    mime->setData("image/png", Encoded(CardImage(4, 4), "PNG"));
    return mime;
  };
  auto text = [] {
    auto* mime = new QMimeData;
    mime->setText("words");
    return mime;
  };
  // The flag governs picture data and the type list governs files, independently: with the flag
  // false, PNG data is refused but a.pct still passes. Only the first file decides, so a.txt
  // before b.png is refused and the reverse order accepted. Extensions match in any case (a.JPG),
  // and an empty type list admits no file.
  Case cases[] = {
      {"a picture", std::unique_ptr<QMimeData>(picture()), true, types, true},
      {"a picture, pictures not accepted", std::unique_ptr<QMimeData>(picture()), false, types,
       false},
      {"a JPEG file", std::unique_ptr<QMimeData>(FilesData({dir + "a.JPG"})), true, types, true},
      {"a PICT file, files only", std::unique_ptr<QMimeData>(FilesData({dir + "a.pct"})), false,
       types, true},
      {"a text file first", std::unique_ptr<QMimeData>(FilesData({dir + "a.txt", dir + "b.png"})),
       true, types, false},
      {"a picture file first",
       std::unique_ptr<QMimeData>(FilesData({dir + "b.png", dir + "a.txt"})), true, types, true},
      {"a remote picture", std::unique_ptr<QMimeData>(FilesData({"https://example.org/a.png"})),
       true, types, false},
      {"a folder named like a picture", std::unique_ptr<QMimeData>(FilesData({dir + "folder.jpg"})),
       true, types, false},
      {"a file, no types named", std::unique_ptr<QMimeData>(FilesData({dir + "a.png"})), true, "",
       false},
      {"text", std::unique_ptr<QMimeData>(text()), true, types, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fw::DragAcceptable(c.mime.get(), c.pictures, c.types), c.acceptable) << c.what;
  // Missing drag data is refused even when pictures and every picture type are allowed.
  EXPECT_FALSE(fw::DragAcceptable(nullptr, true, types));
}

TEST(DragData, FirstItemCarriesThePictureAndTheFirstLocalFile) {
  QMimeData mime;
  mime.setData("image/png", Encoded(CardImage(6, 5), "PNG"));
  // The remote address in the middle yields no item of its own. The walk goes from one.png
  // straight to two.jpg and then ends, so three addresses give two items.
  mime.setUrls({QUrl::fromLocalFile("/tmp/one.png"), QUrl("https://example.org/x.png"),
                QUrl::fromLocalFile("/tmp/two.jpg")});
  DragItem item = fw::MakeDragItem(&mime);
  mime.clear();  // the item keeps what it needs after the drag's data is gone
  ASSERT_TRUE(item.PictureAvailable());
  ASSERT_NE(item.Picture(), nullptr);
  EXPECT_EQ(item.Picture()->Width(), 6);
  ASSERT_TRUE(item.FolderItemAvailable());
  EXPECT_EQ(item.FolderItem()->NativePath(), "/tmp/one.png");
  // NextItem moves this same object on to the next entry and returns false when none is left. The
  // picture belongs to the first item only, so it is gone after the step.
  ASSERT_TRUE(item.NextItem());
  EXPECT_FALSE(item.PictureAvailable());
  EXPECT_EQ(item.FolderItem()->NativePath(), "/tmp/two.jpg");
  EXPECT_FALSE(item.NextItem());
}

TEST(DragData, TextOnlyCarriesNeitherPictureNorFile) {
  QMimeData mime;
  mime.setText("words");
  DragItem item = fw::MakeDragItem(&mime);
  EXPECT_FALSE(item.PictureAvailable());
  EXPECT_FALSE(item.FolderItemAvailable());
  EXPECT_TRUE(item.TextAvailable());
  EXPECT_EQ(item.Text(), "words");
  // Null data gives a usable item that offers nothing, so callers need no check of their own
  // before asking it.
  DragItem left = fw::MakeDragItem(nullptr);
  EXPECT_FALSE(left.PictureAvailable() || left.FolderItemAvailable() || left.TextAvailable());
}

TEST(DragData, AnUnreadablePictureIsNil) {
  QMimeData mime;
  mime.setData("image/png", "not a picture");
  DragItem item = fw::MakeDragItem(&mime);
  // Availability only says that picture data was offered, not that it can be decoded. Code that
  // takes a picture from a drag must therefore still test the result for null.
  EXPECT_TRUE(item.PictureAvailable());
  EXPECT_EQ(item.Picture(), nullptr);
}

}  // namespace

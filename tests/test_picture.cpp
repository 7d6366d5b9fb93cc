// Pictures: made new, their drawing context, files in and out, and drawing on them in
// every order (the engine defers whole-picture work; nobody must be able to tell).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "framework/core/QtConvert.h"
#include "tests/support/PixelKit.h"

using namespace pixelkit;

namespace {

TEST(Picture, ANewPictureIsTransparentWithOneDrawingContext) {
  Picture picture(300, 200, 32);
  EXPECT_EQ(picture.Width(), 300);
  EXPECT_EQ(picture.Height(), 200);
  EXPECT_EQ(picture.HorizontalResolution(), 72);
  EXPECT_EQ(picture.VerticalResolution(), 72);
  // ImageOf hands back a reference to the picture's own pixels. The equality test below covers
  // size, format and the whole 300 x 200 area, and a zero pixel in this format is fully
  // transparent.
  const QImage& pixels = fw::ImageOf(picture);
  EXPECT_EQ(pixels.format(), QImage::Format_ARGB32_Premultiplied);
  QImage transparent(300, 200, QImage::Format_ARGB32_Premultiplied);
  transparent.fill(0);
  EXPECT_EQ(pixels, transparent);

  const Ref<Graphics> g = picture.Graphics();
  EXPECT_EQ(picture.Graphics(), g) << "the same context each call";
  EXPECT_EQ(g->Width(), 300.0);
  EXPECT_EQ(g->Height(), 200.0);

  // A zero side or a depth of 24 is a bad argument. A million by a million is valid in form but
  // needs about 4 TB at four bytes a pixel, so it reports lack of memory instead.
  EXPECT_THROW(Picture(0, 10, 32), InvalidArgumentException);
  EXPECT_THROW(Picture(10, 10, 24), InvalidArgumentException);
  EXPECT_THROW(Picture(1'000'000, 1'000'000, 32), OutOfMemoryException);
}

TEST(Picture, DrawingInAnyOrderGivesWhatEachStepSays) {
  const Ref<Picture> card = CardPicture(120, 80);
  // A deep copy, so the expected pixels stay fixed whatever is done with the card later.
  const QImage cardPixels = fw::ImageOf(*card).copy();
  Picture picture(120, 80, 32);
  // The reference outlives this statement, which relies on the picture keeping its context alive.
  Graphics& g = *picture.Graphics();

  // Erase, then a smaller picture at an offset: transparent around it.
  g.ClearRectangle(0, 0, 120, 80);
  // 20 x 10 at (30, 40) covers x 30 to 49 and y 40 to 49, so (49, 49) is the last pixel inside and
  // (50, 50) lies just outside.
  g.DrawPicture(PlainPicture(20, 10, qRgb(0, 0, 255)), 30, 40);
  const QImage& a = fw::ImageOf(picture);
  EXPECT_EQ(a.pixel(30, 40), qRgb(0, 0, 255));
  EXPECT_EQ(a.pixel(49, 49), qRgb(0, 0, 255));
  EXPECT_EQ(a.pixel(29, 40), 0u);
  EXPECT_EQ(a.pixel(50, 50), 0u);

  // The whole card, then erasing part of it.
  g.ClearRectangle(0, 0, 120, 80);
  g.DrawPicture(card, 0, 0, 120, 80, 0, 0, 120, 80);
  // Erases x 0 to 59. Were the card's copy carried out after this step, pixel 59 would show the
  // card again.
  g.ClearRectangle(0, 0, 60, 80);
  const QImage& b = fw::ImageOf(picture);
  EXPECT_EQ(b.pixel(59, 10), 0u);
  EXPECT_EQ(b.pixel(60, 10), cardPixels.pixel(60, 10));

  // The card drawn over itself, and a frame drawn after a copy.
  g.ClearRectangle(0, 0, 120, 80);
  g.DrawPicture(card, 0, 0, 120, 80, 0, 0, 120, 80);
  g.DrawingColor(Color::RGB(255, 0, 0));
  // The frame must stay inside the picture, so its far corner is (119, 79), and it must land after
  // the copy or the card would hide it.
  g.DrawRectangle(0, 0, 120, 80);
  const QImage& c = fw::ImageOf(picture);
  EXPECT_EQ(c.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(c.pixel(119, 79), qRgb(255, 0, 0));
  EXPECT_EQ(c.pixel(60, 40), cardPixels.pixel(60, 40));

  // A translucent picture over the card is blended, not copied.
  Ref<Picture> veil = PlainPicture(120, 80, qRgba(255, 255, 255, 128));
  // Same size and position as a plain copy would have, so alpha alone tells the cases apart. A
  // copy would leave the veil's own pixel here.
  g.DrawPicture(veil, 0, 0, 120, 80, 0, 0, 120, 80);
  EXPECT_NE(fw::ImageOf(picture).pixel(60, 40), fw::ImageOf(*veil).pixel(60, 40));
}

TEST(Picture, ACopyOfThePixelsTakenEarlierStaysAsItWas) {
  const Ref<Picture> card = CardPicture(200, 100);
  Picture stamped(200, 100, 32);
  TextShape mark = Mark("Orvanel", 60, 100, 0, Color::RGB(255, 0, 0), 200, 100);
  Render(stamped, card, &mark);
  // QImage shares its data until one side is written to, so the second render must detach first or
  // this image would change with it.
  const QImage before = fw::ImageOf(stamped);  // shares the data, as a clipboard copy would
  const QImage beforeBytes = before.copy();
  // Colour is the sole difference between the two renders. The last check proves that the second
  // one really drew something new.
  mark.FillColor = Color::RGB(0, 255, 0);
  Render(stamped, card, &mark);
  EXPECT_EQ(before, beforeBytes);
  EXPECT_NE(fw::ImageOf(stamped), before);
}

class PictureFiles : public ::testing::Test {
 protected:
  // Builds a path inside the temporary directory without creating the file. The directory and its
  // contents go when the fixture is destroyed.
  Ref<FolderItem> File(const QString& name) { return std::make_shared<FolderItem>(fw::FromQ(dir.filePath(name))); }
  QTemporaryDir dir;
};

TEST_F(PictureFiles, SavedAndOpenedAgainWithItsResolution) {
  Picture picture(64, 48, 32);
  Render(picture, CardPicture(64, 48), nullptr);
  picture.HorizontalResolution(300);
  picture.VerticalResolution(300);
  picture.Save(File("card.png"), Picture::PNG);

  const Ref<Picture> opened = Picture::Open(File("card.png"));
  ASSERT_TRUE(opened);
  EXPECT_EQ(fw::ImageOf(*opened), fw::ImageOf(picture));
  // PNG keeps resolution as whole pixels per metre: 300 per inch is 11811.02, stored as 11811, so
  // the value read back is a hair off 300. The pixels are lossless and compare exactly.
  EXPECT_NEAR(opened->HorizontalResolution(), 300, 0.5);
  EXPECT_NEAR(opened->VerticalResolution(), 300, 0.5);
}

TEST_F(PictureFiles, WhatCannotBeReadIsNilAndANilFileIsAnError) {
  QFile text(dir.filePath("note.png"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture at all");
  text.close();
  // The name says PNG but the content does not decode. That and a missing file both give nil
  // without throwing, so callers must test the result.
  EXPECT_EQ(Picture::Open(File("note.png")), nullptr);
  EXPECT_EQ(Picture::Open(File("missing.jpg")), nullptr);
  EXPECT_THROW(Picture::Open(nullptr), NilObjectException);
  Picture picture(4, 4, 32);
  EXPECT_THROW(picture.Save(nullptr, Picture::PNG), NilObjectException);
  // Saving does not create the missing folders. Unlike opening, it reports the failure by
  // throwing.
  EXPECT_THROW(picture.Save(File("no/such/folder/x.png"), Picture::PNG), IOException);
}

TEST(PictureResources, TheApplicationIconOpensAndAnUnknownNameIsNil) {
  const Ref<Picture> icon = Picture::_OpenFromApp("AppIconBase_128");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Width(), 128);
  EXPECT_EQ(Picture::_OpenFromApp("NoSuchPicture"), nullptr);
}

}  // namespace

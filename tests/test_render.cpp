// The stamping engine on real pictures: the erase-and-copy, and the text mark as a user
// sees it (place, opacity, turn, lines, clipping), drawn through Graphics on Pictures.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "tests/support/PixelKit.h"
#include "workspace/MathLib.h"

using namespace pixelkit;

namespace {

constexpr Color kBlack = Color::RGB(0, 0, 0);
constexpr Color kRed = Color::RGB(255, 0, 0);

class MarkTest : public ::testing::Test {
 protected:
  // 1001 x 601: its centre is (500.5, 300.5), half a pixel off the grid on both axes.
  const Ref<Picture> card_ = CardPicture(1001, 601);
  const QImage cardPixels_ = fw::ImageOf(*card_).copy();

  QImage StampCard(const String& text, double size, double opacity, double rotation = 0, Color colour = kBlack) {
    return Stamped(card_, Mark(text, size, opacity, rotation, colour, 1001, 601));
  }
};

TEST_F(MarkTest, WithoutATextTheStampedPictureIsTheSourceByteForByte) {
  Picture stamped(1001, 601, 32);
  TextShape mark = Mark("Orvanel", 200, 100, 0, kRed, 1001, 601);
  Render(stamped, card_, &mark);  // an earlier mark must leave no trace
  Render(stamped, card_, nullptr);
  EXPECT_EQ(fw::ImageOf(stamped), cardPixels_);

  // Also with a source that has transparent and half-transparent pixels.
  QImage holes = cardPixels_.copy();
  for (int y = 0; y < 601; ++y)
    for (int x = 0; x < 300; ++x) holes.setPixel(x, y, x < 150 ? 0u : qPremultiply(qRgba(10, 200, 30, 128)));
  const Ref<Picture> source = fw::PictureFromImage(holes);
  Render(stamped, source, nullptr);
  EXPECT_EQ(fw::ImageOf(stamped), holes);
}

TEST_F(MarkTest, OpacityIsTheShareOfTheColourOverThePicture) {
  const QImage solid = StampCard("HOH", 300, 100, 0, kRed);
  const QImage faint = StampCard("HOH", 300, 20, 0, kRed);
  const QImage none = StampCard("HOH", 300, 0, 0, kRed);

  EXPECT_EQ(none, cardPixels_) << "opacity 0 leaves every byte as it was";
  int glyphPixels = 0;
  for (int y = 0; y < 601; ++y) {
    for (int x = 0; x < 1001; ++x) {
      if (solid.pixel(x, y) != qRgb(255, 0, 0)) continue;  // inside a glyph: the colour exactly
      ++glyphPixels;
      const QRgb under = cardPixels_.pixel(x, y), got = faint.pixel(x, y);
      const QRgb want = qRgb(int(std::lround(0.2 * 255 + 0.8 * qRed(under))), int(std::lround(0.8 * qGreen(under))),
                             int(std::lround(0.8 * qBlue(under))));
      ASSERT_LE(ChannelDistance(got, want), 2) << x << "," << y;
    }
  }
  EXPECT_GT(glyphPixels, 20000) << "the solid mark is the colour itself over whole glyphs";
}

TEST_F(MarkTest, TheMarkIsCentredOnTheRealCentreOfThePicture) {
  // Turned by 180 degrees about its centre, a mark lands on its own point reflection
  // through that centre. On a plain picture 1001 x 601 that reflection is pixel (x, y) to
  // (1000 - x, 600 - y) when the centre is (500.5, 300.5); a centre on (500, 300) would
  // reflect to (999 - x, 599 - y).
  const Ref<Picture> plain = PlainPicture(1001, 601, qRgb(255, 255, 255));
  const QImage upright = Stamped(plain, Mark("Hg|Ik", 240, 100, 0, kBlack, 1001, 601));
  const QImage turned = Stamped(plain, Mark("Hg|Ik", 240, 100, M_PI, kBlack, 1001, 601));
  auto mismatch = [&](int shift) {
    int count = 0;
    for (int y = 0; y < 601; ++y)
      for (int x = 0; x < 1001; ++x) {
        const int rx = 1000 - shift - x, ry = 600 - shift - y;
        const QRgb other = rx >= 0 && ry >= 0 ? turned.pixel(rx, ry) : qRgb(255, 255, 255);
        if (ChannelDistance(upright.pixel(x, y), other) > 8) ++count;
      }
    return count;
  };
  const Ink ink = InkOf(upright, fw::ImageOf(*plain));
  ASSERT_GT(ink.pixels, 10000);
  EXPECT_LT(mismatch(0), ink.pixels / 100);
  EXPECT_GT(mismatch(1), ink.pixels / 20);
  // And the ink of a symmetric word sits around the centre.
  const Ink box = InkOf(Stamped(plain, Mark("HIH", 240, 100, 0, kBlack, 1001, 601)), fw::ImageOf(*plain));
  EXPECT_NEAR(box.cx, 500.5, 2.0);
}

TEST_F(MarkTest, PositiveRotationTurnsClockwiseAndAHalfTurnEitherWayIsTheSame) {
  auto leftAndRightHeights = [&](const QImage& stamped) {
    const Ink left = InkOf(stamped, cardPixels_, 40, QRect(0, 0, 400, 601));
    const Ink right = InkOf(stamped, cardPixels_, 40, QRect(601, 0, 400, 601));
    return std::pair{left.cy, right.cy};
  };
  // The render passes minus the slider: slider 30 is -30 degrees here and rises to the right.
  const auto [rise0, rise1] = leftAndRightHeights(StampCard("Orvanel Orvanel", 110, 100, MathLib::DegToRad(-30)));
  EXPECT_LT(rise1, rise0 - 100);
  const auto [fall0, fall1] = leftAndRightHeights(StampCard("Orvanel Orvanel", 110, 100, MathLib::DegToRad(30)));
  EXPECT_GT(fall1, fall0 + 100);

  EXPECT_EQ(StampCard("Orvanel", 150, 60, MathLib::DegToRad(180)),
            StampCard("Orvanel", 150, 60, MathLib::DegToRad(-180)));
}

TEST_F(MarkTest, LinesStayLinesEachCentredInTheBlock) {
  const Ink one = InkOf(StampCard("WWWW IIII", 80, 100), cardPixels_, 40);
  const Ink two = InkOf(StampCard("WWWW\nIIII", 80, 100), cardPixels_, 40);
  EXPECT_GT(two.box.height(), one.box.height() * 3 / 2);
  EXPECT_LT(two.box.width(), one.box.width() * 3 / 4);
  EXPECT_NEAR(two.box.center().y(), 300.5, 12);
  // The short second line is centred under the wide first one.
  const Ink second = InkOf(StampCard("WWWW\nIIII", 80, 100), cardPixels_, 40, QRect(0, 302, 1001, 299));
  EXPECT_NEAR(second.cx, 500.5, 3);
  // Other line breaks count the same.
  EXPECT_EQ(StampCard("WWWW\r\nIIII", 80, 100), StampCard("WWWW\nIIII", 80, 100));
}

TEST_F(MarkTest, AMarkLargerThanThePictureIsCutAtItsEdges) {
  Picture stamped(1001, 601, 32);
  TextShape mark = Mark("Orvanel Orvanel", 1000, 100, MathLib::DegToRad(-30), kBlack, 1001, 601);
  Render(stamped, card_, &mark);
  EXPECT_EQ(stamped.Width(), 1001);
  EXPECT_EQ(stamped.Height(), 601);
  const Ink ink = InkOf(fw::ImageOf(stamped), cardPixels_, 40);
  EXPECT_EQ(ink.box, QRect(0, 0, 1001, 601)) << "the mark runs off all four edges";
}

TEST_F(MarkTest, AnyTextDrawsWithoutHarm) {
  const String longLine(200000, 'W');
  String manyLines;
  for (int i = 0; i < 5000; ++i) manyLines += "line " + std::to_string(i) + "\n";
  const String mixed = "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9 \xE4\xB8\xAD\xE6\x96\x87 "
                       "\xF0\x9F\x98\x80 e\xCC\x81\xCC\x81\xCC\x81 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xF4\x8F\xBF\xBD\t\x01\x7F";
  const String broken = "caf\xC3 \xFF\xFE bad \xED\xA0\x80 utf-8";
  for (const String& text : {longLine, manyLines, mixed, broken}) {
    for (double size : {10.0, 1000.0}) {
      const QImage stamped = StampCard(text, size, 50, MathLib::DegToRad(-30));
      EXPECT_EQ(stamped.size(), QSize(1001, 601));
      EXPECT_GT(CountDifferent(stamped, cardPixels_), 100) << text.substr(0, 20) << " at " << size;
    }
  }
  EXPECT_EQ(StampCard("   \n \t \n\n", 1000, 100), cardPixels_) << "blanks leave no ink";
}

TEST_F(MarkTest, SizeIsInPixelsOfThePicture) {
  const Ink small = InkOf(StampCard("H", 100, 100), cardPixels_, 40);
  const Ink large = InkOf(StampCard("H", 400, 100), cardPixels_, 40);
  // A capital H is about 0.73 em high in DejaVu Sans.
  EXPECT_NEAR(small.box.height(), 73, 4);
  EXPECT_NEAR(double(large.box.height()) / small.box.height(), 4.0, 0.1);
}

TEST(Fonts, NamesStandForTheInterfaceFontsAndUnknownNamesFallBack) {
  const QFont system = fw::ResolveFont("System", 0, true);
  EXPECT_EQ(system.family(), QGuiApplication::font().family());
  EXPECT_GT(system.pixelSize(), 0) << "size 0 is the font's own size";
  EXPECT_EQ(fw::ResolveFont("System", 40, true).pixelSize(), 40);

  const QFont small = fw::ResolveFont("Small System", 0, false);
  EXPECT_EQ(fw::ResolveFont("SmallSystem", 0, false), small);
  EXPECT_LT(small.pointSizeF(), fw::ResolveFont("System", 0, false).pointSizeF());

  const QFont typo = fw::ResolveFont("SmallSytem", 30, true);
  EXPECT_FALSE(QFontInfo(typo).family().isEmpty()) << "Qt's matching finds a font";
  EXPECT_EQ(typo.pixelSize(), 30);
  EXPECT_EQ(QFontInfo(fw::ResolveFont("DejaVu Serif", 12, true)).family(), "DejaVu Serif");

  // Every one of them draws a mark.
  const Ref<Picture> card = CardPicture(400, 200);
  for (const char* name : {"System", "Small System", "SmallSytem", "", "No Such Family"}) {
    TextShape mark = Mark("Orvanel", 40, 100, 0, kBlack, 400, 200, name);
    EXPECT_GT(InkOf(Stamped(card, mark), fw::ImageOf(*card), 40).pixels, 200) << name;
  }
}

}  // namespace

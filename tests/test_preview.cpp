// The fitted preview: where GfxLib.DrawPictureInto puts a picture, and how a shrunk picture
// looks once drawn through a canvas's drawing context (area-averaged, no moiré).
#include <gtest/gtest.h>

#include <QPainter>

#include "tests/support/PixelKit.h"
#include "workspace/GfxLib.h"

using namespace pixelkit;

namespace {

constexpr QRgb kCanvasWhite = 0xffffffff;

// A canvas-sized image painted through the drawing context a canvas paint gets.
struct Canvas {
  QImage image;
  explicit Canvas(QSize size, qreal ratio = 1) : image(size * ratio, QImage::Format_ARGB32_Premultiplied) {
    image.setDevicePixelRatio(ratio);
    image.fill(kCanvasWhite);
  }
  template <class Draw>
  void Paint(Draw draw) {
    QPainter painter(&image);
    const Ref<Graphics> g = fw::GraphicsOnPainter(painter, image.deviceIndependentSize());
    draw(*g);
  }
};

// The device pixels that are not the canvas's white.
QRect PaintedBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kCanvasWhite) box |= QRect(x, y, 1, 1);
  return box;
}

struct FitCase {
  int pw, ph;
  double left, top, width, height;
};

TEST(DrawPictureInto, APictureIsShownAtItsOwnSizeOrShrunkToFitAndCentred) {
  const FitCase cases[] = {
      {1000, 500, 0, 165.5, 458, 229},  // too wide
      {1000, 2000, 89, 0, 280, 560},    // too high
      {459, 560, 0, 0.5, 458, 559},     // one pixel too wide: 558.78 rounded
      {458, 560, 0, 0, 458, 560},       // fits exactly
      {100, 50, 179, 255, 100, 50},     // fits
      {101, 51, 178.5, 254.5, 101, 51}, // fits, centred on a half unit
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pw << " x " << c.ph);
    const GfxLib::FitRect r = GfxLib::PictureIntoRect(458, 560, c.pw, c.ph, true, false);
    EXPECT_DOUBLE_EQ(r.Left, c.left);
    EXPECT_DOUBLE_EQ(r.Top, c.top);
    EXPECT_DOUBLE_EQ(r.Width, c.width);
    EXPECT_DOUBLE_EQ(r.Height, c.height);

    // Drawn for real: the picture covers that rectangle, put on the pixel grid.
    Canvas canvas(QSize(458, 560));
    canvas.Paint([&](Graphics& g) { GfxLib::DrawPictureInto(g, PlainPicture(c.pw, c.ph, qRgb(20, 90, 160)), true, false); });
    const QRect box = PaintedBox(canvas.image);
    EXPECT_NEAR(box.left(), c.left, 0.5);
    EXPECT_NEAR(box.top(), c.top, 0.5);
    EXPECT_EQ(box.width(), int(c.width));
    EXPECT_EQ(box.height(), int(c.height));
    EXPECT_EQ(canvas.image.pixel(box.center()), qRgb(20, 90, 160)) << "not blurred into the background";
  }
}

TEST(DrawPictureInto, StretchesWithoutTheAspectAndEnlargesOnlyWhenAsked) {
  const Ref<Picture> small = PlainPicture(100, 50, qRgb(200, 30, 30));

  Canvas stretched(QSize(458, 560));
  stretched.Paint([&](Graphics& g) { GfxLib::DrawPictureInto(g, small, false, false); });
  EXPECT_EQ(PaintedBox(stretched.image), QRect(0, 0, 458, 560));
  const auto tall = GfxLib::PictureIntoRect(458, 560, 1000, 10, false, true);
  EXPECT_EQ((std::array{tall.Left, tall.Top, tall.Width, tall.Height}), (std::array{0.0, 0.0, 458.0, 560.0}));

  // Scaled up until it touches the canvas on one axis: 4.58 times, 458 x 229 at (0, 165.5).
  Canvas enlarged(QSize(458, 560));
  enlarged.Paint([&](Graphics& g) { GfxLib::DrawPictureInto(g, small, true, true); });
  const QRect box = PaintedBox(enlarged.image);
  EXPECT_EQ(box.left(), 0);
  EXPECT_EQ(box.width(), 458);
  EXPECT_NEAR(box.top(), 165.5, 0.5);
  EXPECT_NEAR(box.height(), 229, 1);
  // A big picture with enlarge is shrunk the same way as without.
  const auto big = GfxLib::PictureIntoRect(458, 560, 1000, 500, true, true);
  EXPECT_DOUBLE_EQ(big.Top, 165.5);
  EXPECT_DOUBLE_EQ(big.Width, 458);
}

// One-pixel black and white stripes, the worst case for a shrunk preview.
Ref<Picture> Stripes(int width, int height, bool vertical) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] = ((vertical ? x : y) % 2) ? 0xffffffff : 0xff000000;
  }
  return fw::PictureFromImage(image);
}

TEST(PreviewScaling, ShrunkStripesReadAsAnEvenGrey) {
  struct Case {
    QSize canvas;
    qreal ratio;
  };
  // 458 x 560 is eight times smaller; 1000 x 700 shrinks 6.4 times; a HiDPI canvas four times;
  // 100 x 122 more than thirty times (many source rows to a preview pixel).
  for (const Case& c : {Case{{458, 560}, 1}, Case{{1000, 700}, 1}, Case{{458, 560}, 2}, Case{{100, 122}, 1}}) {
    for (bool vertical : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.canvas.width() << " x " << c.canvas.height() << " at " << c.ratio
                                      << (vertical ? " vertical" : " horizontal"));
      const Ref<Picture> stripes = Stripes(3664, 4480, vertical);
      Canvas canvas(c.canvas, c.ratio);
      canvas.Paint([&](Graphics& g) { GfxLib::DrawPictureInto(g, stripes, true, false); });
      const GfxLib::FitRect fit = GfxLib::PictureIntoRect(c.canvas.width(), c.canvas.height(), 3664, 4480, true, false);
      const QRect inside(int(std::ceil(fit.Left * c.ratio)), 0, int(fit.Width * c.ratio) - 1, int(fit.Height * c.ratio));
      double sum = 0;
      int lo = 255, hi = 0;
      for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
          const int v = qGray(canvas.image.pixel(x, y));
          sum += v;
          lo = std::min(lo, v);
          hi = std::max(hi, v);
        }
      const double mean = sum / (double(inside.width()) * inside.height());
      EXPECT_NEAR(mean, 127.5, 3);
      EXPECT_GE(lo, mean - 12);
      EXPECT_LE(hi, mean + 12);
    }
  }
}

TEST(PreviewScaling, AFlatPictureKeepsItsColourAtAnyShrink) {
  // A big scan drawn small must not darken or lose its opacity, however many source pixels
  // go into one preview pixel (13, 100 and 300 times smaller).
  for (QRgb colour : {qRgb(255, 255, 255), qRgb(128, 128, 128)}) {
    QImage image(6000, 4000, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    const Ref<Picture> flat = fw::PictureFromImage(image);
    for (QSize size : {QSize(458, 560), QSize(60, 40), QSize(20, 13)}) {
      SCOPED_TRACE(testing::Message() << qGray(colour) << " into " << size.width() << " x " << size.height());
      Canvas canvas(size);
      canvas.image.fill(Qt::transparent);
      canvas.Paint([&](Graphics& g) { GfxLib::DrawPictureInto(g, flat, true, false); });
      const GfxLib::FitRect fit = GfxLib::PictureIntoRect(size.width(), size.height(), 6000, 4000, true, false);
      const int top = int(std::ceil(fit.Top)), bottom = int(std::floor(fit.Top + fit.Height)) - 1;
      for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < size.width(); ++x) ASSERT_EQ(canvas.image.pixel(x, y), colour) << x << ", " << y;
    }
  }
}

TEST(PreviewScaling, AShrunkPictureKeepsItsEdgesAndColours) {
  // A dark card with a white band: shrunk four times the band stays white in its middle,
  // and the edge between them is at most one preview pixel wide.
  QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
  image.fill(qRgb(10, 40, 90));
  for (int y = 100; y < 300; ++y)
    for (int x = 0; x < 800; ++x) image.setPixel(x, y, qRgb(255, 255, 255));
  Canvas canvas(QSize(200, 100));
  canvas.Paint([&](Graphics& g) { GfxLib::DrawPictureInto(g, fw::PictureFromImage(image), true, false); });
  EXPECT_EQ(canvas.image.pixel(100, 50), qRgb(255, 255, 255));
  EXPECT_EQ(canvas.image.pixel(100, 10), qRgb(10, 40, 90));
  EXPECT_EQ(canvas.image.pixel(100, 24), qRgb(10, 40, 90));
  EXPECT_EQ(canvas.image.pixel(100, 25), qRgb(255, 255, 255));
}

TEST(CanvasDrawing, TheFrameOutlinesTheWholeContextOnItsEdges) {
  for (qreal ratio : {1.0, 2.0}) {
    Canvas canvas(QSize(458, 560), ratio);
    canvas.Paint([&](Graphics& g) {
      g.DrawingColor(Color::RGB(90, 90, 90));
      g.DrawRectangle(0, 0, g.Width(), g.Height());
    });
    const QImage& im = canvas.image;
    const int w = im.width(), h = im.height();
    const QRgb frame = qRgb(90, 90, 90);
    for (const QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w / 2, 0),
                           QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2)})
      EXPECT_EQ(im.pixel(p), frame) << p.x() << "," << p.y() << " at " << ratio;
    EXPECT_EQ(im.pixel(int(ratio) + 1, h / 2), kCanvasWhite) << "one unit wide";
    EXPECT_EQ(PaintedBox(im.copy(int(ratio), int(ratio), w - 2 * int(ratio), h - 2 * int(ratio))), QRect());
  }
}

TEST(CanvasDrawing, TextIsMeasuredAndCondensedToItsWidth) {
  Canvas canvas(QSize(400, 100));
  double wide = 0, ascent = 0;
  canvas.Paint([&](Graphics& g) {
    g.FontName("DejaVu Sans");
    g.FontSize(14);
    EXPECT_NEAR(g.TextWidth("WWWW"), 2 * g.TextWidth("WW"), 0.5);
    wide = g.TextWidth("A line of text far too long for the little space it gets here");
    ascent = g.FontAscent();
    g.DrawingColor(Color::RGB(0, 0, 0));
    g.DrawText("A line of text far too long for the little space it gets here", 10, 50, 120, true);
  });
  EXPECT_GT(wide, 300);
  EXPECT_GT(ascent, 8);
  const QRect ink = PaintedBox(canvas.image);
  EXPECT_GE(ink.left(), 9);
  EXPECT_LE(ink.right(), 10 + 120);
  EXPECT_LE(ink.bottom(), 50 + 6) << "one line, on its baseline";
  EXPECT_GE(ink.top(), 50 - ascent - 2);
}

}  // namespace

#pragma once
// What the drawing suites share: real pictures to draw on, the render's drawing sequence on
// pictures, and measures of what came out (differences, the ink of a mark).
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/Framework.h"
#include "framework/gfx/GfxAccess.h"

namespace pixelkit {

// An opaque picture like a scanned card: smooth gradients, a few hard edges and grain.
inline Ref<Picture> CardPicture(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  quint32 grain = 12345;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      grain = grain * 1103515245u + 12345u;
      const int g = int((grain >> 16) & 15);
      const int edge = (x / 97 + y / 61) % 2 ? 40 : 0;
      row[x] = qRgb(std::clamp(60 + x * 150 / width + g + edge, 0, 255),
                    std::clamp(70 + y * 150 / height + g, 0, 255), std::clamp(200 - edge - g, 0, 255));
    }
  }
  return fw::PictureFromImage(image);
}

inline Ref<Picture> PlainPicture(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(qPremultiply(colour));
  return fw::PictureFromImage(image);
}

// The mark as the render makes it: centred on the picture, both alignments code 2.
inline TextShape Mark(const String& text, double size, double opacity, double rotation, Color colour,
                      double width, double height, const String& font = "DejaVu Sans") {
  TextShape shape;
  shape.FontName = font;
  shape.FontSize = size;
  shape.Text = text;
  shape.HorizontalAlignment = TextShape::Center;
  shape.VerticalAlignment = TextShape::Center;
  shape.FillColor = colour;
  shape.FillOpacity = opacity;
  shape.X = width / 2;
  shape.Y = height / 2;
  shape.Rotation = rotation;
  return shape;
}

// The render's drawing steps on `stamped`: erase, the source 1:1, the mark (if any text).
inline void Render(Picture& stamped, const Ref<Picture>& source, TextShape* mark) {
  Graphics& g = *stamped.Graphics();
  const double w = g.Width(), h = g.Height();
  g.ClearRectangle(0, 0, w, h);
  g.DrawPicture(source, 0, 0, w, h, 0, 0, double(source->Width()), double(source->Height()));
  if (mark && !mark->Text.empty()) g.DrawObject(*mark, 0, 0);
}

inline QImage Stamped(const Ref<Picture>& source, TextShape mark) {
  Picture stamped(source->Width(), source->Height(), 32);
  Render(stamped, source, &mark);
  return fw::ImageOf(stamped).copy();
}

inline int ChannelDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                   std::abs(qAlpha(a) - qAlpha(b))});
}

// The pixels where two pictures of one size differ by more than `tolerance`.
inline int CountDifferent(const QImage& a, const QImage& b, int tolerance = 0) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (ChannelDistance(a.pixel(x, y), b.pixel(x, y)) > tolerance) ++count;
  return count;
}

// Where a mark changed the source: the bounding box and the centre of gravity of the
// pixels that differ by more than `threshold`.
struct Ink {
  QRect box;
  double cx = 0, cy = 0;
  int pixels = 0;
};

inline Ink InkOf(const QImage& stamped, const QImage& source, int threshold = 16, QRect within = {}) {
  if (within.isNull()) within = stamped.rect();
  Ink ink;
  double sx = 0, sy = 0;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x)
      if (ChannelDistance(stamped.pixel(x, y), source.pixel(x, y)) > threshold) {
        ink.box |= QRect(x, y, 1, 1);
        sx += x + 0.5;
        sy += y + 0.5;
        ++ink.pixels;
      }
  if (ink.pixels) ink.cx = sx / ink.pixels, ink.cy = sy / ink.pixels;
  return ink;
}

}  // namespace pixelkit

#pragma once
// Framework-internal: drawing pictures at another size.
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

namespace fw::gfx {

// The `source` area of `image` (Format_ARGB32_Premultiplied) resampled to `size` with a box
// filter: each output pixel is the mean of exactly the source area it covers, fractions
// of pixels at the area's edges weighted by how much of them it covers. Shrinking by any
// factor keeps no moiré and no aliasing.
QImage AreaAverage(const QImage& image, const QRectF& source, QSize size);

// The `source` area of `image` drawn into `dest` through the painter. 1:1 when the sizes
// are equal; when the picture shrinks on the device, it is area-averaged into the device
// pixels it covers (following the device's pixel ratio) and placed on the pixel grid;
// when it grows, it is interpolated smoothly.
void DrawImageScaled(QPainter& painter, const QImage& image, const QRectF& dest, const QRectF& source);

}  // namespace fw::gfx

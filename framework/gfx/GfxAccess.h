#pragma once
// Framework-internal: the Qt side of pictures and drawing contexts, for framework code
// (canvas painting, clipboard, drag and drop) and tests. Never included by app code.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSizeF>

#include "framework/gfx/Graphics.h"
#include "framework/gfx/Picture.h"

namespace fw {
// The pixels of a picture (Format_ARGB32_Premultiplied).
QImage& ImageOf(Picture& picture);
const QImage& ImageOf(const Picture& picture);
// A picture holding `image` (converted to Format_ARGB32_Premultiplied when it is not).
Ref<Picture> PictureFromImage(QImage image, double dpiX = 72, double dpiY = 72);
// A drawing context that paints through `painter` onto a surface of `size` points.
Ref<Graphics> GraphicsOnPainter(QPainter& painter, QSizeF size);
// The font that a font name stands for: "System" is the interface's general font,
// "SmallSystem" and "Small System" its small one; another name is matched the way Qt
// matches families. A size of 0 is the default size of that font.
QFont ResolveFont(const String& name, double size, bool sizeInPixels);
}  // namespace fw

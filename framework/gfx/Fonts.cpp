// The fonts that font names stand for.
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include "framework/core/QtConvert.h"
#include "framework/gfx/GfxAccess.h"

namespace fw {
namespace {

// The interface's small font: the platform's smallest readable one when it is smaller
// than the general font, else the general font a step smaller.
QFont SmallSystemFont() {
  const QFont general = QGuiApplication::font();
  QFont small = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
  const double generalSize = general.pointSizeF();
  if (generalSize > 0 && !(small.pointSizeF() > 0 && small.pointSizeF() < generalSize)) {
    small = general;
    small.setPointSizeF(std::max(1.0, std::round(generalSize * 0.85 * 2) / 2));
  }
  return small;
}

bool IsName(const QString& name, const char* wanted) {
  return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

// The font's own size in the unit asked for; pixels on a picture count a point as a pixel
// (a picture is 72 dpi).
double DefaultSize(const QFont& font) {
  if (font.pointSizeF() > 0) return font.pointSizeF();
  if (font.pixelSize() > 0) return font.pixelSize();
  return QFontInfo(font).pointSizeF();
}

}  // namespace

QFont ResolveFont(const String& name, double size, bool sizeInPixels) {
  const QString family = ToQ(name).trimmed();
  QFont font;
  if (family.isEmpty() || IsName(family, "System"))
    font = QGuiApplication::font();
  else if (IsName(family, "SmallSystem") || IsName(family, "Small System"))
    font = SmallSystemFont();
  else
    font = QFont(family);  // Qt's matching: an unknown family falls back to a near one
  const double wanted = size > 0 && std::isfinite(size) ? size : DefaultSize(font);
  if (sizeInPixels)
    font.setPixelSize(std::clamp(int(std::lround(wanted)), 1, 100000));
  else
    font.setPointSizeF(std::clamp(wanted, 0.5, 100000.0));
  return font;
}

}  // namespace fw

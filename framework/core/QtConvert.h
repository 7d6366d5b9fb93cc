#pragma once
// Framework-internal: conversions between the application's values and Qt's.
// Included by framework sources and by tests, never by the application code.
#include <QColor>
#include <QString>

#include "framework/core/Color.h"
#include "framework/core/Types.h"

namespace fw {
inline QString ToQ(const String& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline String FromQ(const QString& s) { return s.toStdString(); }
inline QColor ToQ(Color c) { return QColor(c.Red, c.Green, c.Blue, c.Alpha); }
inline Color FromQ(const QColor& c) { return Color::RGB(c.red(), c.green(), c.blue(), c.alpha()); }
}  // namespace fw

/*
 * Turns a count of seconds since 1970 into local calendar fields and locale text. The stored
 * seconds are never changed: each accessor breaks them down afresh through LocalParts, so two
 * accessors called around a zone change can disagree. ToString makes one breakdown and takes both
 * its halves from it.
 */
#include "framework/core/DateTime.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <cmath>
#include <ctime>

#include "framework/core/QtConvert.h"

namespace {
// Read the broken-down local time each call, so that a change of TZ is seen at once.
std::tm LocalParts(double seconds) {
  tzset();
  // Rounding down, not towards zero, keeps moments before 1970 in their own second: -0.5 becomes
  // -1, which is 23:59:59 UTC, not 00:00:00.
  std::time_t t = std::time_t(std::floor(seconds));
  std::tm parts{};
  localtime_r(&t, &parts);
  return parts;
}

// Folds the styles into two Qt lengths: Medium comes out short and Full comes out long. ToString
// leaves None out before it calls this.
QLocale::FormatType ToQ(DateTime::FormatStyles style) {
  switch (style) {
    case DateTime::FormatStyles::Long:
    case DateTime::FormatStyles::Full: return QLocale::LongFormat;
    default: return QLocale::ShortFormat;
  }
}
}  // namespace

DateTime::DateTime(double secondsFrom1970) : seconds_(secondsFrom1970) {}

Integer DateTime::Year() const { return LocalParts(seconds_).tm_year + 1900; }
Integer DateTime::Month() const { return LocalParts(seconds_).tm_mon + 1; }
Integer DateTime::Day() const { return LocalParts(seconds_).tm_mday; }
Integer DateTime::Hour() const { return LocalParts(seconds_).tm_hour; }
Integer DateTime::Minute() const { return LocalParts(seconds_).tm_min; }
Integer DateTime::Second() const { return LocalParts(seconds_).tm_sec; }

String DateTime::ToString(FormatStyles dateStyle, FormatStyles timeStyle) const {
  std::tm p = LocalParts(seconds_);
  QDate date(p.tm_year + 1900, p.tm_mon + 1, p.tm_mday);
  QTime time(p.tm_hour, p.tm_min, p.tm_sec);
  QLocale locale;
  QString text;
  if (dateStyle != FormatStyles::None) text = locale.toString(date, ToQ(dateStyle));
  if (timeStyle != FormatStyles::None) {
    if (!text.isEmpty()) text += u' ';
    text += locale.toString(time, ToQ(timeStyle));
  }
  return fw::FromQ(text);
}

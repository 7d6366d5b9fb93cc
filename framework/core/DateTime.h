#pragma once
#include "framework/core/Types.h"

// A moment, seen in the machine's current local time zone.
class DateTime {
 public:
  // Style codes of ToString: 0 none, 1 short, 2 medium, 3 long, 4 full.
  enum class FormatStyles : Integer { None = 0, Short = 1, Medium = 2, Long = 3, Full = 4 };

  // A moment given as seconds since 1970-01-01 00:00:00 UTC, in the local time zone.
  explicit DateTime(double secondsFrom1970);

  double SecondsFrom1970() const { return seconds_; }
  Integer Year() const;
  Integer Month() const;
  Integer Day() const;
  Integer Hour() const;
  Integer Minute() const;
  Integer Second() const;

  // The moment as text in the current locale; a style None leaves that half out.
  String ToString(FormatStyles dateStyle, FormatStyles timeStyle) const;

 private:
  double seconds_;
};

#pragma once
#include "framework/core/Types.h"

// System services: localized texts, fonts, URLs, mouse cursors.
struct System {
  // The text for `key` ("Owner.kConstant") in `language` ("" = the current one), or
  // `englishDefault` when there is no translation.
  static String _GetLocalizedString(const String& key, const String& englishDefault,
                                    const String& language = "");
  // The font families of the system, in the system's own order.
  static Integer FontCount();
  static String FontAt(Integer index);
  // Hands a URL to the system to open (a mailto: URL starts a new mail).
  static void GotoURL(const String& url);

  enum class Cursors { StandardPointer, FingerPointer, IBeam, Wait };
};

// The end-of-line text of the platform.
inline constexpr const char* EndOfLine = "\n";

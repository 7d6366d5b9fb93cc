#pragma once
// Framework-internal: seams of the system services for framework code and tests.
#include <functional>
#include <optional>
#include <vector>

#include "framework/core/Types.h"

namespace fw {
// Replaces the hand-over of URLs to the system (nullptr restores it), so tests can see
// the URL instead of opening a browser.
void SetUrlOpenerForTesting(std::function<void(const String& url)> opener);
// Replaces the font families that System.FontCount / FontAt report (nullopt restores the
// system's own list), so tests can see the font list with no family or a known one.
void SetFontFamiliesForTesting(std::optional<std::vector<String>> families);
// Installs the embedded translations (":/translations/*_<language>.qm") for the current
// locale. Called by RuntimeInit; calling it again replaces the installed ones.
void LoadAppTranslations();
}  // namespace fw

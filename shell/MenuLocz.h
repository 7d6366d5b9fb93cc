/*
 * Gives the menu builders their texts through functions, so each text is looked up when it is
 * called for.
 */
#pragma once
#include "framework/core/Types.h"

// The localizable captions of the menu bar.
namespace MenuLocz {
String kEditClear(const String& language = "");
String kEditCopy(const String& language = "");
String kEditCut(const String& language = "");
String kEditUndo(const String& language = "");
String kFileOpenAPicture(const String& language = "");
String kFileQuit(const String& language = "");
// A key combination, not a caption; the menu builder leaves Quit without a shortcut when this is
// empty.
String kFileQuitShortcut(const String& language = "");
String kHelpAbout(const String& language = "");
String kMenuEdit(const String& language = "");
String kMenuFile(const String& language = "");
String kMenuWindow(const String& language = "");
String kEditSelectAll(const String& language = "");
}  // namespace MenuLocz

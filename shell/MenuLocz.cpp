/*
 * Defines the menu texts as functions that look up a localized string and pass the English text
 * along as the default.
 */
#include "shell/MenuLocz.h"

#include "framework/ui/System.h"

// The function's name becomes part of the key: kEditCut looks up "MenuLocz.kEditCut", so renaming
// a function changes its key.
#define MENU_LOCZ(Constant, englishDefault)                                               \
  String MenuLocz::Constant(const String& language) {                                     \
    return System::_GetLocalizedString("MenuLocz." #Constant, englishDefault, language); \
  }

MENU_LOCZ(kEditClear, "&Delete")
MENU_LOCZ(kEditCopy, "&Copy")
MENU_LOCZ(kEditCut, "Cu&t")
MENU_LOCZ(kEditUndo, "&Undo")
MENU_LOCZ(kFileOpenAPicture, "Open a picture\u2026")
MENU_LOCZ(kFileQuit, "&Quit")
MENU_LOCZ(kFileQuitShortcut, "Cmd+Q")
MENU_LOCZ(kHelpAbout, "About Orvanel")
MENU_LOCZ(kMenuEdit, "&Edit")
MENU_LOCZ(kMenuFile, "&File")
MENU_LOCZ(kMenuWindow, "Window")
MENU_LOCZ(kEditSelectAll, "Select &All")

#undef MENU_LOCZ

#pragma once
// Framework-internal: the menu model on Qt, for framework code and tests.
#include "framework/ui/Menu.h"

class QAction;
class QMenu;
class QMenuBar;

namespace fw {
// Shows `bar` in `qtBar` (top menus as QMenus, items as their shared QActions).
void ShowMenuBarIn(const Ref<DesktopMenuBar>& bar, QMenuBar* qtBar);
// The QAction of an item (not of a top menu), made on first use.
QAction* ActionOf(DesktopMenuItem& item);
// The QMenus that show a top menu (one per window that shows its bar).
std::vector<QMenu*> MenusOf(const DesktopMenuItem& topMenu);
// The framework's automatic enabling of the frontmost window's bar, then that window's
// MenuBarSelected: what happens when a menu of the bar opens, and before a shortcut acts.
void RefreshMenuEnabling();
// What choosing an item does: the frontmost window's handler for its name, or the
// framework's own action (quit, text editing).
void ChooseMenuItem(DesktopMenuItem& item);
// The framework's quit: closes every open window, then quits with code 0.
void QuitApplication();
// Installed once by RuntimeInit: brings the enabling up to date before a shortcut acts.
void InstallMenuShortcutFilter();
}  // namespace fw

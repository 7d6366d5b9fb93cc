#pragma once
// What the menu and About suites share: the program started (up to the event loop, which the
// tests turn themselves), and the user's ways into the menu bar:
// opening a top menu of the main window and choosing an item from it.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "framework/Framework.h"
#include "framework/ui/MenuAccess.h"
#include "shell/App.h"
#include "shell/MainMenuBar.h"
#include "shell/Startup.h"
#include "tests/support/TestApp.h"
#include "workspace/winMain.h"

namespace menukit {

// The program as the start-up builds it, once per test process.
inline void StartProgramOnce() { testsupport::StartApplicationOnce(); }

inline void ProcessEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The main window in front and active, as after start-up.
inline void BringMainWindowToFront() {
  QWidget* top = winMain()->_Widget();
  top->raise();
  top->activateWindow();
  QApplication::setActiveWindow(top);
  (void)QTest::qWaitForWindowActive(top, 1000);
  ProcessEvents();
}

// The Qt menu in the main window's menu bar that shows this top menu.
inline QMenu* MenuInMainWindow(const String& topMenuName) {
  Ref<DesktopMenuItem> top = MainMenuBar()->_Lookup(topMenuName);
  if (!top) return nullptr;
  for (QMenu* menu : fw::MenusOf(*top))
    if (menu->parentWidget() && menu->parentWidget()->window() == winMain()->_Widget()) return menu;
  return nullptr;
}

// What the user's click on a top menu does before the menu shows: the menu bar is selected.
inline void OpenMenu(const String& topMenuName) {
  if (QMenu* menu = MenuInMainWindow(topMenuName)) Q_EMIT menu->aboutToShow();
}

// The name of the top menu that holds the item.
inline String TopMenuOf(const String& itemName) {
  Ref<DesktopMenuBar> bar = MainMenuBar();
  for (Integer i = 0; i < bar->Count(); ++i)
    if (bar->MenuAt(i)->_Lookup(itemName)) return bar->MenuAt(i)->Name();
  return {};
}

// Opens the item's menu and clicks the item. False when the item was disabled, so that
// the click did nothing.
inline bool ChooseFromMenu(const String& itemName) {
  OpenMenu(TopMenuOf(itemName));
  QAction* action = fw::ActionOf(*MainMenuBar()->_Lookup(itemName));
  if (!action->isEnabled()) return false;
  action->trigger();
  ProcessEvents();
  return true;
}

}  // namespace menukit

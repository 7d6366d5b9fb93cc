#pragma once
#include "framework/Framework.h"

// The one menu bar of the application: File, Edit, Window and Help.
class MainMenuBar : public DesktopMenuBar {
 public:
  // The shared bar; Nil until the accessor has made it.
  static Ref<MainMenuBar> _implicitInstance;

  void Constructor();
  void FileMenu();
  void EditMenu();
  void WindowMenu();
  void Untitled3();  // builds the Help menu
};

// The shared bar, made with all its menus on the first call.
Ref<MainMenuBar> MainMenuBar();
// The Help top menu of the application's menu bar.
Ref<DesktopMenuItem> HelpMenu();

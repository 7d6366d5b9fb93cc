/*
 * Builds the application's menu bar once and hands out the same one on later calls. The accessor
 * creates the bar, runs Constructor, which adds the four top menus in order, and then stores it in
 * the shared slot. Each builder adds its top menu first and finds it again by name to hang the
 * rows under it, so the name strings tie the steps together. HelpMenu takes another way: it asks
 * the application object for its bar and looks the menu up there.
 */
#include "shell/MainMenuBar.h"

#include <optional>

#include "shell/App.h"
#include "shell/MenuLocz.h"

// A start-up initialiser sets this to null before _Main runs, so a bar made earlier than that
// would be forgotten here and built a second time.
Ref<class MainMenuBar> MainMenuBar::_implicitInstance;

namespace {
const String kSeparator = "-";

// One row of the menu table: made, named, auto-enabled, captioned, shown, given its
// shortcut (separators keep the one they are made with), in that order.
template <class Kind = DesktopMenuItem>
Ref<DesktopMenuItem> Row(const String& name, const String& caption, std::optional<String> shortcut) {
  auto item = std::make_shared<Kind>();
  item->Name(name);
  item->AutoEnabled(true);
  item->Text(caption);
  item->Visible(true);
  // An empty string still makes this call, with empty text; only nullopt skips it.
  if (shortcut) item->Shortcut(*shortcut);
  return item;
}

Ref<DesktopMenuItem> SeparatorRow(const String& name) { return Row(name, kSeparator, std::nullopt); }
}  // namespace

void MainMenuBar::Constructor() {
  FileMenu();
  EditMenu();
  WindowMenu();
  Untitled3();
}

void MainMenuBar::FileMenu() {
  AddMenu(Row("FileMenu", MenuLocz::kMenuFile(), ""));
  Child("FileMenu")->AddMenu(Row("FileOpenAPicture", MenuLocz::kFileOpenAPicture(), ""));
  Child("FileMenu")->AddMenu(SeparatorRow("FileSeparator1"));
  Child("FileMenu")->AddMenu(Row("FileExportPicture", "Export Stamped picture\u2026", "Cmd+E"));
  Child("FileMenu")->AddMenu(SeparatorRow("FileSeparator2"));

  // The same steps as Row, except that Row would pass an empty shortcut text on.
  auto quit = std::make_shared<DesktopQuitMenuItem>();
  quit->Name("FileQuit");
  quit->AutoEnabled(true);
  quit->Text(MenuLocz::kFileQuit());
  quit->Visible(true);
  // An empty shortcut text from the translation leaves the item without a shortcut.
  String quitShortcut = MenuLocz::kFileQuitShortcut();
  if (!quitShortcut.empty()) quit->Shortcut(quitShortcut);
  Child("FileMenu")->AddMenu(quit);
}

void MainMenuBar::EditMenu() {
  AddMenu(Row("EditMenu", MenuLocz::kMenuEdit(), ""));
  Child("EditMenu")->AddMenu(Row("EditUndo", MenuLocz::kEditUndo(), "Cmd+Z"));
  Child("EditMenu")->AddMenu(SeparatorRow("EditSeparator1"));
  Child("EditMenu")->AddMenu(Row("EditCut", MenuLocz::kEditCut(), "Cmd+X"));
  Child("EditMenu")->AddMenu(Row("EditCopy", MenuLocz::kEditCopy(), "Cmd+C"));
  Child("EditMenu")->AddMenu(Row("EditPaste", "&Paste", "Cmd+V"));
  Child("EditMenu")->AddMenu(Row("EditClear", MenuLocz::kEditClear(), ""));
  Child("EditMenu")->AddMenu(SeparatorRow("EditSeparator2"));
  Child("EditMenu")->AddMenu(Row("EditSelectAll", MenuLocz::kEditSelectAll(), "Cmd+A"));
}

void MainMenuBar::WindowMenu() { AddMenu(Row("WindowMenu", MenuLocz::kMenuWindow(), "")); }

void MainMenuBar::Untitled3() {
  AddMenu(Row("HelpMenu", "Help", ""));
  Child("HelpMenu")->AddMenu(Row<DesktopApplicationMenuItem>("HelpAbout", MenuLocz::kHelpAbout(), ""));
}

Ref<class MainMenuBar> MainMenuBar() {
  if (MainMenuBar::_implicitInstance) return MainMenuBar::_implicitInstance;
  auto bar = std::make_shared<class MainMenuBar>();
  bar->Constructor();  // an exception here leaves the slot empty
  MainMenuBar::_implicitInstance = bar;
  return bar;
}

Ref<DesktopMenuItem> HelpMenu() {
  class App* app = App();
  // Callers must be ready for null, which comes back when there is no application object or it has
  // no menu bar.
  Ref<DesktopMenuBar> bar = app ? app->MenuBar() : nullptr;
  return bar ? bar->_Lookup("HelpMenu") : nullptr;
}

// The shared menu bar: its eighteen rows as the main window carries them after start-up,
// their Qt actions, and the captions under a translation.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "framework/Framework.h"
#include "framework/ui/MenuAccess.h"
#include "shell/MainMenuBar.h"
#include "shell/MenuLocz.h"
#include "tests/support/TestApp.h"
#include "workspace/winMain.h"

namespace {
using Role = DesktopMenuItem::Role;

// What one menu item must look like. Tests find items by name, so each name must be unique, parent
// must repeat the name of a top row, and siblings must stand in menu order, because that order is
// compared too. A caption of "-" marks a separator.
struct Row {
  const char* name;
  const char* parent;  // "" for a top menu
  Role role;
  const char* caption;
  // The spelling the item itself reports. Its Cmd corresponds to Ctrl in keys: FileExportPicture
  // has Cmd+E here and Ctrl+E there.
  const char* shortcut;
  const char* keys;  // the Qt key sequence, portable text
};

// The menu table in building order.
const Row kRows[] = {
    {"FileMenu", "", Role::Plain, "&File", "", ""},
    {"FileOpenAPicture", "FileMenu", Role::Plain, "Open a picture\u2026", "", ""},
    {"FileSeparator1", "FileMenu", Role::Plain, "-", "", ""},
    {"FileExportPicture", "FileMenu", Role::Plain, "Export Stamped picture\u2026", "Cmd+E", "Ctrl+E"},
    {"FileSeparator2", "FileMenu", Role::Plain, "-", "", ""},
    {"FileQuit", "FileMenu", Role::Quit, "&Quit", "Cmd+Q", "Ctrl+Q"},
    {"EditMenu", "", Role::Plain, "&Edit", "", ""},
    {"EditUndo", "EditMenu", Role::Plain, "&Undo", "Cmd+Z", "Ctrl+Z"},
    {"EditSeparator1", "EditMenu", Role::Plain, "-", "", ""},
    {"EditCut", "EditMenu", Role::Plain, "Cu&t", "Cmd+X", "Ctrl+X"},
    {"EditCopy", "EditMenu", Role::Plain, "&Copy", "Cmd+C", "Ctrl+C"},
    {"EditPaste", "EditMenu", Role::Plain, "&Paste", "Cmd+V", "Ctrl+V"},
    {"EditClear", "EditMenu", Role::Plain, "&Delete", "", ""},
    {"EditSeparator2", "EditMenu", Role::Plain, "-", "", ""},
    {"EditSelectAll", "EditMenu", Role::Plain, "Select &All", "Cmd+A", "Ctrl+A"},
    {"WindowMenu", "", Role::Plain, "Window", "", ""},
    {"HelpMenu", "", Role::Plain, "Help", "", ""},
    {"HelpAbout", "HelpMenu", Role::ApplicationMenu, "About Orvanel", "", ""},
};

// The rows of one menu (or the top menus of the bar), in table order.
std::vector<String> NamesUnder(const String& parent) {
  // An empty parent yields FileMenu, EditMenu, WindowMenu and HelpMenu. "WindowMenu" yields an
  // empty list, since no row names it as parent.
  std::vector<String> names;
  for (const Row& row : kRows)
    if (row.parent == parent) names.push_back(row.name);
  return names;
}

// Reads the live menu by index, as the counterpart of NamesUnder, so comparing the two lists
// reveals missing, extra and reordered items alike.
std::vector<String> ChildNames(const DesktopMenuItem& menu) {
  std::vector<String> names;
  for (Integer i = 0; i < menu.Count(); ++i) names.push_back(menu.MenuAt(i)->Name());
  return names;
}

// Builds a bar separate from the shared one, so its captions come from the translator installed at
// the time of the call. The class keyword is needed because the function MainMenuBar() hides the
// type of the same name.
Ref<class MainMenuBar> FreshBar() {
  auto bar = std::make_shared<class MainMenuBar>();
  bar->Constructor();
  return bar;
}

// Start-up runs before the first test of the suite, so the shared bar already has its captions
// when a later test installs a translator.
class MenuBarAfterStartup : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::StartApplicationOnce(); }
};
}  // namespace

TEST_F(MenuBarAfterStartup, TheMainWindowsBarHoldsTheEighteenRowsOfTheTable) {
  Ref<DesktopMenuBar> bar = winMain()->MenuBar();
  ASSERT_NE(bar, nullptr);
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    Ref<DesktopMenuItem> item = bar->_Lookup(row.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->_Role(), row.role);
    EXPECT_EQ(item->Text(), row.caption);
    EXPECT_EQ(item->Shortcut(), row.shortcut);
    EXPECT_TRUE(item->AutoEnabled());
    EXPECT_TRUE(item->Visible());
    // Top rows have an empty parent and skip this check. For the others, the path through the
    // parent must lead to the very object the lookup by name returned.
    if (*row.parent) {
      EXPECT_EQ(bar->Child(row.parent)->Child(row.name), item);
    }
  }
  // The loop above would not notice an additional item or a wrong order; these list comparisons
  // do.
  EXPECT_EQ(ChildNames(*bar), NamesUnder(""));
  for (const char* top : {"FileMenu", "EditMenu", "WindowMenu", "HelpMenu"})
    EXPECT_EQ(ChildNames(*bar->Child(top)), NamesUnder(top)) << top;
}

TEST_F(MenuBarAfterStartup, TheQtMenusShowTheRowsWithTheirShortcuts) {
  Ref<class winMain> window = winMain();
  auto* qtBar = window->_Widget()->findChild<QMenuBar*>();
  ASSERT_NE(qtBar, nullptr);
  QList<QAction*> tops = qtBar->actions();
  ASSERT_EQ(tops.size(), 4);
  Ref<DesktopMenuBar> bar = window->MenuBar();
  for (int t = 0; t < 4; ++t) {
    Ref<DesktopMenuItem> top = bar->MenuAt(t);
    EXPECT_EQ(tops[t]->text().toStdString(), top->Text());
    QMenu* menu = tops[t]->menu();
    ASSERT_NE(menu, nullptr);
    QList<QAction*> entries = menu->actions();
    // Both lists are indexed with the same i below, so a difference in size has to end the test
    // here. WindowMenu has no entries and passes with zero on both sides.
    ASSERT_EQ(entries.size(), top->Count()) << top->Name();
    for (int i = 0; i < entries.size(); ++i) {
      Ref<DesktopMenuItem> item = top->MenuAt(i);
      const Row& row = *std::find_if(std::begin(kRows), std::end(kRows),
                                     [&](const Row& r) { return item->Name() == r.name; });
      SCOPED_TRACE(row.name);
      EXPECT_EQ(entries[i], fw::ActionOf(*item));
      EXPECT_EQ(entries[i]->isSeparator(), String(row.caption) == "-");
      // A separator is recognised by its flag alone; the text of its action is not compared.
      if (!entries[i]->isSeparator()) {
        EXPECT_EQ(entries[i]->text().toStdString(), row.caption);
      }
      // Empty keys parse to an empty sequence, so this also proves that rows without a shortcut
      // have none in Qt.
      EXPECT_EQ(entries[i]->shortcut(), QKeySequence::fromString(row.keys, QKeySequence::PortableText));
    }
  }
  EXPECT_EQ(fw::ActionOf(*bar->_Lookup("FileQuit"))->menuRole(), QAction::QuitRole);
}

TEST_F(MenuBarAfterStartup, ATranslationReplacesTheLocalizableCaptionsAndLeavesTheFixedOnes) {
  // Maps each constant to its own name with a prefix, so kMenuFile becomes "fr kMenuFile" and a
  // caption taken from the wrong constant shows up.
  std::map<QString, QString> french;
  for (const char* constant : {"kEditClear", "kEditCopy", "kEditCut", "kEditUndo", "kFileOpenAPicture", "kFileQuit",
                               "kHelpAbout", "kMenuEdit", "kMenuFile", "kMenuWindow", "kEditSelectAll"})
    french[QStringLiteral("MenuLocz.") + constant] = QStringLiteral("fr ") + constant;
  french["MenuLocz.kFileQuitShortcut"] = "Cmd+Shift+Q";
  testsupport::TableTranslator translator(french);
  // Declared after translator and therefore destroyed before it, so the installed object never
  // outlives what it refers to.
  testsupport::ScopedTranslator install(translator);

  // Must follow the installation, because a bar takes its captions when it is built.
  Ref<class MainMenuBar> bar = FreshBar();
  const std::map<String, String> localizable = {
      {"FileMenu", "fr kMenuFile"},      {"FileOpenAPicture", "fr kFileOpenAPicture"}, {"FileQuit", "fr kFileQuit"},
      {"EditMenu", "fr kMenuEdit"},      {"EditUndo", "fr kEditUndo"},                 {"EditCut", "fr kEditCut"},
      {"EditCopy", "fr kEditCopy"},      {"EditClear", "fr kEditClear"},   {"EditSelectAll", "fr kEditSelectAll"},
      {"WindowMenu", "fr kMenuWindow"},  {"HelpAbout", "fr kHelpAbout"}};
  for (const Row& row : kRows) {
    // Rows missing from the map must keep the caption of the table: HelpMenu stays "Help", while
    // FileMenu turns into "fr kMenuFile".
    auto it = localizable.find(row.name);
    EXPECT_EQ(bar->_Lookup(row.name)->Text(), it == localizable.end() ? row.caption : it->second) << row.name;
  }
  EXPECT_EQ(bar->_Lookup("FileQuit")->Shortcut(), "Cmd+Shift+Q");
  // The shared bar keeps the captions of the language it was built in.
  EXPECT_EQ(MainMenuBar()->_Lookup("FileMenu")->Text(), "&File");
}

TEST_F(MenuBarAfterStartup, AnEmptyQuitShortcutTextLeavesTheQuitItemWithoutAShortcut) {
  testsupport::TableTranslator translator({{"MenuLocz.kFileQuitShortcut", QString(0, QChar())}});
  testsupport::ScopedTranslator install(translator);
  ASSERT_EQ(MenuLocz::kFileQuitShortcut(), "");

  Ref<class MainMenuBar> bar = FreshBar();
  Ref<DesktopMenuItem> quit = bar->_Lookup("FileQuit");
  EXPECT_EQ(quit->Shortcut(), "");
  EXPECT_TRUE(fw::ActionOf(*quit)->shortcut().isEmpty());
  for (const Row& row : kRows) {
    // The translator supplies nothing but the quit shortcut, so the remaining rows must fall back
    // to their built-in captions and shortcuts.
    if (String(row.name) == "FileQuit") continue;
    EXPECT_EQ(bar->_Lookup(row.name)->Text(), row.caption) << row.name;
    EXPECT_EQ(bar->_Lookup(row.name)->Shortcut(), row.shortcut) << row.name;
  }
}

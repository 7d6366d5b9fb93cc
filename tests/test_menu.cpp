// The menu model on Qt: shortcut texts, captions, the state kept in sync, the dispatch of a
// chosen item (handler by name, else the framework's own text editing and quit), the
// automatic enabling before the window's own, and shortcuts acting on fresh state.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QtTest/QTest>

#include "framework/Framework.h"
#include "framework/ui/MenuAccess.h"
#include "tests/support/TestApp.h"

namespace {
Ref<DesktopMenuItem> Item(const String& name, const String& text, const String& shortcut = "") {
  auto item = std::make_shared<DesktopMenuItem>();
  item->Name(name);
  item->AutoEnabled(true);
  item->Text(text);
  item->Shortcut(shortcut);
  return item;
}

// A bar with File (Open, Quit) and Edit (Copy, Paste, Select All, Other).
Ref<DesktopMenuBar> MakeBar() {
  auto bar = std::make_shared<DesktopMenuBar>();
  auto file = Item("FileMenu", "&File");
  file->AddMenu(Item("FileOpen", "Open\u2026", "Cmd+O"));
  auto quit = std::make_shared<DesktopQuitMenuItem>();
  quit->Name("FileQuit");
  quit->AutoEnabled(true);
  quit->Text("&Quit");
  file->AddMenu(quit);
  auto edit = Item("EditMenu", "&Edit");
  edit->AddMenu(Item("EditCopy", "&Copy", "Cmd+C"));
  edit->AddMenu(Item("EditPaste", "&Paste", "Cmd+V"));
  edit->AddMenu(Item("EditSelectAll", "Select &All", "Cmd+A"));
  edit->AddMenu(Item("EditOther", "Other", "Cmd+Shift+K"));
  bar->AddMenu(file);
  bar->AddMenu(edit);
  return bar;
}

// A document window with the bar, a text field, and handlers that log what ran.
class MenuWindow : public DesktopWindow {
 public:
  void _Layout() override {
    Width(300);
    Height(120);
    MenuBar(MakeBar());
  }
  void CreateControls() override {
    auto* field = AddControl<DesktopTextField>("txtf");
    field->Width(200);
  }
  void AddMenuHandlers() override {
    for (const char* name : {"FileOpen", "EditCopy", "EditPaste"})
      _AddMenuHandler(name, [this, name] {
        log.push_back(name);
        return true;
      });
  }
  void Event_MenuBarSelected() override {
    log.push_back("MenuBarSelected");
    if (pasteOffByWindow) MenuBar()->_Lookup("EditPaste")->Enabled(false);
  }
  std::vector<String> log;
  bool pasteOffByWindow = false;
};

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::InstallMenuShortcutFilter();  // RuntimeInit installs it in the application
    QGuiApplication::clipboard()->clear();
    win = DesktopWindow::Make<MenuWindow>();
    QApplication::setActiveWindow(win->_Widget());
    testsupport::ProcessEvents();
  }
  void TearDown() override {
    win->Close();
    testsupport::ProcessEvents();
  }
  QLineEdit* Field() const { return static_cast<QLineEdit*>(win->Control<DesktopTextField>("txtf")->_Widget()); }
  Ref<DesktopMenuItem> Find(const String& name) const { return win->MenuBar()->_Lookup(name); }
  QAction* ActionOf(const String& name) const { return fw::ActionOf(*Find(name)); }
  bool EnabledAfterRefresh(const String& name) {
    fw::RefreshMenuEnabling();
    return Find(name)->Enabled() && ActionOf(name)->isEnabled();
  }

  Ref<MenuWindow> win;
};
}  // namespace

TEST(MenuShortcuts, ShortcutTextsBecomeThePlatformsKeySequences) {
  struct Case {
    const char* text;
    QKeySequence keys;
  };
  const Case cases[] = {
      {"Cmd+E", QKeySequence(Qt::CTRL | Qt::Key_E)},
      {"Cmd+Q", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"Cmd+Shift+S", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {"Cmd+a", QKeySequence(Qt::CTRL | Qt::Key_A)},
      {"", QKeySequence()},
  };
  for (const Case& c : cases) EXPECT_EQ(fw::ActionOf(*Item("x", "X", c.text))->shortcut(), c.keys) << c.text;
}

TEST_F(Menus, TheQtMenusShowTheModelAndFollowItsChanges) {
  auto* qtBar = win->_Widget()->findChild<QMenuBar*>();
  ASSERT_NE(qtBar, nullptr);
  ASSERT_EQ(qtBar->actions().size(), 2);
  EXPECT_EQ(qtBar->actions()[0]->text(), "&File");  // the ampersand is passed on as it is
  QMenu* edit = qtBar->actions()[1]->menu();
  ASSERT_EQ(edit->actions().size(), 4);
  EXPECT_EQ(edit->actions()[2]->text(), "Select &All");

  Find("EditOther")->Text("Renamed");
  Find("EditOther")->Enabled(false);
  Find("EditSelectAll")->Visible(false);
  Find("EditMenu")->Enabled(false);
  EXPECT_EQ(edit->actions()[3]->text(), "Renamed");
  EXPECT_FALSE(edit->actions()[3]->isEnabled());
  EXPECT_FALSE(edit->actions()[2]->isVisible());
  EXPECT_FALSE(qtBar->actions()[1]->isEnabled());
  EXPECT_EQ(fw::MenusOf(*Find("EditMenu")), std::vector<QMenu*>{edit});
}

TEST_F(Menus, AutomaticEnablingComesBeforeTheWindowsOwnAndFollowsHandlersAndTheFocusedText) {
  for (const char* top : {"FileMenu", "EditMenu"}) Find(top)->Enabled(false);
  fw::RefreshMenuEnabling();
  EXPECT_TRUE(Find("FileMenu")->Enabled());
  EXPECT_TRUE(Find("EditMenu")->Enabled());
  EXPECT_TRUE(Find("FileQuit")->Enabled());
  EXPECT_TRUE(Find("FileOpen")->Enabled());   // served by a handler
  EXPECT_TRUE(Find("EditPaste")->Enabled());  // served by a handler
  EXPECT_FALSE(Find("EditOther")->Enabled()); // nobody serves it
  EXPECT_FALSE(Find("EditSelectAll")->Enabled());
  EXPECT_EQ(win->log, (std::vector<String>{"MenuBarSelected"}));

  win->pasteOffByWindow = true;  // the window's own enabling wins
  EXPECT_FALSE(EnabledAfterRefresh("EditPaste"));

  Field()->setText("some text");
  Field()->setFocus();
  EXPECT_TRUE(EnabledAfterRefresh("EditSelectAll"));  // the focused text can act
  Field()->clear();
  EXPECT_FALSE(EnabledAfterRefresh("EditSelectAll"));
}

TEST_F(Menus, OpeningAMenuRunsTheEnabling) {
  auto* qtBar = win->_Widget()->findChild<QMenuBar*>();
  emit qtBar->actions()[0]->menu()->aboutToShow();
  EXPECT_EQ(win->log, (std::vector<String>{"MenuBarSelected"}));
}

TEST_F(Menus, AChosenItemRunsTheFrontmostWindowsHandlerByName) {
  fw::RefreshMenuEnabling();
  ActionOf("FileOpen")->trigger();
  ActionOf("EditOther")->setEnabled(true);
  ActionOf("EditOther")->trigger();  // no handler, no text command: nothing happens
  EXPECT_EQ(win->log, (std::vector<String>{"MenuBarSelected", "FileOpen"}));
}

TEST_F(Menus, TheFocusedTextTakesCopyAndPasteWhenItCanElseTheWindowsHandlerRuns) {
  Field()->setText("hello world");
  Field()->setFocus();
  Field()->setSelection(0, 5);
  ActionOf("EditCopy")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello");
  Field()->deselect();
  ActionOf("EditCopy")->trigger();  // nothing selected: the window's Copy
  EXPECT_EQ(win->log, (std::vector<String>{"EditCopy"}));

  Field()->setCursorPosition(11);
  ActionOf("EditPaste")->trigger();  // text on the clipboard, no picture
  EXPECT_EQ(Field()->text(), "hello worldhello");
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  QGuiApplication::clipboard()->setImage(picture);
  ActionOf("EditPaste")->trigger();  // a picture: the window's Paste
  EXPECT_EQ(win->log, (std::vector<String>{"EditCopy", "EditPaste"}));
  EXPECT_EQ(Field()->text(), "hello worldhello");
}

TEST_F(Menus, EditItemsWithoutAHandlerActOnTheFocusedText) {
  Field()->setText("abc");
  Field()->setFocus();
  fw::RefreshMenuEnabling();
  ActionOf("EditSelectAll")->trigger();
  EXPECT_EQ(Field()->selectedText(), "abc");
}

TEST_F(Menus, AShortcutActsOnEnablingBroughtUpToDateFirst) {
  // Paste is off from an earlier state; the clipboard now offers a picture.
  Find("EditPaste")->Enabled(false);
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(Qt::blue);
  QGuiApplication::clipboard()->setImage(picture);
  Field()->setFocus();
  QTest::keyClick(Field(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(win->log, (std::vector<String>{"MenuBarSelected", "EditPaste"}));
  EXPECT_EQ(Field()->text(), "");

  // With text on the clipboard the focused field pastes it itself.
  QGuiApplication::clipboard()->setText("typed");
  QTest::keyClick(Field(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Field()->text(), "typed");
  QTest::keyClick(Field(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(win->log.back(), "FileOpen");
}

TEST_F(Menus, TheQuitItemClosesTheWindowsAndQuitsWithZero) {
  ActionOf("FileQuit")->trigger();
  EXPECT_FALSE(win->IsOpen());
  _RuntimeRun();  // asked before the loop: returns at once
  EXPECT_EQ(RuntimeExit(), 0);
}

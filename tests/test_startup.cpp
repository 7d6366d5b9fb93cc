// The whole program as main runs it: start-up in its order, the main window, and the exit
// status when the main window is closed. One run of the program per process.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTimer>
#include <algorithm>

#include "framework/Framework.h"
#include "framework/ui/WindowAccess.h"
#include "shell/App.h"
#include "shell/MainMenuBar.h"
#include "shell/Startup.h"
#include "tests/support/TestApp.h"
#include "workspace/winMain.h"

namespace {
// What the world looked like when a text of an owner was first looked up.
struct Moment {
  bool seen = false;
  bool fileTypesRegistered = false;
  bool appExists = false;
  Integer appMajorVersion = -1;
  bool appHasMenuBar = false;
  size_t openWindows = 0;
};

void Observe(Moment& m) {
  if (m.seen) return;
  m.seen = true;
  m.fileTypesRegistered = fw::FileTypeRegistry::IsRegistered("image/jpeg") &&
                          fw::FileTypeRegistry::IsRegistered("image/x-bmp");
  m.appExists = App() != nullptr;
  m.appMajorVersion = App() ? App()->MajorVersion() : -1;
  m.appHasMenuBar = App() && App()->MenuBar();
  m.openWindows = DesktopWindow::_OpenWindows().size();
}

// What the main window showed while the loop ran.
struct Shown {
  bool seen = false;
  String title, copyright;
  double width = 0, height = 0;
  int contentWidth = 0, contentHeight = 0;
  QStringList menus;
  bool sameBarAsApp = false;
  int loopEntries = 0;
};

Shown LookAtTheMainWindow() {
  Shown s;
  Ref<class winMain> w = DesktopWindow::_ImplicitInstance<class winMain>();
  s.seen = true;
  s.title = w->Title();
  s.width = w->Width();
  s.height = w->Height();
  s.contentWidth = fw::ContentOf(*w)->width();
  s.contentHeight = fw::ContentOf(*w)->height();
  s.copyright = w->lablCopyright()->Text();
  for (QAction* a : w->_Widget()->findChild<QMenuBar*>()->actions()) s.menus << a->text();
  s.sameBarAsApp = App()->MenuBar() == w->MenuBar() && w->MenuBar() == MainMenuBar::_implicitInstance;
  s.loopEntries = fw::EventLoopEntries();
  return s;
}
}  // namespace

TEST(Startup, RunsInOrderShowsTheMainWindowAndClosingItEndsWithStatusZero) {
  Moment menuBarBuilt, mainWindowBuilt;
  testsupport::TableTranslator spy;
  spy.onLookup = [&](const QString& key) {
    if (key.startsWith(u"MenuLocz.")) Observe(menuBarBuilt);
    if (key.startsWith(u"winMain.")) Observe(mainWindowBuilt);
  };
  testsupport::ScopedTranslator install(spy);
  bool finalized = false;
  RuntimeRegisterFinalizer([&] { finalized = true; });

  // Once the main window shows, close it as its close box does.
  Shown shown;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    Ref<class winMain> w = DesktopWindow::_ImplicitInstance<class winMain>();
    if (!w || !w->_Widget()->isVisible() || shown.seen) return;
    shown = LookAtTheMainWindow();
    w->_Widget()->close();
  });
  poll.start(10);

  char program[] = "orvanel", option[] = "--open", file[] = "/tmp/some.jpg";
  char* argv[] = {program, option, file, nullptr};
  char* envp[] = {nullptr};
  int status = RunProgram(3, argv, envp);

  EXPECT_EQ(status, 0);
  EXPECT_TRUE(finalized);
  EXPECT_EQ(fw::EventLoopEntries(), 1);

  // The menu bar is built after the file types and the application object with its
  // version data, and before any window.
  ASSERT_TRUE(menuBarBuilt.seen);
  EXPECT_TRUE(menuBarBuilt.fileTypesRegistered);
  EXPECT_TRUE(menuBarBuilt.appExists);
  EXPECT_EQ(menuBarBuilt.appMajorVersion, 1);
  EXPECT_FALSE(menuBarBuilt.appHasMenuBar);
  EXPECT_EQ(menuBarBuilt.openWindows, 0u);
  // The main window is built once the application carries the shared bar.
  ASSERT_TRUE(mainWindowBuilt.seen);
  EXPECT_TRUE(mainWindowBuilt.appHasMenuBar);

  ASSERT_TRUE(shown.seen);
  EXPECT_EQ(shown.loopEntries, 1);  // made on the loop's first turn
  EXPECT_EQ(shown.title, "Orvanel");
  EXPECT_EQ(shown.width, 800);
  EXPECT_EQ(shown.height, 600);
  EXPECT_EQ(shown.contentWidth, 800);
  EXPECT_EQ(shown.contentHeight, 600);
  EXPECT_EQ(shown.menus, (QStringList{"&File", "&Edit", "Window", "Help"}));
  EXPECT_EQ(shown.copyright, " \u00A9 Kelvadi 2025-2026");
  EXPECT_TRUE(shown.sameBarAsApp);

  // The classes registered themselves in the order of the initialisers.
  const std::vector<String>& classes = _RuntimeRegisteredClasses();
  const std::vector<String> programClasses = {"App", "MainMenuBar", "winAbout", "winMain",
                                              "GfxLib.PictureFormatPicker", "GfxLib.PictureQualityPicker",
                                              "winPictureExportSettings"};
  auto first = std::find(classes.begin(), classes.end(), "App");
  ASSERT_NE(first, classes.end());
  EXPECT_EQ(std::vector<String>(first, first + long(programClasses.size())), programClasses);
  EXPECT_NE(std::find(classes.begin(), first, "DesktopWindow"), first);  // the framework's come first

  // After the run: no window is left open.
  EXPECT_TRUE(DesktopWindow::_OpenWindows().empty());
}

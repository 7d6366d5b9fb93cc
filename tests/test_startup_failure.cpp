// An exception in the early start-up: no main window, no event loop, one sentence to the
// user, and the shutdown still runs. One run of the program per process.
#include <gtest/gtest.h>

#include <QMessageBox>

#include "framework/Framework.h"
#include "shell/App.h"
#include "shell/MainMenuBar.h"
#include "shell/Startup.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestApp.h"
#include "workspace/winMain.h"

TEST(StartupFailure, AnExceptionWhileTheMenuBarIsBuiltSkipsTheRestAndStillShutsDown) {
  // Building the Edit menu raises: the lookup of its caption fails.
  testsupport::TableTranslator failing;
  failing.onLookup = [](const QString& key) {
    if (key == u"MenuLocz.kMenuEdit") throw IOException("The captions cannot be read.");
  };
  testsupport::ScopedTranslator install(failing);
  bool finalized = false;
  RuntimeRegisterFinalizer([&] { finalized = true; });

  QString told;
  testsupport::ModalScript script;
  script.On<QMessageBox>("the unhandled-exception message", [&](QMessageBox* box) {
    told = box->text();
    box->accept();
  });

  char program[] = "orvanel";
  char* argv[] = {program, nullptr};
  char* envp[] = {nullptr};
  int status = RunProgram(1, argv, envp);

  EXPECT_TRUE(script.AllStepsRan());
  EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
  EXPECT_EQ(told, "An unexpected problem occurred: The captions cannot be read.");
  EXPECT_EQ(fw::EventLoopEntries(), 0);
  EXPECT_TRUE(finalized);
  EXPECT_NE(status, 0);
  EXPECT_TRUE(DesktopWindow::_OpenWindows().empty());
  EXPECT_EQ(DesktopWindow::_ImplicitInstance<class winMain>(), nullptr);
  // The bar that failed to build was never stored, nor given to the application object
  // (which the steps before it had made).
  EXPECT_EQ(MainMenuBar::_implicitInstance, nullptr);
  ASSERT_NE(App(), nullptr);
  EXPECT_EQ(App()->MenuBar(), nullptr);
}

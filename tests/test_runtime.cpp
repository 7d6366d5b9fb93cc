// The run time: initialisers and finalisers, the late start-up, the loop and Quit, and the
// unhandled-exception handling that tells the user and keeps the application running.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>
#include <stdexcept>

#include "framework/Framework.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestApp.h"

namespace {
// Runs `f` while answering the one message box it shows; gives back that box's text.
QString MessageShownBy(const std::function<void()>& f) {
  // The script must be in place before `f` runs, because a modal box holds `f` until something
  // answers it; accept() is that answer and lets `f` return.
  QString told;
  testsupport::ModalScript script;
  script.On<QMessageBox>("a message", [&](QMessageBox* box) {
    told = box->text();
    box->accept();
  });
  f();
  // Fails when no box appeared, so an empty text cannot pass for a box without words.
  EXPECT_TRUE(script.AllStepsRan());
  return told;
}
}  // namespace

TEST(Runtime, InitialisersAndFinalisersRunOnceInTheirOrder) {
  // The second pair of calls must add nothing. {1, 2, 3, 4} comes out only if each function runs
  // once and each list keeps its order of registration.
  std::vector<int> ran;
  RuntimeRegisterInitializer([&] { ran.push_back(1); });
  RuntimeRegisterInitializer([&] { ran.push_back(2); });
  RuntimeRegisterFinalizer([&] { ran.push_back(3); });
  RuntimeRegisterFinalizer([&] { ran.push_back(4); });
  RuntimePerformInitializers();
  RuntimePerformFinalizers();
  RuntimePerformInitializers();
  RuntimePerformFinalizers();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Runtime, ADispatchedExceptionIsToldInOneSentenceAndGoesNoFurther) {
  struct Case {
    std::function<void()> raise;
    QString sentence;
  };
  // An exception with a message has it put after a colon. A RuntimeException without one, and a
  // thrown int that is no exception object at all, get the bare sentence with its full stop.
  const Case cases[] = {
      {[] { throw IOException("The disk is full."); }, "An unexpected problem occurred: The disk is full."},
      {[] { throw std::runtime_error("bad state"); }, "An unexpected problem occurred: bad state"},
      {[] { throw RuntimeException(); }, "An unexpected problem occurred."},
      {[] { throw 42; }, "An unexpected problem occurred."},
  };
  for (const Case& c : cases) {
    // Starts as true so that false can only come from Dispatch returning after the exception.
    bool completed = true;
    QString told = MessageShownBy([&] { completed = fw::Dispatch(c.raise); });
    EXPECT_FALSE(completed);
    EXPECT_EQ(told, c.sentence);
  }
  EXPECT_TRUE(fw::Dispatch([] {}));
}

TEST(Runtime, TheExceptionHelperHandsAnExceptionToTheHandling) {
  QString told = MessageShownBy([] { _CallFunctionWithExceptionHandling([] { throw IOException("Gone."); }); });
  EXPECT_EQ(told, "An unexpected problem occurred: Gone.");
}

TEST(Runtime, QuitBeforeTheLoopMakesTheLoopReturnAtOnceWithThatCode) {
  // Counted as a difference, since other tests in the same process may have run the loop already.
  int entries = fw::EventLoopEntries();
  Quit(7);
  _RuntimeRun();
  // The early Quit does not skip the loop: it is still entered once and then returns with the
  // stored code.
  EXPECT_EQ(fw::EventLoopEntries(), entries + 1);
  EXPECT_FALSE(fw::EventLoopRunning());
  EXPECT_EQ(RuntimeExit(), 7);
}

TEST(Runtime, TheLateStartupRunsOnceOnTheLoopsFirstTurnAndNeverWithoutTheLoop) {
  int lateStartups = 0;
  bool loopWasRunning = false;
  _RunFrameworkInitialization([&] {
    ++lateStartups;
    loopWasRunning = fw::EventLoopRunning();
  });
  testsupport::ProcessEvents();  // events alone do not run it
  EXPECT_EQ(lateStartups, 0);

  // The Quit is what lets _RuntimeRun return here; the 20 ms leave the late start-up its turn
  // first.
  QTimer::singleShot(20, [] { Quit(3); });
  _RuntimeRun();
  EXPECT_EQ(lateStartups, 1);
  EXPECT_TRUE(loopWasRunning);
  EXPECT_EQ(RuntimeExit(), 3);
}

TEST(Runtime, ALateStartupThatRaisesAndLeavesNoWindowEndsTheLoop) {
  // Nothing calls Quit in this test. With no window open after the failure, the loop has to end by
  // itself, and with status 1.
  _RunFrameworkInitialization([] { throw IOException("No window today."); });
  QString told = MessageShownBy([] { _RuntimeRun(); });
  EXPECT_EQ(told, "An unexpected problem occurred: No window today.");
  EXPECT_EQ(RuntimeExit(), 1);
}

TEST(Runtime, TheRegisteredReleaseIsTheQtTheFrameworkWasBuiltWith) {
  // The two adjacent literals join at compile time, so the expected text holds the version of the
  // Qt headers this test was built with.
  EXPECT_EQ(_FrameworkReleaseBuiltWith(), "Qt " QT_VERSION_STR);
  _RuntimeRegisterFrameworkRelease(_FrameworkReleaseBuiltWith());
  EXPECT_EQ(_RuntimeFrameworkRelease(), "Qt " QT_VERSION_STR);
}

// The application object after start-up: its version data, the build moment in every time
// zone, and the one menu bar it shares with the main window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "framework/Framework.h"
#include "shell/App.h"
#include "shell/MainMenuBar.h"
#include "tests/support/TestApp.h"
#include "workspace/winMain.h"

namespace {
class AppAfterStartup : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::StartApplicationOnce(); }
};

// Sets TZ for the life of the object and restores what was there.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};
}  // namespace

TEST_F(AppAfterStartup, CarriesItsVersionDataAndIsTheSameObjectAtEveryCall) {
  class App* app = App();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(App(), app);
  EXPECT_EQ(app->MajorVersion(), 1);
  EXPECT_EQ(app->MinorVersion(), 0);
  EXPECT_EQ(app->BugVersion(), 0);
  EXPECT_EQ(app->NonReleaseVersion(), 5);
  EXPECT_EQ(app->StageCode(), 3);
  EXPECT_EQ(app->Version(), "Orvanel - v1.0.0");
  EXPECT_EQ(app->Copyright(), " \u00A9 Kelvadi");
  EXPECT_EQ(app->Description(),
            "A simple and efficient tool designed to help protect your identity documents and prevent misuse.");
  EXPECT_EQ(app->ProcessID(), Integer(QCoreApplication::applicationPid()));
}

TEST_F(AppAfterStartup, SharesOneMenuBarWithTheMainWindowBuiltOnce) {
  Ref<class MainMenuBar> bar = MainMenuBar();
  EXPECT_EQ(MainMenuBar(), bar);
  EXPECT_EQ(App()->MenuBar(), bar);
  EXPECT_EQ(winMain()->MenuBar(), bar);
  EXPECT_EQ(bar->Count(), 4);  // the four builders ran once

  Ref<DesktopMenuItem> help = HelpMenu();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->Name(), "HelpMenu");
  EXPECT_EQ(help->Text(), "Help");
  EXPECT_EQ(HelpMenu(), help);
  EXPECT_EQ(winMain()->MenuBar()->_Lookup("HelpMenu"), help);
}

TEST_F(AppAfterStartup, BuildDateTimeIsANewObjectOfTheSameMomentAtEveryCall) {
  Ref<DateTime> first = BuildDateTime(*App());
  Ref<DateTime> second = BuildDateTime(*App());
  EXPECT_NE(first, second);
  EXPECT_EQ(first->SecondsFrom1970(), 1767569815);
  EXPECT_EQ(second->SecondsFrom1970(), 1767569815);
}

// 2026-01-04 23:36:55 UTC: the 4th in UTC and west of it, the 5th from UTC+1 eastward.
TEST_F(AppAfterStartup, BuildDateTimeIsIn2026InEveryZoneWithTheLocalDate) {
  struct Case {
    const char* zone;
    Integer day, hour;
  };
  const Case cases[] = {
      {"Pacific/Pago_Pago", 4, 12},  {"America/Los_Angeles", 4, 15}, {"UTC", 4, 23},
      {"Europe/Paris", 5, 0},        {"Asia/Tokyo", 5, 8},           {"Pacific/Kiritimati", 5, 13},
      {"<MINUS8>+8", 4, 15},         {"<PLUS1>-1", 5, 0},
  };
  for (const Case& c : cases) {
    ScopedTimeZone zone(c.zone);
    Ref<DateTime> moment = BuildDateTime(*App());
    EXPECT_EQ(moment->Year(), 2026) << c.zone;
    EXPECT_EQ(moment->Month(), 1) << c.zone;
    EXPECT_EQ(moment->Day(), c.day) << c.zone;
    EXPECT_EQ(moment->Hour(), c.hour) << c.zone;
  }
}

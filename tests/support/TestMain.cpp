// The shared main of every test suite: one QApplication on the offscreen platform (unless
// the suite's environment names another), and a temporary HOME so that the Desktop folder
// and everything else a test writes stays inside a folder of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir home;
  setenv("HOME", home.path().toUtf8().constData(), 1);
  setenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8().constData(), 1);
  unsetenv("XDG_DESKTOP_DIR");
  QDir(home.path()).mkpath("Desktop");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

#include "shell/App.h"

#include "shell/BuildSettings.h"

App::App() {}

void App::Event_Opening() {}

class App* App() { return dynamic_cast<class App*>(DesktopApplication::_Current()); }

Ref<DateTime> BuildDateTime(DesktopApplication& /*app*/) {
  return std::make_shared<DateTime>(BuildSettings::kBuildMoment);
}

Ref<Picture> AppIconBase_128() {
  static bool cacheSetUp = false;
  static Ref<Picture> icon;
  if (!cacheSetUp) {
    cacheSetUp = true;
    icon = nullptr;
  }
  // A failure is not remembered: the next call tries again.
  if (!icon) icon = Picture::_OpenFromApp("AppIconBase_128");
  return icon;
}

#pragma once
#include "framework/core/Types.h"

class DesktopMenuBar;

// The application object: exactly one is running; it carries the version data and the
// application's menu bar.
class DesktopApplication {
 public:
  DesktopApplication();  // becomes the running application object
  virtual ~DesktopApplication();

  // The running application object, or nullptr before one exists.
  static DesktopApplication* _Current();

  void _x_SetVersionData(Integer major, Integer minor, Integer bug, Integer nonRelease,
                         Integer stage, const String& copyright, const String& version,
                         const String& description);
  Integer MajorVersion() const { return major_; }
  Integer MinorVersion() const { return minor_; }
  Integer BugVersion() const { return bug_; }
  Integer NonReleaseVersion() const { return nonRelease_; }
  Integer StageCode() const { return stage_; }
  const String& Copyright() const { return copyright_; }
  const String& Version() const { return version_; }
  const String& Description() const { return description_; }

  Ref<DesktopMenuBar> MenuBar() const { return menuBar_; }
  void MenuBar(Ref<DesktopMenuBar> bar) { menuBar_ = std::move(bar); }

  Integer ProcessID() const;

  static void _SetSupportsHiDPI(bool supports);
  static void _EnableDarkModeSupport();

  // Application events; the defaults do nothing.
  virtual void Event_Opening() {}

 private:
  Integer major_ = 0, minor_ = 0, bug_ = 0, nonRelease_ = 0, stage_ = 0;
  String copyright_, version_, description_;
  Ref<DesktopMenuBar> menuBar_;
};

// Closes the framework's colour chooser if one is open.
struct DesktopColorPicker {
  static void Close();
};

#include "framework/ui/DesktopApplication.h"

#include <QApplication>
#include <QColorDialog>

#include "framework/ui/Menu.h"

namespace {
DesktopApplication* gCurrent = nullptr;
}  // namespace

DesktopApplication::DesktopApplication() { gCurrent = this; }

DesktopApplication::~DesktopApplication() {
  if (gCurrent == this) gCurrent = nullptr;
}

DesktopApplication* DesktopApplication::_Current() { return gCurrent; }

void DesktopApplication::_x_SetVersionData(Integer major, Integer minor, Integer bug, Integer nonRelease,
                                           Integer stage, const String& copyright, const String& version,
                                           const String& description) {
  major_ = major;
  minor_ = minor;
  bug_ = bug;
  nonRelease_ = nonRelease;
  stage_ = stage;
  copyright_ = copyright;
  version_ = version;
  description_ = description;
}

Integer DesktopApplication::ProcessID() const { return Integer(QCoreApplication::applicationPid()); }

// Qt 6 is aware of high-resolution displays on its own: pictures and text follow the
// screen's device pixel ratio without any switch.
void DesktopApplication::_SetSupportsHiDPI(bool /*supports*/) {}

// Qt follows the system's appearance through the platform palette; controls with fixed
// colours keep them (they set their palette roles explicitly).
void DesktopApplication::_EnableDarkModeSupport() {}

void DesktopColorPicker::Close() {
  if (!QCoreApplication::instance()) return;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QColorDialog*>(widget)) dialog->close();
}

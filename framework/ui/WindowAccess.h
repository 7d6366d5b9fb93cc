#pragma once
// Framework-internal: windows on Qt, for framework code and tests.
#include "framework/ui/DesktopWindow.h"

class QMainWindow;
class QWidget;

namespace fw {
// The window's content area: the parent of its controls, whose top left is (0, 0) of the
// layout coordinates.
QWidget* ContentOf(const DesktopWindow& window);
// The DesktopWindow whose Qt window holds `widget`, or nullptr.
DesktopWindow* WindowOfWidget(const QWidget* widget);
// Closes and releases every open window (the run time's shutdown).
void ReleaseAllWindows();
}  // namespace fw

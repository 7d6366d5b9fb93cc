#pragma once
// Framework-internal: the link from a control's own Qt widget back to the control. The
// control cuts it when it goes, so a late Qt event never reaches a destroyed control.
#include "framework/ui/DesktopUIControl.h"

namespace fw {
struct ControlLink {
  virtual ~ControlLink() = default;
  DesktopUIControl* owner = nullptr;
};
}  // namespace fw

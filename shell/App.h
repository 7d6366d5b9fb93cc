#pragma once
// The application object and the application-wide accessors.
#include "framework/Framework.h"

class App : public DesktopApplication {
 public:
  App();  // does nothing
  void Event_Opening() override;  // does nothing
};

// The running application object.
class App* App();
// A new DateTime of the moment the application was built, in the local time zone.
Ref<DateTime> BuildDateTime(DesktopApplication& app);
// The application icon picture (cached once opened), or Nil while it cannot be opened.
Ref<Picture> AppIconBase_128();

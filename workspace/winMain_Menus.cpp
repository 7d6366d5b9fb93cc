// The menu commands of the main window and their enabling.
#include "workspace/winMain.h"

void winMain::AddMenuHandlers() {}
void winMain::Event_MenuBarSelected() {}
bool winMain::_EditCopy_Action() { return true; }
bool winMain::_HelpAbout_Action() { return true; }

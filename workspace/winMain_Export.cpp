// The export command: proposed name, export settings dialog, replace confirmation, save.
#include "workspace/winMain.h"

String winMain::ProposedExportName(const Ref<FolderItem>&) { return {}; }
void winMain::ExportStampedPicture() {}
bool winMain::_FileExportPicture_Action() { return true; }

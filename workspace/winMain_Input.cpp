// Picture input: open, drop and paste.
#include "workspace/winMain.h"

void winMain::canvDisplay_Opening(DesktopCanvas&) {}
bool winMain::canvDisplay_DragEnter(DesktopCanvas&, DragItem&, Integer) { return false; }
void winMain::canvDisplay_DragExit(DesktopCanvas&, DragItem&, Integer) {}
void winMain::canvDisplay_DropObject(DesktopCanvas&, DragItem&, Integer) {}
void winMain::OpenPicture(const Ref<FolderItem>&) {}
Ref<FolderItem> winMain::SelectAFile() { return nullptr; }
bool winMain::_FileOpenAPicture_Action() { return true; }
bool winMain::_EditPaste_Action() { return true; }

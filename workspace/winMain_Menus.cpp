// The menu commands of the main window and their enabling.
#include "shell/winAbout.h"
#include "workspace/winMain.h"

namespace {

// The item of that name anywhere on the bar, as the kind the caller expects (Nil when the
// bar has no such item, or none of that kind).
template <class Item>
Ref<Item> LookupItem(const Ref<DesktopMenuBar>& bar, const String& name) {
  if (!bar) throw NilObjectException("The window has no menu bar.");
  return std::dynamic_pointer_cast<Item>(bar->_Lookup(name));
}

// An item that is missing is a framework failure, not a crash.
void SetEnabled(const Ref<DesktopMenuItem>& item, bool enabled) {
  if (!item) throw NilObjectException("A menu item of the main window is missing.");
  item->Enabled(enabled);
}

}  // namespace

// ---- Registration and enabling --------------------------------------------------------

// The five items this window serves, in the order of registration.
void winMain::AddMenuHandlers() {
  _AddMenuHandler("EditCopy", [this] { return _EditCopy_Action(); });
  _AddMenuHandler("EditPaste", [this] { return _EditPaste_Action(); });
  _AddMenuHandler("FileOpenAPicture", [this] { return _FileOpenAPicture_Action(); });
  _AddMenuHandler("FileExportPicture", [this] { return _FileExportPicture_Action(); });
  _AddMenuHandler("HelpAbout", [this] { return _HelpAbout_Action(); });
}

// Sets the enabled state of the five served items and of nothing else. The clipboard is
// asked afresh each time, so a picture another program put there shows at once.
void winMain::Event_MenuBarSelected() {
  const bool stamped = pPictStamped != nullptr;
  SetEnabled(FileOpenAPicture(), true);
  SetEnabled(FileExportPicture(), stamped);
  SetEnabled(EditCopy(), stamped);
  const bool clipboardHasPicture = Clipboard().PictureAvailable();
  SetEnabled(EditPaste(), clipboardHasPicture);
  SetEnabled(HelpAbout(), true);
}

// ---- Commands -------------------------------------------------------------------------

// The whole stamped picture at the source's pixel size, not the preview; nothing else goes
// on the clipboard. Without a stamped picture the clipboard stays as it was.
bool winMain::_EditCopy_Action() {
  if (!pPictStamped) return true;
  Clipboard().Picture(pPictStamped);
  return true;
}

// A new About window for every choice, shown modally over the main window.
bool winMain::_HelpAbout_Action() {
  Ref<winAbout> about = DesktopWindow::Make<winAbout>();
  about->ShowModal(::winMain().get());
  return true;
}

// ---- Menu-item accessors: looked up on the window's bar at every call -----------------

Ref<DesktopMenuItem> winMain::HelpMenu() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "HelpMenu");
}
Ref<DesktopApplicationMenuItem> winMain::HelpAbout() const {
  return LookupItem<DesktopApplicationMenuItem>(MenuBar(), "HelpAbout");
}
Ref<DesktopMenuItem> winMain::WindowMenu() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "WindowMenu");
}
Ref<DesktopMenuItem> winMain::EditMenu() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "EditMenu");
}
Ref<DesktopMenuItem> winMain::EditSelectAll() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "EditSelectAll");
}
Ref<DesktopMenuItem> winMain::EditSeparator2() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "EditSeparator2");
}
Ref<DesktopMenuItem> winMain::EditClear() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "EditClear");
}
Ref<DesktopMenuItem> winMain::EditPaste() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "EditPaste");
}
Ref<DesktopMenuItem> winMain::EditCopy() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "EditCopy");
}
Ref<DesktopMenuItem> winMain::EditCut() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "EditCut");
}
Ref<DesktopMenuItem> winMain::EditSeparator1() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "EditSeparator1");
}
Ref<DesktopMenuItem> winMain::EditUndo() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "EditUndo");
}
Ref<DesktopMenuItem> winMain::FileMenu() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "FileMenu");
}
Ref<DesktopQuitMenuItem> winMain::FileQuit() const {
  return LookupItem<DesktopQuitMenuItem>(MenuBar(), "FileQuit");
}
Ref<DesktopMenuItem> winMain::FileSeparator2() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "FileSeparator2");
}
Ref<DesktopMenuItem> winMain::FileExportPicture() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "FileExportPicture");
}
Ref<DesktopMenuItem> winMain::FileSeparator1() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "FileSeparator1");
}
Ref<DesktopMenuItem> winMain::FileOpenAPicture() const {
  return LookupItem<DesktopMenuItem>(MenuBar(), "FileOpenAPicture");
}

// Picture input: open a file, drop a picture or a picture file on the preview, paste.
// Every input that succeeds replaces the source picture, its file and the stamped buffer
// together, then renders once; an input that fails changes none of them.
#include "shell/fgrpPictures.h"
#include "workspace/winMain.h"

namespace {
// The render buffer for `source`: its pixel size, 32 bits. It is made before any property
// is assigned, so that a buffer that cannot be had leaves the window as it was.
Ref<Picture> NewStampedBuffer(const Picture& source) {
  return std::make_shared<Picture>(source.Width(), source.Height(), 32);
}

// Takes a picture that came without a file (dropped or pasted); the buffer keeps a new
// picture's default resolution.
void TakePictureWithoutFile(class winMain& window, const Ref<Picture>& picture) {
  if (!picture) return;
  Ref<Picture> stamped = NewStampedBuffer(*picture);
  window.pOriginalFile = nullptr;
  window.pPictOriginal = picture;
  window.pPictStamped = stamped;
  window.RedrawFinalPict();
}
}  // namespace

bool winMain::_FileOpenAPicture_Action() {
  Ref<FolderItem> file = SelectAFile();
  if (file) OpenPicture(file);
  return true;
}

Ref<FolderItem> winMain::SelectAFile() {
  auto dialog = std::make_shared<OpenFileDialog>();
  dialog->PromptText = "Choose A Picture File";
  dialog->Title = "Orvanel";
  dialog->Filter = fgrpPictures::All();
  dialog->InitialFolder = SpecialFolder::Desktop();
  dialog->AllowMultipleSelections = false;
  return dialog->ShowModal(this);
}

void winMain::OpenPicture(const Ref<FolderItem>& file) {
  Ref<Picture> picture = Picture::Open(file);
  if (!picture) {
    MsgBox(kLocz_MsgBox_UnsupportedFile());
    return;
  }
  Ref<Picture> stamped = NewStampedBuffer(*picture);
  stamped->HorizontalResolution(picture->HorizontalResolution());
  stamped->VerticalResolution(picture->VerticalResolution());
  pPictOriginal = picture;
  pOriginalFile = file;
  pPictStamped = stamped;
  RedrawFinalPict();
}

void winMain::canvDisplay_Opening(DesktopCanvas& obj) {
  obj.AcceptPictureDrop();
  obj.AcceptFileDrop(fgrpPictures::All());
}

bool winMain::canvDisplay_DragEnter(DesktopCanvas& obj, DragItem&, Integer) {
  obj.AllowFocus(true);
  obj.AllowFocusRing(true);
  obj.SetFocus();
  obj.Refresh(false);
  return false;
}

void winMain::canvDisplay_DragExit(DesktopCanvas& obj, DragItem&, Integer) {
  obj.AllowFocus(false);
  obj.AllowFocusRing(false);
  obj.Refresh(false);
}

void winMain::canvDisplay_DropObject(DesktopCanvas& obj, DragItem& item, Integer) {
  obj.AllowFocus(false);
  obj.AllowFocusRing(false);
  obj.Refresh(false);
  // Only the first item counts; a picture wins over a file that the same item offers.
  if (item.PictureAvailable()) {
    TakePictureWithoutFile(*this, item.Picture());
  } else if (item.FolderItemAvailable()) {
    OpenPicture(item.FolderItem());
  } else {
    MsgBox("Unrecogniqed object.");
  }
}

bool winMain::_EditPaste_Action() {
  auto clipboard = std::make_shared<Clipboard>();
  TakePictureWithoutFile(*this, clipboard->Picture());
  return true;
}

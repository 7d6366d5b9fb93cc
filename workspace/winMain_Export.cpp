// The export command: proposed name, export settings dialog, replace confirmation, save.
#include "export/winPictureExportSettings.h"
#include "workspace/winMain.h"

namespace {
const String kPlaceholder = "^1";

// `text` with the first "^1" replaced by `value`; a text without one is left as it is.
String ReplaceFirstPlaceholder(String text, const String& value) {
  const auto at = text.find(kPlaceholder);
  if (at != String::npos) text.replace(at, kPlaceholder.size(), value);
  return text;
}

// Messages for a typed name that cannot name a file of the chosen folder.
String kLocz_MsgBox_EmptyFileName() {
  return System::_GetLocalizedString(
      "winMain.kLocz_MsgBox_EmptyFileName",
      "The picture was not exported because the file name is empty.");
}

String kLocz_MsgBox_InvalidFileName() {
  return System::_GetLocalizedString(
      "winMain.kLocz_MsgBox_InvalidFileName",
      "The name \u201C^1\u201D cannot be used for a file in this folder.");
}

void TellNameIsUnusable(const String& typedName) {
  MsgBox(typedName.empty() ? kLocz_MsgBox_EmptyFileName()
                           : ReplaceFirstPlaceholder(kLocz_MsgBox_InvalidFileName(), typedName));
}

// Asks whether `file` may be replaced; false when the user answers with Cancel.
bool ConfirmReplace(DesktopWindow& parent, const FolderItem& file) {
  MessageDialog confirmation;
  confirmation.Message =
      ReplaceFirstPlaceholder(winMain::kLocz_MessageDialogFilealreadyExists(), file.Name());
  confirmation.Explanation = winMain::kLocz_MessageDialogOperationUndoable();
  confirmation.IconType = MessageDialog::Caution;
  confirmation.ActionButton->Caption = winMain::kLocz_MessageDialogButtonCaptionReplace();
  confirmation.CancelButton->Caption = winMain::kLocz_MessageDialogButtonCaptionCancel();
  confirmation.CancelButton->Default = true;
  confirmation.CancelButton->Cancel = true;
  confirmation.CancelButton->Visible = true;
  confirmation.AlternateActionButton->Visible = false;
  const Ref<MessageDialogButton> pressed = confirmation.ShowModal(&parent);
  // No button at all (the application quit under the dialog) is no consent either.
  return pressed && pressed != confirmation.CancelButton;
}
}  // namespace

String winMain::ProposedExportName(const Ref<FolderItem>& originalFile) {
  if (!originalFile) return kLocz_FileNamUntitled();
  const String name = originalFile->Name();
  // "-Stamped" goes just before the last point, so every point and the extension stay.
  const auto lastPoint = name.rfind('.');
  if (lastPoint == String::npos) return name + "-Stamped";
  return name.substr(0, lastPoint) + "-Stamped" + name.substr(lastPoint);
}

void winMain::ExportStampedPicture() {
  if (!pPictStamped) return;
  const String proposedName = ProposedExportName(pOriginalFile);
  const Ref<FolderItem> proposedFolder = SpecialFolder::Desktop();

  auto settings = DesktopWindow::Make<winPictureExportSettings>(proposedFolder, proposedName);
  settings->ShowModal(this);
  if (settings->UserCancelled()) return;

  const Ref<FolderItem> file = settings->SelectedFile();
  if (!file) {
    TellNameIsUnusable(settings->txtfFilename()->Text());
    return;
  }
  if (file->Exists() && !ConfirmReplace(*this, *file)) return;

  const Picture::Formats format = settings->SelectedFormat();
  const Integer quality = format == Picture::JPEG ? settings->SelectedQuality() : -1;
  fw::BusyCursor busy;
  pPictStamped->Save(file, format, quality);
}

bool winMain::_FileExportPicture_Action() {
  ExportStampedPicture();
  return true;
}

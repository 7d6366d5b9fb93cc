// The export settings dialog: its events, the folder chooser and the answers it gives.
#include "export/winPictureExportSettings.h"

void winPictureExportSettings::Event_Opening() {}

// Closed by anything but OK (its close box presses Cancel; a quit closes it): nothing is
// to be written.
void winPictureExportSettings::Event_Closing() { pUserCancelled = true; }

void winPictureExportSettings::txtfFilename_Opening(DesktopTextField& obj) {
  obj.Text(pSelectedFileName);
}

// Only JPEG takes a quality; the quality row stays as it was while the popup is disabled.
void winPictureExportSettings::popmFormat_SelectionChanged(DesktopPopupMenu&, DesktopMenuItem&) {
  popmQuality()->Enabled(popmFormat()->SelectedFormat() == Picture::JPEG);
}

// OK and Cancel hide the dialog rather than close it, so that its controls still answer.
void winPictureExportSettings::btnOK_Pressed(DesktopButton&) {
  pUserCancelled = false;
  Hide();
}

void winPictureExportSettings::btnCancel_Pressed(DesktopButton&) {
  pUserCancelled = true;
  Hide();
}

void winPictureExportSettings::bvbtChoosePath_Pressed(DesktopBevelButton&) { SelectExportFolder(); }

void winPictureExportSettings::SelectExportFolder() {
  auto chooser = std::make_shared<SelectFolderDialog>();
  chooser->ActionButtonCaption = "Validate";
  chooser->InitialFolder = pSelectedFolder;
  chooser->SuggestedFileName = pSelectedFileName;
  Ref<FolderItem> chosen = chooser->ShowModal(this);
  if (!chosen) return;
  pSelectedFolder = chosen;
  canvFolderPath()->Refresh(false);
}

void winPictureExportSettings::canvFolderPath_Paint(DesktopCanvas&, Graphics& g,
                                                    const std::vector<Rect>&) {
  g.FontName("System");
  g.FontSize(0);
  g.ForeColor(Color::TextColor());
  const String text = pSelectedFolder ? pSelectedFolder->ShellPath() : kLocz_ChooseAFolder();
  // One line: a path wider than the display is shortened rather than wrapped.
  g.DrawText(text, 0, g.TextAscent(), g.Width(), true);
}

Ref<FolderItem> winPictureExportSettings::SelectedFile() const {
  if (!pSelectedFolder) throw NilObjectException("The export settings have no folder.");
  return pSelectedFolder->Child(txtfFilename()->Text(), true);
}

Picture::Formats winPictureExportSettings::SelectedFormat() const {
  return popmFormat()->SelectedFormat();
}

Integer winPictureExportSettings::SelectedQuality() const {
  return popmQuality()->SelectedQuality();
}

bool winPictureExportSettings::UserCancelled() const { return pUserCancelled; }

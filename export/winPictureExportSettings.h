#pragma once
// The modal export settings dialog: file name, target folder, format and JPEG quality.
// Made afresh for each export with the proposed folder and name, run with ShowModal, then
// asked for the user's answers (UserCancelled, SelectedFile, SelectedFormat, SelectedQuality).
#include "export/PictureFormatPicker.h"
#include "export/PictureQualityPicker.h"
#include "framework/Framework.h"

class winPictureExportSettings : public DesktopWindow {
 public:
  // Stores the folder and the name; DesktopWindow::Make then builds and opens the window,
  // so both are in place when the controls open.
  winPictureExportSettings(Ref<FolderItem> folder, String fileName);
  ~winPictureExportSettings() override;

  // Stored properties.
  String pSelectedFileName;         // the name given at construction; the chooser suggests it
  Ref<FolderItem> pSelectedFolder;  // the target folder, replaced by each folder chosen

  // Construction steps.
  void _Layout() override;
  void CreateControls() override;
  void _CreateControls0();

  // Control events.
  void popmFormat_SelectionChanged(DesktopPopupMenu& obj, DesktopMenuItem& item);
  void btnOK_Pressed(DesktopButton& obj);
  void btnCancel_Pressed(DesktopButton& obj);
  void txtfFilename_Opening(DesktopTextField& obj);
  void bvbtChoosePath_Pressed(DesktopBevelButton& obj);
  void canvFolderPath_Paint(DesktopCanvas& obj, Graphics& g, const std::vector<Rect>& areas);

  // Window events.
  void Event_Opening() override;
  void Event_Closing() override;

  // The answers, read after the modal run.
  // The entry named by the field's text (as typed) inside the chosen folder; Nil when the
  // text cannot name one entry of it ("", ".", "..", a "/" or NUL in it).
  Ref<FolderItem> SelectedFile() const;
  Picture::Formats SelectedFormat() const;
  Integer SelectedQuality() const;  // -1 for the default, else 0 to 100
  bool UserCancelled() const;       // true unless the dialog was left with OK

  // Runs the folder chooser over the dialog; a chosen folder replaces pSelectedFolder.
  void SelectExportFolder();

  // Control accessors: the control of that name, looked up at each call.
  DesktopLabel* lablQuality() const;
  DesktopLabel* lablFormat() const;
  GfxLib::PictureQualityPicker* popmQuality() const;
  GfxLib::PictureFormatPicker* popmFormat() const;
  DesktopButton* btnOK() const;
  DesktopButton* btnCancel() const;
  DesktopSeparator* sptrBottom() const;
  DesktopLabel* lablFileName() const;
  DesktopTextField* txtfFilename() const;
  DesktopBevelButton* bvbtChoosePath() const;
  DesktopSeparator* sptrSuperior() const;
  DesktopCanvas* canvFolderPath() const;

  // Localizable texts of the dialog.
  static String kLocz_lablFileName(const String& language = "");
  static String kLocz_lablFormat(const String& language = "");
  static String kLocz_lablQuality(const String& language = "");
  static String kLocz_btnCancel(const String& language = "");
  static String kLocz_ChooseAFolder(const String& language = "");

 private:
  void AddLabel(const String& name, const String& text, double left, double top, double width,
                Integer tab);
  void AddQualityPicker();
  void AddFormatPicker();
  void AddOKButton();
  void AddCancelButton();
  void AddSeparator(const String& name, double top, Integer tab);
  void AddFileNameField();
  void AddChoosePathButton();
  void AddFolderDisplay();

  bool pUserCancelled = false;
};

#pragma once
// The main window: the preview on the left, the mark controls on the right, the copyright
// line along the bottom. It owns the source picture, the file it came from and the stamped
// picture.
#include "framework/Framework.h"

class winMain : public DesktopWindow {
 public:
  winMain();
  ~winMain() override;

  // Stored properties, all Nil until the first picture comes in.
  Ref<FolderItem> pOriginalFile;
  Ref<Picture> pPictOriginal;
  Ref<Picture> pPictStamped;

  // Construction steps.
  void _Layout() override;
  void CreateControls() override;
  void _CreateControls0();

  // Control events.
  void canvDisplay_Paint(DesktopCanvas& obj, Graphics& g, const std::vector<Rect>& areas);
  void canvDisplay_ScaleFactorChanged(DesktopCanvas& obj);
  void canvDisplay_Opening(DesktopCanvas& obj);
  void canvDisplay_DropObject(DesktopCanvas& obj, DragItem& item, Integer action);
  bool canvDisplay_DragEnter(DesktopCanvas& obj, DragItem& item, Integer action);
  void canvDisplay_DragExit(DesktopCanvas& obj, DragItem& item, Integer action);
  void slidSize_ValueChanged(DesktopSlider& obj);
  void slidTransparency_ValueChanged(DesktopSlider& obj);
  void popmFontSelector_SelectionChanged(DesktopPopupMenu& obj, DesktopMenuItem& item);
  void popmColorSelector_SelectionChanged(DesktopPopupMenu& obj, DesktopMenuItem& item);
  void slidRotation_ValueChanged(DesktopSlider& obj);
  void textMarkText_TextChanged(DesktopTextArea& obj);
  void chbxDoubleSize_ValueChanged(DesktopCheckBox& obj);

  // Menu-item accessors: the item of that name on the window's menu bar, looked up each call.
  Ref<DesktopMenuItem> HelpMenu() const;
  Ref<DesktopApplicationMenuItem> HelpAbout() const;
  Ref<DesktopMenuItem> WindowMenu() const;
  Ref<DesktopMenuItem> EditMenu() const;
  Ref<DesktopMenuItem> EditSelectAll() const;
  Ref<DesktopMenuItem> EditSeparator2() const;
  Ref<DesktopMenuItem> EditClear() const;
  Ref<DesktopMenuItem> EditPaste() const;
  Ref<DesktopMenuItem> EditCopy() const;
  Ref<DesktopMenuItem> EditCut() const;
  Ref<DesktopMenuItem> EditSeparator1() const;
  Ref<DesktopMenuItem> EditUndo() const;
  Ref<DesktopMenuItem> FileMenu() const;
  Ref<DesktopQuitMenuItem> FileQuit() const;
  Ref<DesktopMenuItem> FileSeparator2() const;
  Ref<DesktopMenuItem> FileExportPicture() const;
  Ref<DesktopMenuItem> FileSeparator1() const;
  Ref<DesktopMenuItem> FileOpenAPicture() const;

  // Window events.
  void AddMenuHandlers() override;
  void Event_Closing() override;
  void Event_MenuBarSelected() override;
  void Event_Opening() override;

  // Menu actions; each returns true (handled).
  bool _EditCopy_Action();
  bool _EditPaste_Action();
  bool _FileOpenAPicture_Action();
  bool _FileExportPicture_Action();
  bool _HelpAbout_Action();

  // Control accessors: the control of that name, looked up each call.
  DesktopCanvas* canvDisplay() const;
  DesktopLabel* lablCopyright() const;
  DesktopLabel* lablText() const;
  DesktopLabel* lablSize() const;
  DesktopLabel* lablTransparency() const;
  DesktopSlider* slidSize() const;
  DesktopSlider* slidTransparency() const;
  DesktopLabel* lablFont() const;
  DesktopPopupMenu* popmFontSelector() const;
  DesktopLabel* lablColor() const;
  DesktopPopupMenu* popmColorSelector() const;
  DesktopLabel* lablRotation() const;
  DesktopSlider* slidRotation() const;
  DesktopTextArea* textMarkText() const;
  DesktopCheckBox* chbxDoubleSize() const;

  void ExportStampedPicture();
  void OpenPicture(const Ref<FolderItem>& file);
  Ref<FolderItem> SelectAFile();
  void PopulateColorMenu();
  void PopulateFontMenu();
  void RedrawFinalPict();

  // Construction steps of single controls (see _CreateControls0).
  void AddPreviewCanvas();
  void AddCopyrightLabel();
  void AddRightColumnLabel(const String& name, const String& text, double top, double height, Integer tabIndex);
  void AddSlider(const String& name, double top, Integer tabIndex, Integer minimum, Integer maximum, Integer value,
                 void (winMain::*changed)(DesktopSlider&));
  void AddPopup(const String& name, double top, Integer tabIndex,
                void (winMain::*changed)(DesktopPopupMenu&, DesktopMenuItem&));
  void AddMarkTextArea();
  void AddDoublerCheckBox();

  // The proposed export name for a source file name (the rule of the export command).
  static String ProposedExportName(const Ref<FolderItem>& originalFile);

  // Localizable texts of the window.
  static String kLocz_LabelMarkText(const String& language = "");
  static String kLocz_LabelFont(const String& language = "");
  static String kLocz_LabelSize(const String& language = "");
  static String kLocz_CheckBoxSizeDoubler(const String& language = "");
  static String kLocz_LabelTransparency(const String& language = "");
  static String kLocz_LabelColor(const String& language = "");
  static String kLocz_LabelRotation(const String& language = "");
  static String kLocz_ColorBlack(const String& language = "");
  static String kLocz_ColorWhite(const String& language = "");
  static String kLocz_ColorGray(const String& language = "");
  static String kLocz_ColorLightGray(const String& language = "");
  static String kLocz_ColorDarkGray(const String& language = "");
  static String kLocz_ColorRed(const String& language = "");
  static String kLocz_ColorGreen(const String& language = "");
  static String kLocz_ColorBlue(const String& language = "");
  static String kLocz_ColorCyan(const String& language = "");
  static String kLocz_ColorMagenta(const String& language = "");
  static String kLocz_ColorYellow(const String& language = "");
  static String kLocz_ColorBrown(const String& language = "");
  static String kLocz_ColorOrange(const String& language = "");
  static String kLocz_ColorPurple(const String& language = "");
  static String kLocz_ColorTeal(const String& language = "");
  static String kLocz_MsgBox_UnsupportedFile(const String& language = "");
  static String kLocz_FileNamUntitled(const String& language = "");
  static String kLocz_MessageDialogFilealreadyExists(const String& language = "");
  static String kLocz_MessageDialogOperationUndoable(const String& language = "");
  static String kLocz_MessageDialogButtonCaptionReplace(const String& language = "");
  static String kLocz_MessageDialogButtonCaptionCancel(const String& language = "");
};

// The one main window, made (and shown) on the first call.
Ref<winMain> winMain();

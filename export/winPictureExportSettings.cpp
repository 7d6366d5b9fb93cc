// The export settings dialog: its window settings and its twelve controls.
#include "export/winPictureExportSettings.h"

namespace {
constexpr Color kBlack = Color::RGB(0, 0, 0);
constexpr Color kWhite = Color::RGB(255, 255, 255);

// Position, size and tab index; every control keeps its place when the window is resized.
void Place(DesktopUIControl& control, double left, double top, double width, double height,
           Integer tabIndex) {
  control.Left(left);
  control.Top(top);
  control.Width(width);
  control.Height(height);
  // Left and top locks alone pin a control to the upper-left corner; locking the opposite edge as
  // well would stretch it as the window grows.
  control.LockLeft(true);
  control.LockTop(true);
  control.LockRight(false);
  control.LockBottom(false);
  control.TabIndex(tabIndex);
  control.Enabled(true);
  control.Visible(true);
  control.Tooltip("");
}

// The interface font at its default size, plain.
void UseFont(DesktopTextControl& control, const String& fontName) {
  control.FontName(fontName);
  control.FontSize(0);
  control.Bold(false);
  control.Italic(false);
  control.Underline(false);
}
}  // namespace

// Only stores the two values. No control exists until CreateControls has run, so the accessors
// further down must not be used from here.
winPictureExportSettings::winPictureExportSettings(Ref<FolderItem> folder, String fileName)
    : pSelectedFileName(std::move(fileName)), pSelectedFolder(std::move(folder)) {}

winPictureExportSettings::~winPictureExportSettings() = default;

void winPictureExportSettings::_Layout() {
  Title("Export Picture Settings");
  // The size leaves a margin of 20 around the controls: the widest ones end at 20 + 420 = 440 of
  // 460, and the buttons end at 246 + 20 = 266 of 286. Moving or adding a row means changing the
  // height as well.
  Width(460);
  Height(286);
  MinimumWidth(64);
  MinimumHeight(64);
  MaximumWidth(32000);
  MaximumHeight(32000);
  Resizeable(true);
  Type(DesktopWindow::ModalDialog);
  DefaultLocation(DesktopWindow::ParentWindow);
  HasTitleBar(true);
  HasCloseButton(true);
  HasMinimizeButton(true);
  HasMaximizeButton(true);
  HasFullScreenButton(false);
  FullScreen(false);
  Visible(true);
  BackgroundColor(ColorGroup(kWhite));
  HasBackgroundColor(false);
}

void winPictureExportSettings::CreateControls() { _CreateControls0(); }

// The order of creation is neither the visual nor the tab order; both come from the numbers passed
// along. Rows start 32 apart (20, 52, 118, 150, 182, 214, 246), with the folder row at 86 instead
// of 84. Tab indices run from 0 to 12 with 2 unused, and put the file name first and OK after
// Cancel. A new control needs an index of its own.
void winPictureExportSettings::_CreateControls0() {
  AddLabel("lablQuality", kLocz_lablQuality(), 232, 150, 200, 5);
  AddLabel("lablFormat", kLocz_lablFormat(), 20, 150, 200, 7);
  AddQualityPicker();
  AddFormatPicker();
  AddOKButton();
  AddCancelButton();
  AddSeparator("sptrBottom", 214, 9);
  AddLabel("lablFileName", kLocz_lablFileName(), 20, 20, 420, 0);
  AddFileNameField();
  AddChoosePathButton();
  AddSeparator("sptrSuperior", 118, 4);
  AddFolderDisplay();
}

// The name is the key under which the accessor finds the label later, so it must be the same
// string in both places. The text arrives already localized and is set once, at creation.
void winPictureExportSettings::AddLabel(const String& name, const String& text, double left,
                                        double top, double width, Integer tab) {
  auto* label = AddControl<DesktopLabel>(name);
  label->TextColor(ColorGroup(kBlack));
  label->Text(text);
  UseFont(*label, "System");
  label->Multiline(false);
  label->Selectable(false);
  label->TextAlignment(0);
  Place(*label, left, top, width, 20, tab);
}

// Adds no rows, because the picker fills itself in Event_Opening. The column starts at 20 + 200 +
// 12 = 232, which leaves a gap of 12 beside the format popup.
void winPictureExportSettings::AddQualityPicker() {
  auto* popup = AddControl<GfxLib::PictureQualityPicker>("popmQuality");
  UseFont(*popup, "System");
  Place(*popup, 232, 182, 200, 20, 6);
}

void winPictureExportSettings::AddFormatPicker() {
  auto* popup = AddControl<GfxLib::PictureFormatPicker>("popmFormat");
  UseFont(*popup, "System");
  Place(*popup, 20, 182, 200, 20, 8);
  // The handler is stored in the popup it captures, so that pointer lasts as long as the handler
  // does. The captured window must outlive its controls; the other handlers below follow the same
  // pattern.
  popup->SelectionChanged = [this, popup](DesktopMenuItem& item) {
    popmFormat_SelectionChanged(*popup, item);
  };
}

void winPictureExportSettings::AddOKButton() {
  auto* button = AddControl<DesktopButton>("btnOK");
  button->Caption("OK");
  UseFont(*button, "System");
  // Default ties a button to the Return key and Cancel ties it to Escape. The two buttons set
  // these flags the opposite way round, so each key has exactly one button.
  button->Default(true);
  button->Cancel(false);
  Place(*button, 320, 246, 120, 20, 11);
  button->Pressed = [this, button] { btnOK_Pressed(*button); };
}

void winPictureExportSettings::AddCancelButton() {
  auto* button = AddControl<DesktopButton>("btnCancel");
  button->Caption(kLocz_btnCancel());
  UseFont(*button, "System");
  button->Default(false);
  button->Cancel(true);
  // Ends at 180 + 120 = 300, 20 short of the OK button, whose right edge at 440 lines up with the
  // separators.
  Place(*button, 180, 246, 120, 20, 10);
  button->Pressed = [this, button] { btnCancel_Pressed(*button); };
}

void winPictureExportSettings::AddSeparator(const String& name, double top, Integer tab) {
  auto* separator = AddControl<DesktopSeparator>(name);
  Place(*separator, 20, top, 420, 20, tab);
}

void winPictureExportSettings::AddFileNameField() {
  auto* field = AddControl<DesktopTextField>("txtfFilename");
  field->BackgroundColor(ColorGroup(kWhite));
  field->TextColor(ColorGroup(kBlack));
  UseFont(*field, "System");
  field->Text("");
  field->HasBorder(true);
  field->AllowFocusRing(true);
  field->ReadOnly(false);
  field->Password(false);
  // Zero means no limit on the length.
  field->MaximumCharactersAllowed(0);
  field->AllowSpellChecking(false);
  field->Hint("");
  // With tabs disallowed, the Tab key moves the focus on instead of entering a character into the
  // file name.
  field->AllowTabs(false);
  Place(*field, 20, 52, 420, 22, 1);
  // The field is created empty even though the window already holds pSelectedFileName; this hook
  // gives the window its turn when the field opens.
  field->Opening = [this, field] { txtfFilename_Opening(*field); };
}

void winPictureExportSettings::AddChoosePathButton() {
  auto* button = AddControl<DesktopBevelButton>("bvbtChoosePath");
  button->TextColor(ColorGroup(kBlack));
  button->BackgroundColor(ColorGroup(kBlack));
  button->HasBackgroundColor(false);
  button->Caption("\u2026");
  UseFont(*button, "SmallSystem");
  button->CaptionAlignment(3);
  button->CaptionPosition(1);
  button->BevelStyle(0);
  button->ButtonStyle(0);
  button->MenuStyle(0);
  button->Value(false);
  button->TabStop(true);
  // Shares its row with the folder display: the canvas ends at 20 + 386 = 406, and after a gap of
  // 12 the button runs from 418 to 440. Changing one width means adjusting the other.
  Place(*button, 418, 86, 22, 22, 3);
  button->Pressed = [this, button] { bvbtChoosePath_Pressed(*button); };
}

// The canvas holds no text of its own. What it shows is drawn by canvFolderPath_Paint at each
// paint, so a change of folder becomes visible only with a repaint. It takes no focus, so its tab
// index of 12 adds no stop for the keyboard.
void winPictureExportSettings::AddFolderDisplay() {
  auto* canvas = AddControl<DesktopCanvas>("canvFolderPath");
  canvas->AllowFocus(false);
  canvas->Transparent(false);
  Place(*canvas, 20, 86, 386, 22, 12);
  canvas->Paint = [this, canvas](Graphics& g, const std::vector<Rect>& areas) {
    canvFolderPath_Paint(*canvas, g, areas);
  };
}

// Control accessors.
DesktopLabel* winPictureExportSettings::lablQuality() const {
  // Each accessor looks its control up by name, and both the string and the type must match the
  // AddControl call that made it. The compiler cannot check the string, so a renamed control has
  // to be changed in both places.
  return Control<DesktopLabel>("lablQuality");
}
DesktopLabel* winPictureExportSettings::lablFormat() const {
  return Control<DesktopLabel>("lablFormat");
}
GfxLib::PictureQualityPicker* winPictureExportSettings::popmQuality() const {
  return Control<GfxLib::PictureQualityPicker>("popmQuality");
}
GfxLib::PictureFormatPicker* winPictureExportSettings::popmFormat() const {
  return Control<GfxLib::PictureFormatPicker>("popmFormat");
}
DesktopButton* winPictureExportSettings::btnOK() const { return Control<DesktopButton>("btnOK"); }
DesktopButton* winPictureExportSettings::btnCancel() const {
  return Control<DesktopButton>("btnCancel");
}
DesktopSeparator* winPictureExportSettings::sptrBottom() const {
  return Control<DesktopSeparator>("sptrBottom");
}
DesktopLabel* winPictureExportSettings::lablFileName() const {
  return Control<DesktopLabel>("lablFileName");
}
DesktopTextField* winPictureExportSettings::txtfFilename() const {
  return Control<DesktopTextField>("txtfFilename");
}
DesktopBevelButton* winPictureExportSettings::bvbtChoosePath() const {
  return Control<DesktopBevelButton>("bvbtChoosePath");
}
DesktopSeparator* winPictureExportSettings::sptrSuperior() const {
  return Control<DesktopSeparator>("sptrSuperior");
}
DesktopCanvas* winPictureExportSettings::canvFolderPath() const {
  return Control<DesktopCanvas>("canvFolderPath");
}

// Localizable texts.
String winPictureExportSettings::kLocz_lablFileName(const String& language) {
  // The first argument is the lookup key, made of the class and constant names, and the second is
  // the English text. Renaming the key would detach it from translations stored under the old one.
  return System::_GetLocalizedString("winPictureExportSettings.kLocz_lablFileName", "File Name",
                                     language);
}
String winPictureExportSettings::kLocz_lablFormat(const String& language) {
  return System::_GetLocalizedString("winPictureExportSettings.kLocz_lablFormat", "Format",
                                     language);
}
String winPictureExportSettings::kLocz_lablQuality(const String& language) {
  return System::_GetLocalizedString("winPictureExportSettings.kLocz_lablQuality", "Quality",
                                     language);
}
String winPictureExportSettings::kLocz_btnCancel(const String& language) {
  return System::_GetLocalizedString("winPictureExportSettings.kLocz_btnCancel", "Cancel",
                                     language);
}
String winPictureExportSettings::kLocz_ChooseAFolder(const String& language) {
  return System::_GetLocalizedString("winPictureExportSettings.kLocz_ChooseAFolder",
                                     "Choose a Folder\u2026", language);
}

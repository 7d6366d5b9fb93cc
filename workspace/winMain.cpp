// The main window: its settings, its fifteen controls, its opening and closing, its
// localizable texts and the accessor of the one instance.
#include "workspace/winMain.h"

#include <typeindex>

#include "shell/App.h"
#include "shell/MainMenuBar.h"

namespace {
constexpr ColorGroup kBlack{Color::RGB(0, 0, 0)};
constexpr ColorGroup kWhite{Color::RGB(255, 255, 255)};

// Position, size, edge locks ("LTRB" letters) and place in the focus order, then the
// settings every control of the window shares.
void Place(DesktopUIControl& c, double left, double top, double width, double height, const String& locks,
           Integer tabIndex) {
  c.Left(left);
  c.Top(top);
  c.Width(width);
  c.Height(height);
  // All four locks are written each time, so a letter left out clears its lock and does not keep a
  // default.
  c.LockLeft(locks.find('L') != String::npos);
  c.LockTop(locks.find('T') != String::npos);
  c.LockRight(locks.find('R') != String::npos);
  c.LockBottom(locks.find('B') != String::npos);
  c.TabIndex(tabIndex);
  c.Enabled(true);
  c.Visible(true);
  c.Transparent(false);
  c.TabStop(true);
  c.AllowAutoDeactivate(true);
}

void SystemFont(DesktopTextControl& c, const String& fontName = "System") {
  c.FontName(fontName);
  c.FontSize(0);
  c.FontUnit(0);
  c.Bold(false);
  c.Italic(false);
  c.Underline(false);
}

void LabelSettings(DesktopLabel& label, Integer alignment, const String& fontName = "System") {
  SystemFont(label, fontName);
  label.Multiline(false);
  label.Selectable(false);
  label.TextAlignment(alignment);
}

void SliderSettings(DesktopSlider& slider, Integer minimum, Integer maximum, Integer value) {
  // The range goes in before the value, so the value is set against its own range; slidRotation,
  // for one, runs from -180 to 180 and starts at 0.
  slider.MinimumValue(minimum);
  slider.MaximumValue(maximum);
  slider.Value(value);
  slider.LineStep(1);
  slider.PageStep(20);
  slider.AllowLiveScrolling(true);
  slider.TickMarkStyle(0);
}

void PopupSettings(DesktopPopupMenu& popup) {
  SystemFont(popup);
  popup.InitialValue("");
  // No row is selected at first. The popups have no rows yet; they are filled when the window
  // opens.
  popup.SelectedRowIndex(-1);
}
}  // namespace

winMain::winMain() {}

winMain::~winMain() {
  pOriginalFile = nullptr;
  pPictOriginal = nullptr;
  pPictStamped = nullptr;
}

// Runs before CreateControls, so the controls' coordinates and edge locks are laid out against a
// content area of 800 x 600.
void winMain::_Layout() {
  BackgroundColor(kWhite);
  // The same bar object that the application carries, not one of this window's own.
  MenuBar(::MainMenuBar());
  Width(800);
  Height(600);
  // The smallest size is the starting size, so the window can grow but not shrink below the layout
  // that the fixed coordinates assume.
  MinimumWidth(800);
  MinimumHeight(600);
  MaximumWidth(32000);
  MaximumHeight(32000);
  Type(Document);
  Title("Orvanel");
  HasTitleBar(true);
  HasCloseButton(true);
  HasMinimizeButton(true);
  HasMaximizeButton(true);
  HasFullScreenButton(false);
  FullScreen(false);
  Resizeable(true);
  DefaultLocation(MainScreen);
  Visible(true);
  // With this off, the white set above is stored but not painted.
  HasBackgroundColor(false);
}

void winMain::CreateControls() { _CreateControls0(); }

void winMain::_CreateControls0() {
  AddPreviewCanvas();
  AddCopyrightLabel();
  AddRightColumnLabel("lablText", kLocz_LabelMarkText(), 20, 20, 1);
  AddRightColumnLabel("lablSize", kLocz_LabelSize(), 195, 21, 5);
  AddRightColumnLabel("lablTransparency", kLocz_LabelTransparency(), 302, 20, 8);
  AddSlider("slidSize", 228, 6, 10, 500, 40, &winMain::slidSize_ValueChanged);
  AddSlider("slidTransparency", 334, 9, 0, 100, 20, &winMain::slidTransparency_ValueChanged);
  AddRightColumnLabel("lablFont", kLocz_LabelFont(), 130, 21, 3);
  AddPopup("popmFontSelector", 163, 4, &winMain::popmFontSelector_SelectionChanged);
  AddRightColumnLabel("lablColor", kLocz_LabelColor(), 376, 20, 10);
  AddPopup("popmColorSelector", 408, 11, &winMain::popmColorSelector_SelectionChanged);
  AddRightColumnLabel("lablRotation", kLocz_LabelRotation(), 440, 20, 12);
  AddSlider("slidRotation", 472, 13, -180, 180, 0, &winMain::slidRotation_ValueChanged);
  AddMarkTextArea();
  AddDoublerCheckBox();
}

// Each control below is made and registered, given the values the window computes, then
// its layout values, and only then are its events bound: starting values run no handler.

void winMain::AddPreviewCanvas() {
  auto* c = AddControl<DesktopCanvas>("canvDisplay");
  // Held on all four sides, the preview takes up all growth: at 900 x 700 it is 558 x 660, while
  // the right column keeps its width and moves from x 490 to 590.
  Place(*c, 20, 20, 458, 560, "LTRB", 0);
  c->AllowFocus(true);
  c->AllowFocusRing(false);
  c->AllowTabs(false);
  // The handlers keep the window and the control as plain pointers, so they may run only while the
  // window lives.
  c->Paint = [this, c](Graphics& g, const std::vector<Rect>& areas) { canvDisplay_Paint(*c, g, areas); };
  c->ScaleFactorChanged = [this, c] { canvDisplay_ScaleFactorChanged(*c); };
  // Raised before the window's own Event_Opening, so the popups are still empty when this handler
  // runs.
  c->Opening = [this, c] { canvDisplay_Opening(*c); };
  c->DropObject = [this, c](DragItem& item, Integer action) { canvDisplay_DropObject(*c, item, action); };
  // The one drag handler whose answer goes back to the framework.
  c->DragEnter = [this, c](DragItem& item, Integer action) { return canvDisplay_DragEnter(*c, item, action); };
  c->DragExit = [this, c](DragItem& item, Integer action) { canvDisplay_DragExit(*c, item, action); };
}

void winMain::AddCopyrightLabel() {
  auto* c = AddControl<DesktopLabel>("lablCopyright");
  c->TextColor(kBlack);
  // No top lock: the label keeps its height of 20, follows the bottom edge and widens with the
  // window. Its text is set in Event_Opening, as it needs the application object.
  Place(*c, 20, 580, 760, 20, "LRB", 14);
  LabelSettings(*c, 3, "SmallSystem");
}

// A label of the right column: black, its text from its constant, then its layout.
void winMain::AddRightColumnLabel(const String& name, const String& text, double top, double height,
                                  Integer tabIndex) {
  auto* c = AddControl<DesktopLabel>(name);
  c->TextColor(kBlack);
  c->Text(text);
  // 490 + 290 ends at 780, which leaves 20 to the right edge at the starting width; "TR" keeps
  // that margin as the window widens.
  Place(*c, 490, top, 290, height, "TR", tabIndex);
  LabelSettings(*c, 0);
}

// Shared by the three sliders. `changed` names the member function to call, so each slider reaches
// its own handler through one binding.
void winMain::AddSlider(const String& name, double top, Integer tabIndex, Integer minimum, Integer maximum,
                        Integer value, void (winMain::*changed)(DesktopSlider&)) {
  auto* c = AddControl<DesktopSlider>(name);
  Place(*c, 490, top, 290, 30, "TR", tabIndex);
  SliderSettings(*c, minimum, maximum, value);
  c->ValueChanged = [this, c, changed] { (this->*changed)(*c); };
}

void winMain::AddPopup(const String& name, double top, Integer tabIndex,
                       void (winMain::*changed)(DesktopPopupMenu&, DesktopMenuItem&)) {
  auto* c = AddControl<DesktopPopupMenu>(name);
  Place(*c, 490, top, 290, 20, "TR", tabIndex);
  PopupSettings(*c);
  // The handler gets both the popup and the chosen item, so it need not look the control up by
  // name.
  c->SelectionChanged = [this, c, changed](DesktopMenuItem& item) { (this->*changed)(*c, item); };
}

void winMain::AddDoublerCheckBox() {
  auto* c = AddControl<DesktopCheckBox>("chbxDoubleSize");
  c->Caption(kLocz_CheckBoxSizeDoubler());
  // Sits between the size slider, which ends at 258, and the transparency label at 302; moving any
  // of the three means checking the other two.
  Place(*c, 490, 270, 290, 20, "TR", 7);
  SystemFont(*c);
  c->VisualState(0);
  c->ValueChanged = [this, c] { chbxDoubleSize_ValueChanged(*c); };
}

void winMain::AddMarkTextArea() {
  auto* c = AddControl<DesktopTextArea>("textMarkText");
  c->BackgroundColor(kWhite);
  c->TextColor(kBlack);
  // Ends at 118, just above the font label at 130, so a taller text area would run into it.
  Place(*c, 490, 52, 290, 66, "TR", 2);
  SystemFont(*c);
  c->Text("Orvanel");
  c->Multiline(true);
  c->HasVerticalScrollbar(true);
  c->HasHorizontalScrollbar(false);
  c->AllowStyledText(false);
  c->AllowSpellChecking(true);
  c->ReadOnly(false);
  c->MaximumCharactersAllowed(0);
  c->AllowTabs(false);
  c->HasBorder(true);
  c->AllowFocusRing(true);
  c->HideSelection(true);
  c->TextAlignment(0);
  c->LineHeight(0);
  c->LineSpacing(1.0);
  c->TextChanged = [this, c] { textMarkText_TextChanged(*c); };
}

// Runs when all controls exist, have their handlers bound and have had their own Opening. An
// exception from here leaves through Make, and then no main window stays open.
void winMain::Event_Opening() {
  PopulateColorMenu();
  PopulateFontMenu();
  // The word `class` is needed because the function App() hides the class of the same name.
  class App* app = App();
  if (!app) throw NilObjectException("There is no running application object.");
  // The first year is fixed and the second comes from the build: a program built in 2026 ends this
  // text with " 2025-2026".
  lablCopyright()->Text(app->Copyright() + " 2025-" + std::to_string(BuildDateTime(*app)->Year()));
}

// Closing the main window ends the program's loop with exit status 0.
void winMain::Event_Closing() { Quit(0); }

// --- control accessors ------------------------------------------------------------------

DesktopCanvas* winMain::canvDisplay() const { return Control<DesktopCanvas>("canvDisplay"); }
// Each accessor looks its control up by name and type at every call and keeps no pointer. A name
// that was not added, or one added as another type, raises NilObjectException, so a renamed
// control has to be renamed here too.
DesktopLabel* winMain::lablCopyright() const { return Control<DesktopLabel>("lablCopyright"); }
DesktopLabel* winMain::lablText() const { return Control<DesktopLabel>("lablText"); }
DesktopLabel* winMain::lablSize() const { return Control<DesktopLabel>("lablSize"); }
DesktopLabel* winMain::lablTransparency() const { return Control<DesktopLabel>("lablTransparency"); }
DesktopSlider* winMain::slidSize() const { return Control<DesktopSlider>("slidSize"); }
DesktopSlider* winMain::slidTransparency() const { return Control<DesktopSlider>("slidTransparency"); }
DesktopLabel* winMain::lablFont() const { return Control<DesktopLabel>("lablFont"); }
DesktopPopupMenu* winMain::popmFontSelector() const { return Control<DesktopPopupMenu>("popmFontSelector"); }
DesktopLabel* winMain::lablColor() const { return Control<DesktopLabel>("lablColor"); }
DesktopPopupMenu* winMain::popmColorSelector() const { return Control<DesktopPopupMenu>("popmColorSelector"); }
DesktopLabel* winMain::lablRotation() const { return Control<DesktopLabel>("lablRotation"); }
DesktopSlider* winMain::slidRotation() const { return Control<DesktopSlider>("slidRotation"); }
DesktopTextArea* winMain::textMarkText() const { return Control<DesktopTextArea>("textMarkText"); }
DesktopCheckBox* winMain::chbxDoubleSize() const { return Control<DesktopCheckBox>("chbxDoubleSize"); }

// --- the one instance -------------------------------------------------------------------

Ref<class winMain> winMain() {
  // Finds the window only while it is open; after it was closed, the next call builds a new one.
  // As with App, `class` is needed because this function hides the class name.
  Ref<class winMain> window = DesktopWindow::_ImplicitInstance<class winMain>();
  // Make runs the whole building and Event_Opening before the instance is registered below. Code
  // called from there must use `this`: a call to winMain() would find nothing yet and build a
  // second window.
  if (!window) window = DesktopWindow::Make<class winMain>();
  window->_SetImplicitInstance(typeid(class winMain));
  return window;
}

// --- localizable texts ------------------------------------------------------------------

#define WINMAIN_LOCZ(Constant, englishDefault)                                             \
  String winMain::Constant(const String& language) {                                       \
    return System::_GetLocalizedString("winMain." #Constant, englishDefault, language);   \
  }

// The macro makes the lookup key from the constant's name, here "winMain.kLocz_LabelMarkText", and
// passes the English text as the default. Renaming a constant therefore changes the key, and
// translations stored under the old one are no longer found.
WINMAIN_LOCZ(kLocz_LabelMarkText, "Mark text")
WINMAIN_LOCZ(kLocz_LabelFont, "Font")
WINMAIN_LOCZ(kLocz_LabelSize, "Size")
WINMAIN_LOCZ(kLocz_CheckBoxSizeDoubler, "Size Doubler")
WINMAIN_LOCZ(kLocz_LabelTransparency, "Transparency")
WINMAIN_LOCZ(kLocz_LabelColor, "Color")
WINMAIN_LOCZ(kLocz_LabelRotation, "Rotation")
WINMAIN_LOCZ(kLocz_ColorBlack, "Black")
WINMAIN_LOCZ(kLocz_ColorWhite, "White")
WINMAIN_LOCZ(kLocz_ColorGray, "Gray")
WINMAIN_LOCZ(kLocz_ColorLightGray, "LightGray")
WINMAIN_LOCZ(kLocz_ColorDarkGray, "DarkGray")
WINMAIN_LOCZ(kLocz_ColorRed, "Red")
WINMAIN_LOCZ(kLocz_ColorGreen, "Green")
WINMAIN_LOCZ(kLocz_ColorBlue, "Blue")
WINMAIN_LOCZ(kLocz_ColorCyan, "Cyan")
WINMAIN_LOCZ(kLocz_ColorMagenta, "Magenta")
WINMAIN_LOCZ(kLocz_ColorYellow, "Yellow")
WINMAIN_LOCZ(kLocz_ColorBrown, "Brown")
WINMAIN_LOCZ(kLocz_ColorOrange, "Orange")
WINMAIN_LOCZ(kLocz_ColorPurple, "Purple")
WINMAIN_LOCZ(kLocz_ColorTeal, "Teal")
WINMAIN_LOCZ(kLocz_MsgBox_UnsupportedFile, "This file type is not supported.")
WINMAIN_LOCZ(kLocz_FileNamUntitled, "Untitled")
WINMAIN_LOCZ(kLocz_MessageDialogFilealreadyExists,
             "The file \"^1\"\u00A0already exists in this folder. Do you want to replace it?")
WINMAIN_LOCZ(kLocz_MessageDialogOperationUndoable, "This operation is undoable.")
WINMAIN_LOCZ(kLocz_MessageDialogButtonCaptionReplace, "Replace")
WINMAIN_LOCZ(kLocz_MessageDialogButtonCaptionCancel, "Cancel")

#undef WINMAIN_LOCZ

// The About window.
#include "shell/winAbout.h"

#include "shell/App.h"
#include "shell/BuildSettings.h"
#include "shell/MainMenuBar.h"

namespace {

// The footer's texts live from their first paint until the process ends, shared by every
// About window; each is made at most once (its flag is set before it is made).
bool gCopyrightStringMade = false;
String gTheCopyrightString;
bool gFrameworkTextMade = false;
String gFrameworkText;

// The name of the framework the application runs on; its release follows it.
constexpr const char* kFrameworkName = "Qt";

// Filled by position at the call sites: {136, 20, 128, 128} means left 136, top 20, width 128 and
// height 128.
struct Place {
  double left, top, width, height;
};
// Also filled by position, so {true, false, false, true} locks the left and bottom sides.
struct Locks {
  bool left, top, right, bottom;
};
constexpr Locks kLockLeftTop{true, true, false, false};
constexpr Locks kLockLeftBottom{true, false, false, true};
constexpr Locks kLockLeftRightBottom{true, false, true, true};

constexpr Color kLabelBlack = Color::RGB(0x00, 0x00, 0x00);
constexpr Color kLinkBlue = Color::RGB(0x7A, 0x81, 0xFF);

void ApplyPlace(DesktopUIControl& control, Place place, Locks locks, Integer tabIndex) {
  control.Left(place.left);
  control.Top(place.top);
  control.Width(place.width);
  control.Height(place.height);
  control.LockLeft(locks.left);
  control.LockTop(locks.top);
  control.LockRight(locks.right);
  control.LockBottom(locks.bottom);
  control.TabIndex(tabIndex);
}

// The settings that both canvases share: they draw, and never take the focus.
void ApplyCanvasSettings(DesktopCanvas& canvas, Place place, Locks locks, Integer tabIndex) {
  ApplyPlace(canvas, place, locks, tabIndex);
  canvas.AllowFocusRing(true);
  canvas.AllowFocus(false);
  canvas.AllowTabs(false);
  canvas.Enabled(true);
  canvas.Visible(true);
  canvas.Transparent(false);
  canvas.Tooltip("");
  canvas.TabStop(true);
  canvas.AllowAutoDeactivate(true);
}

// The defaults suit a plain multiline label, which is what {} at a call site gives. Designated
// initialisers must name the fields in the order declared here, or the call does not compile.
struct LabelStyle {
  bool multiline = true;
  bool bold = false;
  bool underline = false;
  double fontSize = 0;
};

// The settings that every label shares, with the few that differ from label to label.
void ApplyLabelSettings(DesktopLabel& label, Place place, Locks locks, Integer tabIndex,
                        LabelStyle style) {
  // Neither the text nor its colour is set in this function; each caller has to set both itself.
  ApplyPlace(label, place, locks, tabIndex);
  label.FontName("System");
  label.FontSize(style.fontSize);
  label.FontUnit(0);
  label.Italic(false);
  label.Bold(style.bold);
  label.Underline(style.underline);
  label.Multiline(style.multiline);
  label.TextAlignment(2);  // centred
  label.Selectable(false);
  label.Transparent(false);
  label.Enabled(true);
  label.Visible(true);
  label.Tooltip("");
  label.TabStop(true);
  label.AllowAutoDeactivate(true);
}

String DecimalText(Integer value) { return std::to_string(value); }

// The framework's name, a blank and its release. The registered release may already be
// given with the name in front ("Qt 6.4.2"); the name is not repeated then.
String FrameworkText(const String& release) {
  // The blank belongs to the prefix, so a release counts as already named only when a blank
  // follows the name: "6.4.2" becomes "Qt 6.4.2", while "Qt 6.4.2" stays as it is.
  const String prefix = String(kFrameworkName) + " ";
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // starts-with test.
  if (release.rfind(prefix, 0) == 0) return release;
  return prefix + release;
}

void MakeFooterTextsOnce() {
  // If making a text throws, its flag is already up. The next paint then skips that text, which
  // stays empty until the process ends, and goes on to the other one.
  if (!gCopyrightStringMade) {
    gCopyrightStringMade = true;
    gTheCopyrightString =
        App()->Copyright() + " 2025 - " + DecimalText(BuildDateTime(*App())->Year());
  }
  if (!gFrameworkTextMade) {
    gFrameworkTextMade = true;
    gFrameworkText = FrameworkText(_RuntimeFrameworkRelease());
  }
}

}  // namespace

// ---- Construction ---------------------------------------------------------------------

void winAbout::_Layout() {
  Title(kLocz_WindowTitle());
  BackgroundColor(ColorGroup(Color::RGB(0xFF, 0xFF, 0xFF)));
  Width(400);
  // The controls are stacked with gaps of 12 and fill this height exactly. The icon ends at 20 +
  // 128 = 148 and the name starts at 160; at the bottom, the web link ends at 476 + 20 = 496 and
  // the footer runs from 508 to 508 + 22 = 530. Making one control taller means moving those below
  // it and changing this value.
  Height(530);
  MinimumWidth(64);
  MinimumHeight(64);
  MaximumWidth(32000);
  MaximumHeight(32000);
  Type(DesktopWindow::Utility);
  HasCloseButton(true);
  HasMaximizeButton(false);
  HasMinimizeButton(false);
  HasFullScreenButton(false);
  HasTitleBar(true);
  Resizeable(false);
  FullScreen(false);
  DefaultLocation(DesktopWindow::MainScreen);
  Visible(true);
  HasBackgroundColor(false);
}

void winAbout::CreateControls() { _CreateControls0(); }

// In creation order, which is also the focus order.
void winAbout::_CreateControls0() {
  // The tab indexes passed in these steps run from 0 to 6 in this order, so a step put in between
  // means renumbering the later ones. The order is not strictly top to bottom: the web link at 476
  // comes before the support link at 444.
  AddAppIcon();
  AddFooter();
  AddAboutText();
  AddAppName();
  AddWebLink();
  AddSupportLink();
  AddVersioning();
}

void winAbout::AddAppIcon() {
  // The control must be added before the accessor is called, because the accessor finds it by this
  // name and the result is used without a null test. The other Add steps follow the same pattern,
  // so a name has to be changed in both places.
  AddControl<DesktopCanvas>("canvAppIcon");
  DesktopCanvas* canvas = canvAppIcon();
  ApplyCanvasSettings(*canvas, {136, 20, 128, 128}, kLockLeftTop, 0);
  // The handler captures the window and the canvas as raw pointers, so it must not be called once
  // either is gone. The same goes for the handlers set in the steps below.
  canvas->Paint = [this, canvas](Graphics& g, const std::vector<Rect>& areas) {
    canvAppIcon_Paint(*canvas, g, areas);
  };
}

void winAbout::AddFooter() {
  AddControl<DesktopCanvas>("canvFooter");
  DesktopCanvas* canvas = canvFooter();
  ApplyCanvasSettings(*canvas, {20, 508, 360, 22}, kLockLeftRightBottom, 1);
  canvas->Paint = [this, canvas](Graphics& g, const std::vector<Rect>& areas) {
    canvFooter_Paint(*canvas, g, areas);
  };
}

void winAbout::AddAboutText() {
  AddControl<DesktopLabel>("lablAbout");
  DesktopLabel* label = lablAbout();
  label->TextColor(ColorGroup(kLabelBlack));
  label->Text(kLocz_AboutText());
  ApplyLabelSettings(*label, {20, 254, 360, 178}, kLockLeftTop, 2, {});
}

void winAbout::AddAppName() {
  AddControl<DesktopLabel>("lablAppName");
  DesktopLabel* label = lablAppName();
  label->TextColor(ColorGroup(kLabelBlack));
  ApplyLabelSettings(*label, {20, 160, 360, 43}, kLockLeftTop, 3,
                     {.multiline = true, .bold = true, .fontSize = 30});
  label->Text("Orvanel");
}

void winAbout::AddWebLink() {
  AddControl<DesktopLabel>("lablURLKelvadi");
  DesktopLabel* label = lablURLKelvadi();
  label->TextColor(ColorGroup(kLinkBlue));
  ApplyLabelSettings(*label, {20, 476, 360, 20}, kLockLeftBottom, 4,
                     {.multiline = false, .underline = true});
  label->Text(BuildSettings::kWebAddress);
  label->Opening = [this, label] { lablURLKelvadi_Opening(*label); };
  label->MouseDown = [this, label](Integer x, Integer y) {
    return lablURLKelvadi_MouseDown(*label, x, y);
  };
}

void winAbout::AddSupportLink() {
  AddControl<DesktopLabel>("lablSupportEmail");
  DesktopLabel* label = lablSupportEmail();
  label->TextColor(ColorGroup(kLabelBlack));
  label->Text(kLocz_SupportEmail());
  ApplyLabelSettings(*label, {20, 444, 360, 20}, kLockLeftBottom, 5,
                     {.multiline = false, .bold = true});
  label->Opening = [this, label] { lablSupportEmail_Opening(*label); };
  label->MouseDown = [this, label](Integer x, Integer y) {
    return lablSupportEmail_MouseDown(*label, x, y);
  };
}

void winAbout::AddVersioning() {
  AddControl<DesktopLabel>("lablVersioning");
  DesktopLabel* label = lablVersioning();
  label->TextColor(ColorGroup(kLabelBlack));
  ApplyLabelSettings(*label, {20, 215, 360, 27}, kLockLeftTop, 6, {});
  // Stands in only until lablVersioning_Opening replaces it with the version number.
  label->Text("Version");
  label->Opening = [this, label] { lablVersioning_Opening(*label); };
}

// ---- Accessors ------------------------------------------------------------------------

DesktopLabel* winAbout::lablAbout() const { return Control<DesktopLabel>("lablAbout"); }
DesktopLabel* winAbout::lablAppName() const { return Control<DesktopLabel>("lablAppName"); }
DesktopLabel* winAbout::lablURLKelvadi() const { return Control<DesktopLabel>("lablURLKelvadi"); }
DesktopLabel* winAbout::lablSupportEmail() const {
  return Control<DesktopLabel>("lablSupportEmail");
}
DesktopLabel* winAbout::lablVersioning() const { return Control<DesktopLabel>("lablVersioning"); }
DesktopCanvas* winAbout::canvAppIcon() const { return Control<DesktopCanvas>("canvAppIcon"); }
DesktopCanvas* winAbout::canvFooter() const { return Control<DesktopCanvas>("canvFooter"); }

// ---- Control events -------------------------------------------------------------------

void winAbout::canvAppIcon_Paint(DesktopCanvas&, Graphics& g, const std::vector<Rect>&) {
  // No target size is passed, so nothing here fits the picture to the canvas of 128 by 128; change
  // the two together.
  g.DrawPicture(AppIconBase_128(), 0, 0);
}

// The copyright line flush right, the framework's name and release flush left, both on
// one line at the top, in the system's text colour of the moment.
void winAbout::canvFooter_Paint(DesktopCanvas&, Graphics& g, const std::vector<Rect>&) {
  // Has to come before the drawing, since it fills the two strings drawn below. On later paints it
  // just tests the flags.
  MakeFooterTextsOnce();
  g.FontName("SmallSytem");
  g.FontSize(0);
  g.DrawingColor(Color::TextColor());
  // The text's width depends on the font, so the font is set before measuring. On the canvas of
  // 360, a text 150 wide starts at 360 - 150 = 210. The vertical position is the baseline, and
  // using the ascent for it puts the top of the letters at the canvas's top edge.
  g.DrawString(gTheCopyrightString, g.Width() - g.TextWidth(gTheCopyrightString), g.FontAscent(), 0,
               false);
  g.DrawString(gFrameworkText, 0, g.FontAscent(), 0, false);
}

bool winAbout::lablURLKelvadi_MouseDown(DesktopLabel&, Integer, Integer) {
  System::GotoURL(BuildSettings::kWebAddress);
  return true;
}

void winAbout::lablURLKelvadi_Opening(DesktopLabel& obj) {
  obj.MouseCursor(System::Cursors::FingerPointer);
}

// The address is fixed: a translated label text does not change where the mail goes.
bool winAbout::lablSupportEmail_MouseDown(DesktopLabel&, Integer, Integer) {
  System::GotoURL(String("mailto:") + BuildSettings::kSupportEmail);
  return true;
}

void winAbout::lablSupportEmail_Opening(DesktopLabel& obj) {
  obj.MouseCursor(System::Cursors::FingerPointer);
}

// "v1.0.0", with the build number, the build moment and the process id in the tooltip.
void winAbout::lablVersioning_Opening(DesktopLabel& obj) {
  // App() is used without a null test, so the application object must exist before this window
  // opens; start-up creates it before the main window.
  obj.Text("v" + DecimalText(App()->MajorVersion()) + "." + DecimalText(App()->MinorVersion()) +
           "." + DecimalText(App()->BugVersion()));
  const String buildMoment =
      BuildDateTime(*App())->ToString(DateTime::FormatStyles::Short, DateTime::FormatStyles::Short);
  // The line break splits the tooltip in two: the build number with its date and time, then for
  // example "ProcessID: 4711".
  obj.Tooltip("Build #" + DecimalText(App()->NonReleaseVersion()) + " (" + buildMoment + ")" +
              EndOfLine + "ProcessID: " + DecimalText(App()->ProcessID()));
}

// ---- Window events --------------------------------------------------------------------

// While this window is frontmost, About cannot be chosen again.
void winAbout::Event_MenuBarSelected() {
  // This turns off the whole Help top menu, not just its About row. Without a menu bar there is
  // nothing to turn off, hence the test.
  Ref<DesktopMenuItem> help = HelpMenu();
  if (help) help->Enabled(false);
}

// Closes the window wherever the click lands, as the position is ignored. The two link labels have
// mouse handlers of their own, which open an address and return true.
bool winAbout::Event_MouseDown(Integer, Integer) {
  Close();
  return false;
}

// ---- Texts ----------------------------------------------------------------------------

String winAbout::kLocz_WindowTitle(const String& language) {
  return System::_GetLocalizedString("winAbout.kLocz_WindowTitle", "About Orvanel", language);
}

// The address shown is part of the default text, so a translation has to include it itself.
String winAbout::kLocz_SupportEmail(const String& language) {
  return System::_GetLocalizedString("winAbout.kLocz_SupportEmail",
                                     String("Support: ") + BuildSettings::kSupportEmail, language);
}

String winAbout::kLocz_AboutText(const String& language) {
  // Put together on each call because the credit line comes from BuildSettings; the doubled line
  // breaks leave an empty line before and after it. The first piece must be a String, since two
  // string literals cannot be joined with +.
  const String english =
      String(
          "A simple and efficient tool designed to help protect your identity documents "
          "and prevent misuse.\n") +
      "\n" + BuildSettings::kCreditLine + "\n" + "\n" +
      "Some images are AI-generated illustrations.\n" + "They do not represent any real person\n" +
      "or official document.";
  return System::_GetLocalizedString("winAbout.kLocz_AboutText", english, language);
}

// Calling this does not make the text; only painting the footer does.
String winAbout::_FooterCopyrightText() { return gTheCopyrightString; }
String winAbout::_FooterFrameworkText() { return gFrameworkText; }

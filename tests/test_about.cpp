// The About window: its settings and controls, the texts it works out, the pixels of its
// icon and footer, its links, the press that closes it, and its runs from Help > About.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <QtGlobal>

#include "framework/core/QtConvert.h"
#include "framework/gfx/GfxAccess.h"
#include "framework/ui/SystemAccess.h"
#include "framework/ui/WindowAccess.h"
#include "shell/BuildSettings.h"
#include "shell/winAbout.h"
#include "tests/support/MenuTestKit.h"
#include "tests/support/ModalScript.h"

namespace {

using menukit::ProcessEvents;
using testsupport::ModalScript;

QString Q(const String& s) { return fw::ToQ(s); }

// Null when the label's widget is not a QLabel, which the label test asserts against before it
// reads any property.
QLabel* LabelWidget(DesktopLabel* label) { return qobject_cast<QLabel*>(label->_Widget()); }

// The URLs handed to the system while the capture lives.
struct UrlCapture {
  std::vector<String> urls;
  UrlCapture() {
    // The hook holds this object's address, so the capture must stay where it was built, and the
    // destructor has to unhook it before urls is gone.
    fw::SetUrlOpenerForTesting([this](const String& url) { urls.push_back(url); });
  }
  ~UrlCapture() { fw::SetUrlOpenerForTesting(nullptr); }
};

// The columns of a painted canvas that hold ink: pixels that differ clearly from the
// background (the bottom-right pixel, below the one line of text).
struct Ink {
  int left = -1, right = -1;  // outermost inked columns, -1 when there is none
  std::vector<bool> columns;
  QColor extreme;  // the inked pixel farthest from the background
};

// Sum of the three colour differences, alpha left out: 0 for equal colours, 765 between black and
// white.
int Distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// Scans column by column from the left and compares pixels with the corner colour. The picture
// must not be empty, since the corner pixel is read without a check.
Ink InkOf(const QImage& shot) {
  const QImage image = shot.convertToFormat(QImage::Format_RGB32);
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  Ink ink;
  ink.columns.assign(size_t(image.width()), false);
  int farthest = 0;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y) {
      const int d = Distance(image.pixel(x, y), background);
      // Faint antialiased edges are left out: a grey 39 steps away on each channel sums to 117 and
      // is skipped, one 40 steps away sums to 120 and counts as ink.
      if (d < 120) continue;
      ink.columns[size_t(x)] = true;
      // Columns are visited left to right, so the first hit fixes the left edge while the right
      // edge moves on with each later hit.
      if (ink.left < 0) ink.left = x;
      ink.right = x;
      if (d > farthest) farthest = d, ink.extreme = QColor(image.pixel(x, y));
    }
  return ink;
}

// The first inked column right of `from`.
int FirstInkFrom(const Ink& ink, int from) {
  // The search includes `from` itself, and a negative start counts as 0. A start past the last
  // column finds nothing and gives -1.
  for (int x = std::max(from, 0); x < int(ink.columns.size()); ++x)
    if (ink.columns[size_t(x)]) return x;
  return -1;
}

// Grabbing renders the widget afresh, so the control's paint code runs for the shot and nothing
// has to be visible on a real screen.
QImage Shot(DesktopUIControl* control) { return control->_Widget()->grab().toImage(); }

// Each test gets a newly made window, shown without a modal run so that the test body keeps
// control. The program behind it is started once and shared, so a test that changes
// application-wide state has to put it back.
class AboutWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { menukit::StartProgramOnce(); }

  void SetUp() override {
    about = DesktopWindow::Make<winAbout>();
    about->Show();
    // Lets the pending show, layout and paint events run before a test reads geometry or pixels.
    ProcessEvents();
  }
  void TearDown() override {
    // Also reached after the test whose press has already closed the window, so closing twice must
    // be harmless.
    about->Close();
    ProcessEvents();
  }

  Ref<winAbout> about;
};

TEST_F(AboutWindow, IsAFixedWindowWithATitleBarAndOnlyACloseButton) {
  QWidget* top = about->_Widget();
  EXPECT_EQ(top->windowTitle(), "About Orvanel");
  EXPECT_EQ(fw::ContentOf(*about)->size(), QSize(400, 530));
  // Equal minimum and maximum sizes leave no range to resize in, whatever the window flags say.
  EXPECT_EQ(top->minimumSize(), top->maximumSize()) << "the user cannot resize it";
  const Qt::WindowFlags flags = top->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::FramelessWindowHint);
}

TEST_F(AboutWindow, ControlsComeInCreationOrderAtTheirPlacesWithTheirLocks) {
  struct Row {
    const char* name;
    bool canvas;
    QRect place;
    const char* locks;
  };
  // The places fit the 400 by 530 content: the icon's middle is 136 + 64 = 200, half the width,
  // and the footer ends at 508 + 22 = 530, the bottom edge. In the last column L, T, R and B stand
  // for the locked edges, so LRB is locked on every side but the top.
  const Row rows[] = {
      {"canvAppIcon", true, {136, 20, 128, 128}, "LT"},
      {"canvFooter", true, {20, 508, 360, 22}, "LRB"},
      {"lablAbout", false, {20, 254, 360, 178}, "LT"},
      {"lablAppName", false, {20, 160, 360, 43}, "LT"},
      {"lablURLKelvadi", false, {20, 476, 360, 20}, "LB"},
      {"lablSupportEmail", false, {20, 444, 360, 20}, "LB"},
      {"lablVersioning", false, {20, 215, 360, 27}, "LT"},
  };
  const std::vector<DesktopUIControl*> controls = about->Controls();
  // Stops the test on a different count, because the loop below indexes rows by the control's
  // position.
  ASSERT_EQ(controls.size(), std::size(rows));
  for (size_t i = 0; i < controls.size(); ++i) {
    const Row& row = rows[i];
    DesktopUIControl* c = controls[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(c->Name(), row.name);
    // Tab indexes follow creation order and count the canvases too, although those take no focus.
    EXPECT_EQ(c->TabIndex(), Integer(i));
    EXPECT_EQ(dynamic_cast<DesktopCanvas*>(c) != nullptr, row.canvas);
    EXPECT_EQ(dynamic_cast<DesktopLabel*>(c) != nullptr, !row.canvas);
    EXPECT_EQ(c->_Widget()->geometry(), row.place);
    EXPECT_EQ(c->_Widget()->parentWidget(), fw::ContentOf(*about));
    const String locks = row.locks;
    EXPECT_EQ(c->LockLeft(), locks.find('L') != String::npos);
    EXPECT_EQ(c->LockTop(), locks.find('T') != String::npos);
    EXPECT_EQ(c->LockRight(), locks.find('R') != String::npos);
    EXPECT_EQ(c->LockBottom(), locks.find('B') != String::npos);
    if (row.canvas) {
      EXPECT_EQ(c->_Widget()->focusPolicy(), Qt::NoFocus) << "a canvas takes no focus";
    }
  }
}

TEST_F(AboutWindow, LabelsShowTheirTextsCentredInTheirFontsAndFixedColours) {
  struct Row {
    DesktopLabel* label;
    QString text;
    bool multiline, bold, underline;
    QColor colour;
  };
  const QColor black(0x00, 0x00, 0x00), linkBlue(0x7A, 0x81, 0xFF);
  const Row rows[] = {
      {about->lablAppName(), "Orvanel", true, true, false, black},
      {about->lablVersioning(), "v1.0.0", true, false, false, black},
      {about->lablSupportEmail(), "Support: " + Q(BuildSettings::kSupportEmail), false, true, false,
       black},
      {about->lablURLKelvadi(), Q(BuildSettings::kWebAddress), false, false, true, linkBlue},
      {about->lablAbout(), Q(winAbout::kLocz_AboutText()), true, false, false, black},
  };
  for (const Row& row : rows) {
    QLabel* w = LabelWidget(row.label);
    ASSERT_NE(w, nullptr);
    SCOPED_TRACE(row.label->Name());
    EXPECT_EQ(w->text(), row.text);
    EXPECT_EQ(w->wordWrap(), row.multiline);
    EXPECT_EQ(w->font().bold(), row.bold);
    EXPECT_EQ(w->font().underline(), row.underline);
    EXPECT_FALSE(w->font().italic());
    EXPECT_TRUE(w->alignment() & Qt::AlignHCenter);
    // The flags are masked to the mouse selection bit, so other interaction flags do not matter
    // here.
    EXPECT_EQ(w->textInteractionFlags() & Qt::TextSelectableByMouse, 0) << "text is not selectable";
    EXPECT_EQ(w->palette().color(QPalette::WindowText), row.colour);
  }
  EXPECT_EQ(LabelWidget(about->lablAppName())->font().pointSizeF(), 30);
  // Compared with each other rather than with a number, because the default size depends on the
  // font the system supplies.
  EXPECT_EQ(LabelWidget(about->lablAbout())->font().pointSizeF(),
            LabelWidget(about->lablVersioning())->font().pointSizeF())
      << "size 0 is the font's one default size";
}

TEST_F(AboutWindow, AboutTextHasSevenLinesWithTheCreditLineAndNoLineFeedAtTheEnd) {
  const QStringList lines = Q(winAbout::kLocz_AboutText()).split(u'\n');
  // The split keeps empty parts, so a line feed at the end would show as an eighth, empty line.
  // The assertion also guards the indexing below.
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[0], Q(App()->Description()));
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], Q(BuildSettings::kCreditLine));
  EXPECT_FALSE(lines[2].isEmpty());
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "Some images are AI-generated illustrations.");
  EXPECT_EQ(lines[5], "They do not represent any real person");
  EXPECT_EQ(lines[6], "or official document.");
  EXPECT_EQ(winAbout::kLocz_WindowTitle(), "About Orvanel");
}

TEST_F(AboutWindow, VersionTooltipGivesTheBuildWithItsMomentAndTheProcessId) {
  const QStringList lines = LabelWidget(about->lablVersioning())->toolTip().split(Q(EndOfLine));
  ASSERT_EQ(lines.size(), 2);
  // The expected moment goes through the short date and short time styles, so the test holds no
  // fixed date and follows the build. It must not be empty, or a tooltip with empty brackets would
  // match.
  const String moment =
      BuildDateTime(*App())->ToString(DateTime::FormatStyles::Short, DateTime::FormatStyles::Short);
  ASSERT_FALSE(moment.empty());
  EXPECT_EQ(lines[0], "Build #5 (" + Q(moment) + ")");
  EXPECT_EQ(lines[1], "ProcessID: " + QString::number(QCoreApplication::applicationPid()));
}

TEST_F(AboutWindow, IconIsDrawnWholeAtItsOwnSizeFromTheTopLeftCorner) {
  Ref<Picture> icon = AppIconBase_128();
  ASSERT_NE(icon, nullptr);
  const QImage expected = fw::ImageOf(*icon).convertToFormat(QImage::Format_ARGB32);
  const QImage shot = Shot(about->canvAppIcon()).convertToFormat(QImage::Format_ARGB32);
  // Both sizes are asserted first because the loops read 128 by 128 pixels from each picture. A
  // shot scaled by a device pixel ratio would fail here.
  ASSERT_EQ(expected.size(), QSize(128, 128));
  ASSERT_EQ(shot.size(), QSize(128, 128));
  int compared = 0, wrong = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      // Only fully opaque icon pixels have a colour that does not depend on what lies behind them.
      if (qAlpha(expected.pixel(x, y)) != 255) continue;  // blended with the background
      ++compared;
      // A summed difference of up to 3, such as one step on each channel, is taken as rounding.
      if (Distance(expected.pixel(x, y), shot.pixel(x, y)) > 3) ++wrong;
    }
  // More than 4096 of the 16384 pixels must have been compared; otherwise an almost transparent
  // icon would pass with nothing checked.
  EXPECT_GT(compared, 128 * 128 / 4);
  EXPECT_EQ(wrong, 0) << "of " << compared << " opaque icon pixels";
}

TEST_F(AboutWindow, FooterDrawsTheCopyrightFlushRightAndTheFrameworkFlushLeft) {
  const QImage shot = Shot(about->canvFooter());
  ASSERT_EQ(shot.size(), QSize(360, 22));
  EXPECT_EQ(winAbout::_FooterCopyrightText(), String(BuildSettings::kCopyright) + " 2025 - 2026");
  // The version is joined in at compile time, so this expects the Qt release the tests were built
  // against.
  EXPECT_EQ(winAbout::_FooterFrameworkText(), "Qt " QT_VERSION_STR);

  const Ink ink = InkOf(shot);
  ASSERT_GE(ink.left, 0) << "the footer drew nothing";
  EXPECT_LE(ink.left, 2) << "the framework text starts at the left edge";
  // The last column is 359, so up to three blank columns are allowed for the space a glyph leaves
  // at its side.
  EXPECT_GE(ink.right, 356) << "the copyright line ends at the right edge";
  // Right of the framework text, the copyright line's ink starts where its width, less
  // its leading blank, says: the whole line, unwrapped, ending at the right edge.
  const QFontMetricsF metrics(fw::ResolveFont("SmallSytem", 0, false));
  const QString line = Q(winAbout::_FooterCopyrightText());
  // Right alignment puts the line's start at 360 less its width, and the leading blank leaves no
  // ink. With a width of 200 and a blank of 4, the first ink is expected at 360 - 200 + 4 = 164.
  const double inkStart = 360 - metrics.horizontalAdvance(line) + metrics.horizontalAdvance(u' ');
  const int frameworkEnd = int(metrics.horizontalAdvance(Q(winAbout::_FooterFrameworkText())));
  ASSERT_LT(frameworkEnd + 4, inkStart) << "the two texts do not meet at this width";
  // The search starts two columns past the framework text's measured end, so that a glyph reaching
  // slightly over its width is not picked up.
  EXPECT_NEAR(FirstInkFrom(ink, frameworkEnd + 2), inkStart, 3.0);
  // The colour stays invalid, equal to a default QColor, when no pixel passed the ink threshold.
  EXPECT_NE(ink.extreme, QColor()) << "text drawn";
}

// The two footer texts are made at the first paint of the process; a later About window
// draws them as made then, even though the application's copyright has changed since.
TEST_F(AboutWindow, FooterTextsAreMadeOnceAndSharedByLaterWindows) {
  const QImage first = Shot(about->canvFooter());
  const String madeFirst = winAbout::_FooterCopyrightText();
  ASSERT_FALSE(madeFirst.empty());

  // The word class is needed because the function App hides the type of the same name.
  class App& app = *App();
  const String copyright = app.Copyright();
  // The replacement differs clearly in length, so a footer built anew from it would start at
  // another column and the pictures would differ.
  app._x_SetVersionData(1, 0, 0, 5, 3, " © A much longer maker's name than before", app.Version(),
                        app.Description());
  auto second = DesktopWindow::Make<winAbout>();
  second->Show();
  ProcessEvents();
  const QImage later = Shot(second->canvFooter());
  app._x_SetVersionData(1, 0, 0, 5, 3, copyright, app.Version(), app.Description());
  second->Close();

  EXPECT_EQ(winAbout::_FooterCopyrightText(), madeFirst);
  EXPECT_TRUE(later == first) << "the second window draws the same footer";
}

TEST_F(AboutWindow, FooterFollowsTheSystemTextColourWhileTheLabelsKeepTheirs) {
  // A copy of the current palette, kept both as the base for the dark one and for restoring it
  // later.
  const QPalette light = QApplication::palette();
  QPalette dark = light;
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
    dark.setColor(role, QColor(0x20, 0x20, 0x20));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(role, QColor(0xF0, 0xF0, 0xF0));

  const Ink inLight = InkOf(Shot(about->canvFooter()));
  QApplication::setPalette(dark);
  ProcessEvents();
  // Made while the dark palette is set, to cover labels created under it as well as those of the
  // window that was open before the change.
  auto madeInDark = DesktopWindow::Make<winAbout>();
  madeInDark->Show();
  ProcessEvents();
  // Ink is found in both appearances because it is measured against the footer's own background:
  // 0xF0 on 0x20 differs by 208 on each channel, 624 in all, well over the threshold of 120.
  const Ink inDark = InkOf(Shot(about->canvFooter()));
  // Collected while the dark palette is still in force; read after the restore, the colours would
  // prove nothing.
  std::vector<std::pair<String, QColor>> labelColours;
  for (auto* window : {about.get(), madeInDark.get()})
    for (DesktopLabel* label :
         {window->lablAbout(), window->lablAppName(), window->lablURLKelvadi(),
          window->lablSupportEmail(), window->lablVersioning()})
      labelColours.emplace_back(label->Name(),
                                LabelWidget(label)->palette().color(QPalette::WindowText));
  // The palette belongs to the application, so it is put back here for the tests that follow.
  QApplication::setPalette(light);
  madeInDark->Close();
  ProcessEvents();

  EXPECT_LT(inLight.extreme.lightness(), 100) << "dark text on the light appearance";
  // The dark palette's text has lightness 240 and its background 32, so a value above 180 can only
  // come from the new text colour.
  EXPECT_GT(inDark.extreme.lightness(), 180) << "the same window repainted: light text on dark";
  for (const auto& [name, colour] : labelColours) {
    const QColor fixed = name == "lablURLKelvadi" ? QColor(0x7A, 0x81, 0xFF) : QColor(0, 0, 0);
    EXPECT_EQ(colour, fixed) << name;
  }
}

TEST_F(AboutWindow, APressOnALinkHandsItsAddressToTheSystem) {
  struct Row {
    DesktopLabel* label;
    String url;
  };
  const Row rows[] = {
      {about->lablURLKelvadi(), BuildSettings::kWebAddress},
      {about->lablSupportEmail(), String("mailto:") + BuildSettings::kSupportEmail},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label->Name());
    QWidget* w = row.label->_Widget();
    EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
    // Built anew for each row, so every link starts with an empty list and the hook is removed at
    // the end of the turn.
    UrlCapture capture;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    ProcessEvents();
    // Comparing whole lists also catches a press that opens its address twice.
    EXPECT_EQ(capture.urls, std::vector<String>{row.url});
    EXPECT_TRUE(about->IsOpen()) << "the link takes the press; the window stays";
  }
}

TEST_F(AboutWindow, SupportLinkMailsTheAddressWhateverItsLabelSays) {
  // The new text contains no address, so the link can match only if its target comes from the
  // settings.
  about->lablSupportEmail()->Text("Assistance : ecrivez-nous");
  UrlCapture capture;
  QWidget* w = about->lablSupportEmail()->_Widget();
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  EXPECT_EQ(capture.urls, std::vector<String>{String("mailto:") + BuildSettings::kSupportEmail});
}

TEST_F(AboutWindow, APressOnTheWindowItselfClosesIt) {
  QWidget* content = fw::ContentOf(*about);
  // The controls all start at x = 20 or further right, so x = 8 hits bare window content and not a
  // label that would take the press.
  QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(8, 300));
  ProcessEvents();
  EXPECT_FALSE(about->IsOpen());
  EXPECT_FALSE(about->_Widget()->isVisible());
}

// ---- runs from Help > About -------------------------------------------------------------

bool IsAboutWindow(QWidget* w) { return dynamic_cast<winAbout*>(fw::WindowOfWidget(w)) != nullptr; }

// Ends a modal run from inside a script step: the press closes the window, and the menu choice
// that opened it can then return.
void PressOnWindow(QWidget* aboutTop) {
  QWidget* content = fw::ContentOf(*fw::WindowOfWidget(aboutTop));
  QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(8, 300));
}

// Makes no About window itself; the tests open theirs through the menu. The main window is brought
// to the front first because it has to be the window the About window is shown over.
class AboutFromTheMenu : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { menukit::StartProgramOnce(); }
  void SetUp() override { menukit::BringMainWindowToFront(); }
};

TEST_F(AboutFromTheMenu, EachChoiceShowsANewWindowModallyOverTheMainWindow) {
  std::vector<Ref<DesktopWindow>> shown;
  // Starts as true, the failing value, so the check at the end also fails if the second step never
  // ran.
  bool firstOpenDuringSecond = true;
  ModalScript script;
  // Both steps are queued before the first choice, because that choice does not return until its
  // window closes and only the script's timer can act in the meantime.
  for (int run = 0; run < 2; ++run)
    script.Then("About window", IsAboutWindow, [&](QWidget* w) {
      DesktopWindow* window = fw::WindowOfWidget(w);
      // Skipped on the first run, when nothing has been shown. On the second it reads whether the
      // earlier window is still open.
      if (!shown.empty()) firstOpenDuringSecond = shown.front()->IsOpen();
      shown.push_back(window->shared_from_this());  // held, so no later window reuses it
      EXPECT_EQ(DesktopWindow::_Frontmost(), window);
      EXPECT_TRUE(w->isModal());
      EXPECT_EQ(w->parentWidget(), winMain()->_Widget()) << "shown over the main window";
      PressOnWindow(w);
    });
  ASSERT_TRUE(menukit::ChooseFromMenu("HelpAbout"));
  // The script's step has pushed its window by now, so a size of 1 shows that the modal run ended
  // within the choice.
  ASSERT_EQ(shown.size(), 1u) << "the choice returns when its window has closed";
  ASSERT_TRUE(menukit::ChooseFromMenu("HelpAbout"));

  EXPECT_TRUE(script.AllStepsRan());
  EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_FALSE(firstOpenDuringSecond) << "one About window at a time";
}

TEST_F(AboutFromTheMenu, HelpStaysOffWhileAboutIsFrontmostAndIsUsableAgainAfter) {
  // Each flag starts at the opposite of what is expected, so a step that never runs cannot pass
  // for a correct result.
  bool helpWhileOpen = true, helpShownWhileOpen = true, fileWhileOpen = false,
       editWhileOpen = false;
  ModalScript script;
  script.Then("About window", IsAboutWindow, [&](QWidget* w) {
    // Opening a menu makes the program set the items' states anew, so the values read below belong
    // to the moment when About is in front.
    menukit::OpenMenu("HelpMenu");
    menukit::OpenMenu("FileMenu");
    helpWhileOpen = HelpMenu()->Enabled();
    // The item's own state and the Qt action the user sees are read separately, since one could
    // change without the other.
    helpShownWhileOpen = menukit::MenuInMainWindow("HelpMenu")->menuAction()->isEnabled();
    fileWhileOpen = winMain()->FileMenu()->Enabled();
    editWhileOpen = winMain()->EditMenu()->Enabled();
    // A shortcut typed into the About window selects the menu bar as well.
    QTest::keyClick(w->windowHandle(), Qt::Key_E, Qt::ControlModifier);
    // Joined with the earlier reading, so Help coming on at either moment is remembered.
    helpWhileOpen = helpWhileOpen || HelpMenu()->Enabled();
    PressOnWindow(w);
  });
  // Serves the second choice near the end of the test; without it the script would record that
  // window as unexpected.
  script.Then("About window again", IsAboutWindow, [](QWidget* w) { PressOnWindow(w); });

  ASSERT_TRUE(menukit::ChooseFromMenu("HelpAbout"));
  EXPECT_FALSE(helpWhileOpen);
  EXPECT_FALSE(helpShownWhileOpen);
  EXPECT_TRUE(fileWhileOpen) << "the other menus are not touched";
  EXPECT_TRUE(editWhileOpen);

  // The states depend on the frontmost window, so the main window is made active again before the
  // Help menu is opened and read.
  menukit::BringMainWindowToFront();
  menukit::OpenMenu("HelpMenu");
  EXPECT_TRUE(HelpMenu()->Enabled());
  EXPECT_TRUE(winMain()->HelpAbout()->Enabled());
  EXPECT_TRUE(menukit::ChooseFromMenu("HelpAbout")) << "About can be chosen again";
  EXPECT_TRUE(script.AllStepsRan());
  EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
}

// Asks a window that is made but never shown, so the answer comes from the window's own handlers
// and not from which window is in front.
TEST_F(AboutFromTheMenu, AboutWindowServesNoMenuItem) {
  auto about = DesktopWindow::Make<winAbout>();
  Ref<DesktopMenuBar> bar = MainMenuBar();
  for (const char* name : {"EditCopy", "EditPaste", "FileOpenAPicture", "FileExportPicture",
                           "HelpAbout", "FileQuit", "EditUndo"})
    EXPECT_FALSE(about->_HasMenuHandler(name)) << name;
  about->Close();
}

}  // namespace

// The main window's render, its mark controls, its two lists and its preview paint, on a
// real window (offscreen) with real pictures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>

#include "framework/core/QtConvert.h"
#include "framework/ui/SystemAccess.h"
#include "shell/App.h"
#include "shell/Startup.h"
#include "tests/support/PixelKit.h"
#include "workspace/DesktopPopupMenuLib.h"
#include "workspace/MathLib.h"
#include "workspace/winMain.h"

using namespace pixelkit;

namespace {

// Handling one event can post others, so a few passes give those a turn as well. A longer chain of
// events could still be left pending.
void ProcessEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Gives each test a fresh window, while the application object is made once and shared. Tests
// change the window through its controls and compare the stamped buffer with a reference image
// that Stamped draws from a hand-written mark.
class RenderWindow : public ::testing::Test {
 protected:
  // The main window needs the application object (for its copyright line) and the file types.
  static void SetUpTestSuite() {
    // The application object outlives a suite, so an existing one is kept and the file types are
    // not set up twice.
    if (App()) return;
    _InitFileTypes();
    _NewAppInstance();
  }
  void SetUp() override {
    win = DesktopWindow::Make<class winMain>();
    // Lets the events of opening the window run before a test starts to count paints.
    ProcessEvents();
  }
  void TearDown() override {
    // The font list override is global and would leak into later tests. Clearing it here works
    // even when an assertion ends the test early.
    fw::SetFontFamiliesForTesting(std::nullopt);
    win->Close();
  }

  // A picture as picture input leaves it: the source, and a stamped buffer of its size.
  void GivePicture(const Ref<Picture>& source) {
    // Both pictures must be in place before the redraw, since it draws the source into the stamped
    // buffer. The buffer takes the source's size, which the expected marks are also given.
    win->pPictOriginal = source;
    win->pPictStamped = std::make_shared<Picture>(source->Width(), source->Height(), 32);
    win->RedrawFinalPict();
  }
  // A deep copy, so a snapshot taken before a change still holds the old pixels after the next
  // render.
  QImage StampedPixels() const { return fw::ImageOf(*win->pPictStamped).copy(); }
  // Pending events run first, so a repaint that was asked for but not yet done is in the count.
  Integer Paints() {
    ProcessEvents();
    return win->canvDisplay()->_PaintCount();
  }

  Ref<class winMain> win;
  const Ref<Picture> card = CardPicture(640, 400);
};

TEST_F(RenderWindow, TheControlsBecomeTheMarkAsTheRenderSetsIt) {
  GivePicture(card);
  // The window's start values: "Orvanel", System, 40, Black, opacity 20, no turn.
  EXPECT_EQ(StampedPixels(), Stamped(card, Mark("Orvanel", 40, 20, 0, Color::RGB(0, 0, 0), 640, 400, "System")));

  // The change works on the controls, and the expected mark is written out in full, independent of
  // them.
  struct Step {
    const char* what;
    std::function<void()> change;
    TextShape expected;
  };
  const Color red = Color::RGB(255, 0, 0), teal = Color::RGB(0, 0x80, 0x80);
  // The steps build on each other: size 120 and opacity 100 from the third hold to the end.
  // Separators count as rows, which puts Red at 6 and Teal at 16.
  const Step steps[] = {
      {"size 500 doubled is 1000", [&] { win->slidSize()->Value(500); win->chbxDoubleSize()->Value(true); },
       Mark("Orvanel", 1000, 20, 0, Color::RGB(0, 0, 0), 640, 400, "System")},
      {"size 10 undoubled", [&] { win->slidSize()->Value(10); win->chbxDoubleSize()->Value(false); },
       Mark("Orvanel", 10, 20, 0, Color::RGB(0, 0, 0), 640, 400, "System")},
      {"colour row 6 is Red, opacity 100", [&] { win->slidSize()->Value(120); win->popmColorSelector()->SelectedRowIndex(6); win->slidTransparency()->Value(100); },
       Mark("Orvanel", 120, 100, 0, red, 640, 400, "System")},
      {"rotation 30 is minus 30 degrees", [&] { win->slidRotation()->Value(30); },
       Mark("Orvanel", 120, 100, MathLib::DegToRad(-30), red, 640, 400, "System")},
      {"the font row's text", [&] { win->popmFontSelector()->SelectedRowIndex(1); win->popmColorSelector()->SelectedRowIndex(16); },
       Mark("Orvanel", 120, 100, MathLib::DegToRad(-30), teal, 640, 400, "Small System")},
      {"the text with its line breaks", [&] { win->textMarkText()->Text("Copy\nfor the bank"); },
       Mark("Copy\nfor the bank", 120, 100, MathLib::DegToRad(-30), teal, 640, 400, "Small System")},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // No redraw is called here, so setting a control must itself bring the stamped picture up to
    // date.
    step.change();
    EXPECT_EQ(StampedPixels(), Stamped(card, step.expected));
  }
  win->slidTransparency()->Value(0);
  EXPECT_EQ(StampedPixels(), fw::ImageOf(*card)) << "transparency 0: the source itself";
  // Back to full opacity, so that the empty text alone accounts for the missing mark in the next
  // check.
  win->slidTransparency()->Value(100);
  win->textMarkText()->Text("");
  EXPECT_EQ(StampedPixels(), fw::ImageOf(*card)) << "no text: an exact copy";
}

TEST_F(RenderWindow, EveryMarkControlRerendersAndAsksForOneRepaint) {
  GivePicture(card);
  // A large, opaque mark makes the changes below show in the pixels, and leaves room to lower both
  // sliders by 30.
  win->slidSize()->Value(200);
  win->slidTransparency()->Value(100);
  struct Change {
    const char* what;
    std::function<void()> change;
  };
  const Change changes[] = {
      {"size doubler alone", [&] { win->chbxDoubleSize()->Value(!win->chbxDoubleSize()->Value()); }},
      {"size", [&] { win->slidSize()->Value(win->slidSize()->Value() - 30); }},
      {"transparency", [&] { win->slidTransparency()->Value(win->slidTransparency()->Value() - 30); }},
      {"rotation", [&] { win->slidRotation()->Value(win->slidRotation()->Value() + 20); }},
      {"colour", [&] { win->popmColorSelector()->SelectedRowIndex(win->popmColorSelector()->SelectedRowIndex() + 1); }},
      {"font", [&] { win->popmFontSelector()->SelectedRowIndex(3); }},  // the first family
      {"text", [&] { win->textMarkText()->Text(win->textMarkText()->Text() + "!"); }},
  };
  // Changes add up from one round to the next. The doubler goes on first and stays on, so the size
  // step goes from 400 to 340 pixels.
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const QImage before = StampedPixels();
    // Reading the count also drains repaints left from the round before, which would otherwise be
    // charged to this change.
    const Integer paints = Paints();
    c.change();
    EXPECT_TRUE(StampedPixels() != before);
    // No new paint would leave the canvas stale, and two would mean that one change asked for
    // repaints that were not merged.
    EXPECT_EQ(Paints(), paints + 1);
  }
}

TEST_F(RenderWindow, BeforeAnyPictureTheControlsDrawNothingAndAskForNoRepaint) {
  const Integer paints = Paints();
  win->chbxDoubleSize()->Value(true);
  win->slidSize()->Value(300);
  win->slidTransparency()->Value(70);
  win->slidRotation()->Value(-45);
  win->popmColorSelector()->SelectedRowIndex(7);
  win->popmFontSelector()->SelectedRowIndex(1);
  win->textMarkText()->Text("Not yet");
  // Paints runs the event loop first, so a repaint merely queued by one of the controls would be
  // caught too.
  EXPECT_EQ(Paints(), paints);
  EXPECT_EQ(win->pPictStamped, nullptr);

  // The settings chosen meanwhile apply to the first picture.
  GivePicture(card);
  // Size 300 doubled is 600, slider -45 becomes +45 degrees, colour row 7 is Green and font row 1
  // is Small System.
  EXPECT_EQ(StampedPixels(),
            Stamped(card, Mark("Not yet", 600, 70, MathLib::DegToRad(45), Color::RGB(0, 0xFF, 0), 640, 400, "Small System")));
  EXPECT_GT(Paints(), paints);
}

TEST_F(RenderWindow, TheColourListHasFifteenColoursInThreeGroups) {
  for (int run = 0; run < 2; ++run) {  // filling again gives the same list, not a doubled one
    win->PopulateColorMenu();
    DesktopPopupMenu& popup = *win->popmColorSelector();
    const std::vector<std::pair<String, Color>> rows = {
        {"Black", Color::RGB(0, 0, 0)},         {"White", Color::RGB(255, 255, 255)},
        {"Gray", Color::RGB(0x80, 0x80, 0x80)}, {"LightGray", Color::RGB(0xAA, 0xAA, 0xAA)},
        {"DarkGray", Color::RGB(0x55, 0x55, 0x55)}, {"", {}},
        {"Red", Color::RGB(255, 0, 0)},         {"Green", Color::RGB(0, 255, 0)},
        {"Blue", Color::RGB(0, 0, 255)},        {"Cyan", Color::RGB(0, 255, 255)},
        {"Magenta", Color::RGB(255, 0, 255)},   {"Yellow", Color::RGB(255, 255, 0)},
        {"", {}},
        {"Brown", Color::RGB(0x99, 0x66, 0x33)}, {"Orange", Color::RGB(0xFF, 0x80, 0x00)},
        {"Purple", Color::RGB(0x80, 0x00, 0x80)}, {"Teal", Color::RGB(0x00, 0x80, 0x80)}};
    // Five greys, six bright colours and four others make 15, and the two separators at rows 5 and
    // 12 bring the count to 17.
    ASSERT_EQ(popup.RowCount(), 17);
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      const bool separator = rows[i].first.empty();
      EXPECT_EQ(popup.RowIsSeparator(Integer(i)), separator);
      if (separator) {
        // A separator takes up a row number but has no tag, so code that reads the selected colour
        // must cope with nil.
        EXPECT_TRUE(popup.RowTagAt(Integer(i)).IsNil());
        continue;
      }
      EXPECT_EQ(popup.RowTextAt(Integer(i)), rows[i].first);
      EXPECT_EQ(popup.RowTagAt(Integer(i)), Variant(rows[i].second));
    }
    // Filling the list also selects its first row, so a colour is available without the user
    // choosing one.
    EXPECT_EQ(popup.SelectedRowIndex(), 0);
    EXPECT_EQ(DesktopPopupMenuLib::SelectedRowTag(popup).ColorValue(), Color::RGB(0, 0, 0));
  }
}

TEST_F(RenderWindow, TheFontListStartsWithTheTwoSystemFontsAndASeparator) {
  // Lists the rows with separators written as "-", and checks on the way that filling has selected
  // System again.
  auto rowsOf = [&] {
    std::vector<String> rows;
    DesktopPopupMenu& popup = *win->popmFontSelector();
    for (Integer i = 0; i < popup.RowCount(); ++i) rows.push_back(popup.RowIsSeparator(i) ? "-" : popup.RowTextAt(i));
    EXPECT_EQ(popup.SelectedRowIndex(), 0);
    EXPECT_EQ(popup.SelectedRowText(), "System");
    return rows;
  };
  // With no families installed the separator still stands, so the first family's row number is
  // always 3.
  fw::SetFontFamiliesForTesting(std::vector<String>{});
  win->PopulateFontMenu();
  EXPECT_EQ(rowsOf(), (std::vector<String>{"System", "Small System", "-"}));

  // Neither sorted nor stripped of duplicates: the families appear just as the system lists them.
  fw::SetFontFamiliesForTesting(std::vector<String>{"Zeta Sans", "Alpha Serif", "Zeta Sans"});
  win->PopulateFontMenu();
  EXPECT_EQ(rowsOf(), (std::vector<String>{"System", "Small System", "-", "Zeta Sans", "Alpha Serif", "Zeta Sans"}));

  fw::SetFontFamiliesForTesting(std::nullopt);
  win->PopulateFontMenu();
  std::vector<String> expected{"System", "Small System", "-"};
  for (Integer i = 0; i < System::FontCount(); ++i) expected.push_back(System::FontAt(i));
  // More than five rows means at least three real families, so the comparison below is not made on
  // an almost empty list.
  EXPECT_GT(expected.size(), 5u);
  EXPECT_EQ(rowsOf(), expected);
}

TEST_F(RenderWindow, ThePreviewShowsTheFittedPictureInsideAFrame) {
  // Calls the paint handler directly on an image, so a canvas of another size can be tried without
  // resizing the window.
  auto paintInto = [&](QSize size) {
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    const Ref<Graphics> g = fw::GraphicsOnPainter(painter, QSizeF(size));
    win->canvDisplay_Paint(*win->canvDisplay(), *g, {});
    // The painter has to let go of the image before the image is returned.
    painter.end();
    return canvas;
  };
  const QRgb frame = qPremultiply(fw::ToQ(Color::DarkBevelColor()).rgba());
  const QRgb white = qRgb(255, 255, 255);

  // Column 457 and row 559 are the last ones inside 458 x 560, so these points show that the frame
  // is not cut off at the right or bottom.
  QImage empty = paintInto(QSize(458, 560));  // before any picture: the frame alone
  EXPECT_EQ(empty.pixel(0, 0), frame);
  EXPECT_EQ(empty.pixel(457, 300), frame);
  EXPECT_EQ(empty.pixel(200, 559), frame);
  EXPECT_EQ(empty.pixel(229, 280), white);

  GivePicture(PlainPicture(1000, 500, qRgb(30, 60, 200)));
  win->textMarkText()->Text("");
  // The scale is 458 / 1000 = 0.458, the height 500 x 0.458 = 229 and the top (560 - 229) / 2 =
  // 165.5. The picture ends at 394.5, so rows 160 and 400 are bare canvas.
  const QImage shown = paintInto(QSize(458, 560));  // shrunk to 458 x 229 at (0, 165.5)
  EXPECT_EQ(shown.pixel(229, 280), qRgb(30, 60, 200));
  EXPECT_EQ(shown.pixel(229, 160), white);
  EXPECT_EQ(shown.pixel(229, 400), white);
  // Picture and frame both reach column 0, so the handler must draw the frame last. Column 1
  // already shows the picture, which makes the frame one pixel wide.
  EXPECT_EQ(shown.pixel(0, 280), frame) << "the frame lies over the picture's edge";
  EXPECT_EQ(shown.pixel(457, 280), frame);
  EXPECT_EQ(shown.pixel(1, 280), qRgb(30, 60, 200));

  // The canvas itself paints the same way (its own size is 458 x 560 in the layout).
  const QImage onScreen = win->canvDisplay()->_Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // A grabbed image is in device pixels, so its size grows with the screen's ratio, and the points
  // below are taken relative to that size.
  ASSERT_EQ(onScreen.size(), QSize(458, 560) * onScreen.devicePixelRatio());
  EXPECT_EQ(onScreen.pixel(onScreen.width() / 2, onScreen.height() / 2), qRgb(30, 60, 200));
  EXPECT_EQ(onScreen.pixel(0, onScreen.height() / 2), frame);

  // The margins are (2000 - 1000) / 2 and (1500 - 500) / 2, both 500. The picture covers x 500 to
  // 1499 and y 500 to 999, and the checks sit on either side of those edges.
  const QImage large = paintInto(QSize(2000, 1500));  // never enlarged: 1000 x 500 at (500, 500)
  EXPECT_EQ(large.pixel(500, 500), qRgb(30, 60, 200));
  EXPECT_EQ(large.pixel(1499, 999), qRgb(30, 60, 200));
  EXPECT_EQ(large.pixel(499, 700), white);
  EXPECT_EQ(large.pixel(1500, 700), white);
}

}  // namespace

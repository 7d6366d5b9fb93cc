// The main window after start-up: its settings, the layout of its fifteen controls at the
// first size and after a resize, its starting values and fixed colours, its focus order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSlider>

#include "framework/Framework.h"
#include "framework/ui/WindowAccess.h"
#include "shell/App.h"
#include "tests/support/TestApp.h"
#include "workspace/winMain.h"

namespace {
// Checks the main window as start-up leaves it, against a table of control boxes at 800 x 600 that
// Expected shifts or stretches for other sizes. The application is started once for the suite and
// the tests share one window, since winMain() returns the same one each time. A test that changes
// the size or the palette therefore puts it back before it ends, and the checks of starting values
// rely on no other test having moved a control's value.
struct Box {
  const char* name;
  int left, top, width, height;
};

// The layout at 800 x 600, in creation order.
const Box kLayout[] = {
    {"canvDisplay", 20, 20, 458, 560},       {"lablCopyright", 20, 580, 760, 20},
    {"lablText", 490, 20, 290, 20},          {"lablSize", 490, 195, 290, 21},
    {"lablTransparency", 490, 302, 290, 20}, {"slidSize", 490, 228, 290, 30},
    {"slidTransparency", 490, 334, 290, 30}, {"lablFont", 490, 130, 290, 21},
    {"popmFontSelector", 490, 163, 290, 20}, {"lablColor", 490, 376, 290, 20},
    {"popmColorSelector", 490, 408, 290, 20}, {"lablRotation", 490, 440, 290, 20},
    {"slidRotation", 490, 472, 290, 30},     {"textMarkText", 490, 52, 290, 66},
    {"chbxDoubleSize", 490, 270, 290, 20},
};

QRect Expected(const Box& b, int dx = 0, int dy = 0) {
  // Made a String so that == compares the text and not two char pointers.
  String name = b.name;
  if (name == "canvDisplay") return QRect(b.left, b.top, b.width + dx, b.height + dy);
  if (name == "lablCopyright") return QRect(b.left, b.top + dy, b.width + dx, b.height);
  return QRect(b.left + dx, b.top, b.width, b.height);  // the right column moves with the right edge
}

class MainWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::StartApplicationOnce(); }
  void SetUp() override {
    win = winMain();
    ASSERT_NE(win, nullptr);
  }
  // Sets the size of the content area and lets the events run, so that the geometry read
  // afterwards is the new layout.
  void ResizeContent(double width, double height) {
    win->Width(width);
    win->Height(height);
    testsupport::ProcessEvents();
  }
  QWidget* WidgetOf(const char* name) const { return win->Control<DesktopUIControl>(name)->_Widget(); }

  // The word class is needed because a function of the same name hides the type.
  Ref<class winMain> win;
};
}  // namespace

TEST_F(MainWindow, IsOneOpenVisibleDocumentWindowMadeOnce) {
  EXPECT_EQ(winMain(), win);
  EXPECT_EQ(DesktopWindow::_OpenWindows().size(), 1u);
  EXPECT_TRUE(win->_Widget()->isVisible());
  EXPECT_EQ(win->Title(), "Orvanel");
  EXPECT_EQ(win->Type(), DesktopWindow::Document);
  EXPECT_TRUE(win->Resizeable());
  EXPECT_FALSE(win->HasBackgroundColor());
  // The white is stored but not in use, as HasBackgroundColor is false.
  EXPECT_EQ(win->BackgroundColor(), ColorGroup(Color::RGB(255, 255, 255)));
  EXPECT_FALSE(fw::ContentOf(*win)->autoFillBackground());  // the system's background shows
  Qt::WindowFlags flags = win->_Widget()->windowFlags();
  for (auto hint : {Qt::WindowTitleHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                    Qt::WindowMaximizeButtonHint})
    EXPECT_TRUE(flags.testFlag(hint)) << int(hint);
  EXPECT_EQ(win->Controls().size(), std::size(kLayout));
  for (size_t i = 0; i < std::size(kLayout); ++i) EXPECT_EQ(win->Controls()[i]->Name(), kLayout[i].name);
}

TEST_F(MainWindow, ControlsKeepTheirEdgeDistancesWhenTheWindowIsResized) {
  struct Size {
    double width, height;
  };
  // 1333 x 601 adds an odd 533 and a single pixel, where rounding would show. The return to 800 x
  // 600 proves that repeated resizing leaves no drift.
  for (Size size : {Size{800, 600}, Size{1000, 700}, Size{1333, 601}, Size{800, 600}}) {
    ResizeContent(size.width, size.height);
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    // If the content did not take the size asked for, the offsets below would be wrong for every
    // control, so the test stops here.
    ASSERT_EQ(fw::ContentOf(*win)->size(), QSize(int(size.width), int(size.height)));
    int dx = int(size.width) - 800, dy = int(size.height) - 600;
    for (const Box& box : kLayout) EXPECT_EQ(WidgetOf(box.name)->geometry(), Expected(box, dx, dy)) << box.name;
  }
  // The worked example at 1000 x 700.
  ResizeContent(1000, 700);
  EXPECT_EQ(WidgetOf("canvDisplay")->geometry(), QRect(20, 20, 658, 660));
  EXPECT_EQ(WidgetOf("slidSize")->geometry(), QRect(690, 228, 290, 30));
  EXPECT_EQ(WidgetOf("lablCopyright")->geometry(), QRect(20, 680, 960, 20));
  // Leaves the shared window at its first size for the tests that follow.
  ResizeContent(800, 600);
}

TEST_F(MainWindow, CannotBeMadeSmallerThan800By600) {
  QWidget* window = win->_Widget();
  // Asks for less than the minimum in both directions; the content has to stay at 800 x 600 with
  // the preview's box unchanged.
  window->resize(500, 400);
  testsupport::ProcessEvents();
  EXPECT_EQ(fw::ContentOf(*win)->size(), QSize(800, 600));
  EXPECT_EQ(WidgetOf("canvDisplay")->geometry(), QRect(20, 20, 458, 560));
  EXPECT_EQ(win->MinimumWidth(), 800);
  EXPECT_EQ(win->MinimumHeight(), 600);
}

TEST_F(MainWindow, StartsWithTheLayoutsValuesAndTheCopyrightLine) {
  EXPECT_EQ(win->lablText()->Text(), "Mark text");
  EXPECT_EQ(win->lablFont()->Text(), "Font");
  EXPECT_EQ(win->lablSize()->Text(), "Size");
  EXPECT_EQ(win->lablTransparency()->Text(), "Transparency");
  EXPECT_EQ(win->lablColor()->Text(), "Color");
  EXPECT_EQ(win->lablRotation()->Text(), "Rotation");
  EXPECT_EQ(win->chbxDoubleSize()->Caption(), "Size Doubler");
  EXPECT_EQ(win->chbxDoubleSize()->VisualState(), 0);
  EXPECT_EQ(win->textMarkText()->Text(), "Orvanel");
  EXPECT_EQ(win->lablCopyright()->Text(), " \u00A9 Kelvadi 2025-2026");
  EXPECT_EQ(win->lablCopyright()->TextAlignment(), 3);
  EXPECT_EQ(win->lablCopyright()->FontName(), "SmallSystem");
  struct SliderCase {
    DesktopSlider* slider;
    Integer minimum, maximum, value;
  };
  // Each entry gives the slider with its minimum, maximum and starting value; the step sizes and
  // live scrolling checked in the loop are common to the three.
  for (const SliderCase& c : {SliderCase{win->slidSize(), 10, 500, 40}, SliderCase{win->slidTransparency(), 0, 100, 20},
                              SliderCase{win->slidRotation(), -180, 180, 0}}) {
    SCOPED_TRACE(c.slider->Name());
    EXPECT_EQ(c.slider->MinimumValue(), c.minimum);
    EXPECT_EQ(c.slider->MaximumValue(), c.maximum);
    EXPECT_EQ(c.slider->Value(), c.value);
    EXPECT_EQ(c.slider->LineStep(), 1);
    EXPECT_EQ(c.slider->PageStep(), 20);
    EXPECT_TRUE(c.slider->AllowLiveScrolling());
    // With tracking on, a QSlider reports new values while the handle is still being dragged, not
    // only on release.
    EXPECT_TRUE(static_cast<QSlider*>(c.slider->_Widget())->hasTracking());
  }
  auto* area = static_cast<QPlainTextEdit*>(win->textMarkText()->_Widget());
  EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(area->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  // Tab leaves the text area instead of typing a tab character into it.
  EXPECT_TRUE(area->tabChangesFocus());
  EXPECT_EQ(win->pOriginalFile, nullptr);
  EXPECT_EQ(win->pPictOriginal, nullptr);
  EXPECT_EQ(win->pPictStamped, nullptr);
}

TEST_F(MainWindow, LabelsAndTheMarkTextKeepTheirColoursUnderADarkPalette) {
  const QPalette original = QApplication::palette();
  QPalette dark = original;
  // The greys 30 and 230 differ from the fixed black and white, so a control that followed the
  // palette would fail the checks below.
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) dark.setColor(role, QColor(30, 30, 30));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) dark.setColor(role, QColor(230, 230, 230));
  QApplication::setPalette(dark);
  testsupport::ProcessEvents();
  for (const char* name : {"lablCopyright", "lablText", "lablFont", "lablSize", "lablTransparency", "lablColor",
                           "lablRotation"})
    EXPECT_EQ(WidgetOf(name)->palette().color(QPalette::WindowText), QColor(0, 0, 0)) << name;
  QPalette area = WidgetOf("textMarkText")->palette();
  EXPECT_EQ(area.color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_EQ(area.color(QPalette::Text), QColor(0, 0, 0));
  // This control does follow the palette, which also proves that the dark one reached the window
  // and the checks above mean something.
  EXPECT_EQ(WidgetOf("chbxDoubleSize")->palette().color(QPalette::WindowText), QColor(230, 230, 230));  // not fixed
  // The palette belongs to the whole application, so it is restored for the other tests.
  QApplication::setPalette(original);
}

TEST_F(MainWindow, TheFocusMovesThroughTheControlsInTheirTabOrder) {
  QStringList order;
  QWidget* first = WidgetOf("canvDisplay");
  QWidget* w = first;
  do {
    // Skips what Tab does not stop at, such as the labels, and widgets without a name.
    if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty()) order << w->objectName();
    // The focus chain is a ring, so the walk ends on coming back to the preview; the limit of 40
    // names is a second way out.
    w = w->nextInFocusChain();
  } while (w != first && order.size() < 40);
  // The order is not that of creation: textMarkText is made fourteenth but comes second here.
  EXPECT_EQ(order, (QStringList{"canvDisplay", "textMarkText", "popmFontSelector", "slidSize", "chbxDoubleSize",
                                "slidTransparency", "popmColorSelector", "slidRotation"}));
}

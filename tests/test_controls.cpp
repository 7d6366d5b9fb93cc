// Controls on their Qt widgets: popup rows and selection, starting values that raise no
// event, fixed colours, the canvas's paint, focus ring and drop acceptance.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QSlider>
#include <QUrl>
#include <QtTest/QTest>

#include "framework/Framework.h"
#include "tests/support/TestApp.h"

namespace {
// A bare window to host the controls. Its 300 by 200 leaves room for the largest control used
// below, the 100 by 100 canvas.
class Form : public DesktopWindow {
 public:
  void _Layout() override {
    Width(300);
    Height(200);
  }
};

// Every test gets a new form. Closing it and then running the pending events keeps work left in
// the queue from reaching the next test, and the form member still holds its reference while those
// events run.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override { form = DesktopWindow::Make<Form>(); }
  void TearDown() override {
    form->Close();
    testsupport::ProcessEvents();
  }
  template <class T>
  T* Add(const String& name, double width = 120, double height = 24) {
    T* c = form->AddControl<T>(name);
    c->Width(width);
    c->Height(height);
    return c;
  }
  Ref<Form> form;
};

// Records the text and tag of each selection event in order, taken at the moment of the event
// since the item is only lent to the handler. The handler captures this object's address, so the
// object must not be moved once bound.
struct Selections {
  std::vector<std::pair<String, Variant>> seen;
  void Bind(DesktopPopupMenu& popup) {
    popup.SelectionChanged = [this](DesktopMenuItem& item) { seen.emplace_back(item.Text(), item.Tag()); };
  }
};
}  // namespace

TEST_F(Controls, PopupRowsCarryTagsAndAddingRowsSelectsNothing) {
  auto* popup = Add<DesktopPopupMenu>("popm");
  Selections selections;
  selections.Bind(*popup);
  EXPECT_EQ(popup->LastAddedRowIndex(), -1);
  popup->AddRow("Black");
  popup->RowTagAt(popup->LastAddedRowIndex(), Variant(Color::RGB(0, 0, 0)));
  popup->AddSeparator();
  popup->AddRow("White");
  EXPECT_EQ(popup->RowCount(), 3);
  // A separator takes up a row number like any other row: Black is 0, the separator 1 and White 2.
  EXPECT_EQ(popup->LastAddedRowIndex(), 2);
  EXPECT_EQ(popup->SelectedRowIndex(), -1);
  EXPECT_EQ(popup->SelectedRowText(), "");
  // A QComboBox selects its first row by itself when it is filled from empty, so the widget is
  // checked as well as the framework's own answer.
  EXPECT_EQ(static_cast<QComboBox*>(popup->_Widget())->currentIndex(), -1);
  EXPECT_TRUE(popup->RowIsSeparator(1));
  EXPECT_FALSE(popup->RowIsSeparator(2));
  EXPECT_EQ(popup->RowTagAt(0), Variant(Color::RGB(0, 0, 0)));
  EXPECT_TRUE(popup->RowTagAt(2).IsNil());
  // Three rows end at index 2, so 3 is the first index out of range. A valid row without a tag
  // gives nil instead of throwing.
  EXPECT_THROW(popup->RowTagAt(3), OutOfBoundsException);
  EXPECT_TRUE(selections.seen.empty());
}

TEST_F(Controls, APopupRaisesSelectionChangedOncePerChangeByTheProgramOrTheUser) {
  auto* popup = Add<DesktopPopupMenu>("popm");
  for (const char* row : {"A", "B", "C"}) popup->AddRow(row);
  popup->RowTagAt(1, Variant(Integer(151)));
  Selections selections;
  selections.Bind(*popup);

  popup->SelectedRowIndex(1);
  popup->SelectedRowIndex(1);  // no change, no event
  EXPECT_EQ(popup->SelectedRowText(), "B");
  QWidget* combo = popup->_Widget();
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);  // the user picks the next row
  EXPECT_EQ(popup->SelectedRowIndex(), 2);
  popup->SelectedRowIndex(-1);  // back to no selection raises nothing
  EXPECT_EQ(static_cast<QComboBox*>(combo)->currentIndex(), -1);
  // Only the step to B and the key press to C are recorded; the repeated 1 and the return to -1
  // leave no entry.
  ASSERT_EQ(selections.seen.size(), 2u);
  EXPECT_EQ(selections.seen[0].first, "B");
  EXPECT_EQ(selections.seen[0].second, Variant(Integer(151)));
  EXPECT_EQ(selections.seen[1].first, "C");
}

TEST_F(Controls, ASeparatorRowCannotBeSelected) {
  auto* popup = Add<DesktopPopupMenu>("popm");
  popup->AddRow("System");
  popup->AddSeparator();
  popup->AddRow("Serif");
  popup->SelectedRowIndex(0);
  // Choosing the separator from the program is ignored without an error, and the earlier
  // selection, row 0, stays in place.
  popup->SelectedRowIndex(1);
  EXPECT_EQ(popup->SelectedRowIndex(), 0);
  QTest::keyClick(popup->_Widget(), Qt::Key_Down);  // skips the separator
  EXPECT_EQ(popup->SelectedRowIndex(), 2);
}

TEST_F(Controls, ValuesSetBeforeTheirEventIsBoundRunNoHandlerAndLaterOnesDo) {
  auto* slider = Add<DesktopSlider>("slid");
  auto* box = Add<DesktopCheckBox>("chbx");
  auto* area = Add<DesktopTextArea>("text", 120, 60);
  int changes = 0;
  // The range is set before the value, so that 40 already lies between 10 and 500 when it arrives.
  slider->MinimumValue(10);
  slider->MaximumValue(500);
  slider->Value(40);
  box->VisualState(1);
  area->Text("Orvanel");
  slider->ValueChanged = [&] { ++changes; };
  box->ValueChanged = [&] { ++changes; };
  area->TextChanged = [&] { ++changes; };
  EXPECT_EQ(changes, 0);
  // Each of these three lines changes its control's value once, which gives the count of 3.
  slider->Value(41);
  box->Value(false);
  area->Text("Other");
  EXPECT_EQ(changes, 3);
  // Live scrolling corresponds to the Qt slider's tracking: with it off, QSlider reports a drag's
  // new value only when the handle is released.
  slider->AllowLiveScrolling(false);
  EXPECT_FALSE(static_cast<QSlider*>(slider->_Widget())->hasTracking());
}

TEST_F(Controls, AnExceptionInAnEventHandlerIsHandledAndTheControlKeepsWorking) {
  auto* slider = Add<DesktopSlider>("slid");
  int calls = 0;
  slider->ValueChanged = [&] {
    ++calls;
    throw IOException("Handler failed.");
  };
  // Has to exist before the first value is set, because each throwing handler ends in a message
  // whose text it collects.
  testsupport::ModalAnswerer answer;
  slider->Value(5);
  slider->Value(6);
  // The second call shows that the handler stays bound after throwing, and the value 6 stands
  // although its handler failed.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(slider->Value(), 6);
  EXPECT_EQ(answer.Texts(), (QStringList{"An unexpected problem occurred: Handler failed.",
                                         "An unexpected problem occurred: Handler failed."}));
}

TEST_F(Controls, TheCanvasPaintsThroughItsEventAndDrawsAFocusRingWhenAllowed) {
  auto* canvas = Add<DesktopCanvas>("canv", 60, 40);
  canvas->AllowFocus(true);
  canvas->AllowFocusRing(false);
  std::vector<QSizeF> painted;
  canvas->Paint = [&](Graphics& g, const std::vector<Rect>&) {
    painted.emplace_back(g.Width(), g.Height());
    g.DrawingColor(Color::RGB(255, 255, 255));
    g.DrawRectangle(0, 0, g.Width(), g.Height());
  };
  // Qt gives keyboard focus only to a widget in the active window, so the window is activated
  // before the canvas asks for it.
  QApplication::setActiveWindow(form->_Widget());
  canvas->SetFocus();
  ASSERT_TRUE(canvas->HasFocus());
  // Grabbing renders the widget at once, which runs the Paint handler without waiting for the
  // event loop.
  QImage withoutRing = canvas->_Widget()->grab().toImage();
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(painted.back(), QSizeF(60, 40));
  EXPECT_GE(canvas->_PaintCount(), 1);
  canvas->AllowFocusRing(true);
  QImage withRing = canvas->_Widget()->grab().toImage();
  QColor highlight = canvas->_Widget()->palette().color(QPalette::Highlight);
  // The point (30, 1) is halfway along the top edge of the 60 wide canvas. Paint fills the whole
  // area white, so finding the highlight colour there means that the ring is drawn over the
  // program's own painting.
  EXPECT_EQ(withRing.pixelColor(30, 1).rgb(), highlight.rgb());
  EXPECT_NE(withoutRing.pixelColor(30, 1).rgb(), highlight.rgb());
}

TEST_F(Controls, TheCanvasRefusesADragItCannotTakeBeforeTheDrop) {
  // Registered first so that the name image/png given to AcceptFileDrop can be matched to files
  // ending in .png.
  fw::FileTypeRegistry::Register(FileType{"image/png", ".png", "PNGf", "", "", true, "", "public.png"});
  auto* canvas = Add<DesktopCanvas>("canv", 100, 100);
  canvas->AcceptFileDrop("image/png");
  bool refuse = false;
  int enters = 0;
  // Returning true from this handler refuses the drag. It reads refuse by reference, so the test
  // can change the answer between two drags.
  canvas->DragEnter = [&](DragItem&, Integer) {
    ++enters;
    return refuse;
  };
  auto dragEnter = [&](QMimeData& data) {
    // The event only points to the data; sendEvent delivers it before returning, so the caller's
    // object is still alive throughout.
    QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas->_Widget(), &event);
    return event.isAccepted();
  };
  QMimeData text;
  text.setText("hello");
  QMimeData png;
  png.setUrls({QUrl::fromLocalFile("/tmp/card.png")});
  EXPECT_FALSE(dragEnter(text));
  EXPECT_EQ(enters, 0);  // refused before the program sees it
  EXPECT_TRUE(dragEnter(png));
  refuse = true;
  EXPECT_FALSE(dragEnter(png));
  EXPECT_EQ(enters, 2);
}

TEST_F(Controls, LabelsShowPlainTextWithTheirAlignment) {
  auto* label = Add<DesktopLabel>("labl");
  // The tags must come back as typed, since a label treats its text as plain characters and not as
  // markup.
  label->Text("<b>not bold</b>");
  label->TextAlignment(2);
  EXPECT_EQ(label->Text(), "<b>not bold</b>");
  EXPECT_EQ(label->TextAlignment(), 2);
  label->TextAlignment(3);
  EXPECT_EQ(label->TextAlignment(), 3);
  label->Multiline(true);
  EXPECT_TRUE(label->Multiline());
}

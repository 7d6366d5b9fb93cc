// Windows of the framework: construction order, edge locks, kinds and placement, closing
// and its release, modal runs with their Default and Cancel buttons, mouse presses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include "framework/Framework.h"
#include "framework/ui/WindowAccess.h"
#include "tests/support/TestApp.h"

namespace {
// A window whose construction steps and events a test chooses; it logs what ran.
struct Script {
  // Each step is optional; an empty function is skipped and only the log entry remains.
  std::function<void(DesktopWindow&)> layout, controls, opening;
  // Not owned: the vector must outlive the window. Null turns logging off.
  std::vector<String>* log = nullptr;
};

// Turns the framework's virtual calls into log entries and counters, and runs the script's
// function where one is set. The script is moved into the window, so its lambdas live as long as
// the window does.
class ProbeWindow : public DesktopWindow {
 public:
  explicit ProbeWindow(Script script) : script_(std::move(script)) {}
  void _Layout() override { Step("Layout", script_.layout); }
  void CreateControls() override { Step("CreateControls", script_.controls); }
  void AddMenuHandlers() override { Log("AddMenuHandlers"); }
  void Event_Opening() override {
    // The log text records whether the widget was already visible, which lets a test tell an
    // Opening before the first show from one after it.
    Log(IsVisibleOnScreen() ? "Opening (shown)" : "Opening");
    if (script_.opening) script_.opening(*this);
  }
  void Event_Closing() override {
    // Counted apart from the log, so tests without a log can still check that closing was raised
    // once.
    ++closings;
    Log("Closing");
  }
  bool Event_MouseDown(Integer x, Integer y) override {
    mouseDowns.push_back({int(x), int(y)});
    return false;
  }
  bool IsVisibleOnScreen() const { return _Widget()->isVisible(); }

  int closings = 0;
  std::vector<QPoint> mouseDowns;

 private:
  void Log(const String& what) {
    if (script_.log) script_.log->push_back(what);
  }
  void Step(const String& what, const std::function<void(DesktopWindow&)>& f) {
    // Logged before the function runs, so a step that throws still leaves its entry.
    Log(what);
    if (f) f(*this);
  }
  Script script_;
};

// Makes a control of type T, sets its box and then sets all four locks. A letter missing from
// `locks` clears that lock, so "RB" leaves left and top free. The returned pointer belongs to the
// window.
template <class T>
T* Add(DesktopWindow& w, const String& name, QRect box, const String& locks) {
  T* c = w.AddControl<T>(name);
  c->Left(box.x());
  c->Top(box.y());
  c->Width(box.width());
  c->Height(box.height());
  c->LockLeft(locks.find('L') != String::npos);
  c->LockTop(locks.find('T') != String::npos);
  c->LockRight(locks.find('R') != String::npos);
  c->LockBottom(locks.find('B') != String::npos);
  return c;
}

Script SizedWindow(double width, double height, Integer kind = DesktopWindow::Document) {
  Script s;
  // Captures by value, because the function runs later, inside Make, when the parameters of this
  // call are gone.
  s.layout = [=](DesktopWindow& w) {
    w.Width(width);
    w.Height(height);
    w.Type(kind);
  };
  return s;
}

// A modal dialog with an OK (Default) and a Cancel (Cancel) button that record their press.
struct Dialog {
  // The button handlers point back at this Dialog, so it has to stay at one address and outlive
  // every press; Make therefore hands it out on the heap.
  Ref<ProbeWindow> window;
  std::vector<String> pressed;
  // Read at the moment of the press, so a test may change it after Make.
  bool closeOnPress = true;

  static std::unique_ptr<Dialog> Make(bool withCancel = true) {
    auto d = std::make_unique<Dialog>();
    Script s = SizedWindow(300, 120, DesktopWindow::ModalDialog);
    // The handlers get the plain pointer because `d` itself is moved out on return. The object it
    // owns does not move, so the pointer stays good.
    Dialog* raw = d.get();
    s.controls = [raw, withCancel](DesktopWindow& w) {
      auto* ok = Add<DesktopButton>(w, "btnOK", {200, 80, 80, 24}, "RB");
      ok->Default(true);
      ok->Pressed = [raw, &w] { raw->Pressed(w, "OK"); };
      if (!withCancel) return;
      auto* cancel = Add<DesktopButton>(w, "btnCancel", {110, 80, 80, 24}, "RB");
      cancel->Cancel(true);
      cancel->Pressed = [raw, &w] { raw->Pressed(w, "Cancel"); };
    };
    d->window = DesktopWindow::Make<ProbeWindow>(s);
    return d;
  }
  void Pressed(DesktopWindow& w, const String& which) {
    // Recorded before the window closes or hides, so the press is noted whatever closing sets off.
    pressed.push_back(which);
    if (closeOnPress) {
      w.Close();
    } else {
      // Hiding ends the modal run but leaves the window open, so its caller can still ask it for
      // values.
      w.Hide();
    }
  }
};

class Windows : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto& w : DesktopWindow::_OpenWindows()) w->Close();
    // A closed window is released on a later turn of the loop; running the events here keeps it
    // from reaching into the next test.
    testsupport::ProcessEvents();
  }
};
}  // namespace

TEST_F(Windows, AreBuiltInTheirStepsThenOpenedThenShown) {
  std::vector<String> log;
  Script s = SizedWindow(200, 100);
  s.log = &log;
  s.controls = [&log](DesktopWindow& w) {
    for (const char* name : {"first", "second"}) {
      auto* c = w.AddControl<DesktopCanvas>(name);
      // `name` is captured by value because the loop variable changes before the handler runs.
      c->Opening = [&log, name] { log.push_back(String(name) + ".Opening"); };
    }
  };
  auto w = DesktopWindow::Make<ProbeWindow>(s);
  // The controls open in the order they were added and before their window. "Opening" without
  // "(shown)" proves that the window's own event comes before it is visible.
  EXPECT_EQ(log, (std::vector<String>{"Layout", "CreateControls", "AddMenuHandlers", "first.Opening",
                                      "second.Opening", "Opening"}));
  EXPECT_TRUE(w->IsVisibleOnScreen());
  EXPECT_TRUE(w->IsOpen());
  EXPECT_EQ(w->Control<DesktopCanvas>("second")->_Widget()->objectName(), "second");
  // A known name asked for with the wrong type raises just as an unknown name does; neither gives
  // back null.
  EXPECT_THROW(w->Control<DesktopLabel>("second"), NilObjectException);
  EXPECT_THROW(w->Control<DesktopCanvas>("third"), NilObjectException);
}

TEST_F(Windows, AnExceptionWhileBuildingLeavesNoOpenWindowAndReachesTheCaller) {
  Script s = SizedWindow(200, 100);
  // Opening is the last building step, so by now the window and its controls exist and have to be
  // taken back.
  s.opening = [](DesktopWindow&) { throw IOException("No."); };
  size_t before = DesktopWindow::_OpenWindows().size();
  EXPECT_THROW(DesktopWindow::Make<ProbeWindow>(s), IOException);
  EXPECT_EQ(DesktopWindow::_OpenWindows().size(), before);
}

TEST_F(Windows, ControlsKeepTheirDistancesToTheirLockedEdges) {
  struct Case {
    const char* name;
    const char* locks;
    QRect at400x300, at500x350;
  };
  // The window grows by 100 x 50. "tr" keeps its 20 to the right edge, so x goes from 300 to 400.
  // "ltrb" is held on all sides and stretches from 200 x 200 to 300 x 250. "lrb" has no top lock,
  // so it widens but moves down from 270 to 320 at its height of 20. "b" has neither side lock and
  // keeps its x of 150.
  const Case cases[] = {
      {"lt", "LT", {10, 10, 50, 20}, {10, 10, 50, 20}},      {"tr", "TR", {300, 10, 80, 20}, {400, 10, 80, 20}},
      {"ltrb", "LTRB", {10, 40, 200, 200}, {10, 40, 300, 250}}, {"lrb", "LRB", {10, 270, 380, 20}, {10, 320, 480, 20}},
      {"b", "B", {150, 250, 40, 20}, {150, 300, 40, 20}},      {"rb", "RB", {330, 260, 60, 30}, {430, 310, 60, 30}},
  };
  Script s = SizedWindow(400, 300);
  s.controls = [&](DesktopWindow& w) {
    for (const Case& c : cases) Add<DesktopCanvas>(w, c.name, c.at400x300, c.locks);
  };
  auto w = DesktopWindow::Make<ProbeWindow>(s);
  testsupport::ProcessEvents();
  for (const Case& c : cases) EXPECT_EQ(w->Control<DesktopCanvas>(c.name)->_Widget()->geometry(), c.at400x300) << c.name;
  w->Width(500);
  w->Height(350);
  testsupport::ProcessEvents();
  // Width and Height set the content area, not the outer frame with its decorations.
  EXPECT_EQ(fw::ContentOf(*w)->size(), QSize(500, 350));
  for (const Case& c : cases) {
    DesktopCanvas* canvas = w->Control<DesktopCanvas>(c.name);
    EXPECT_EQ(canvas->_Widget()->geometry(), c.at500x350) << c.name;
    // The control's own properties must follow the widget's geometry, not keep the values they
    // were first given.
    EXPECT_EQ(QRect(int(canvas->Left()), int(canvas->Top()), int(canvas->Width()), int(canvas->Height())), c.at500x350);
  }
}

TEST_F(Windows, KindsGiveTheirDecorationsAndAFixedWindowKeepsItsSize) {
  Script s = SizedWindow(400, 530, DesktopWindow::Utility);
  // Replaces the layout made by SizedWindow, which is why size and kind are given again.
  s.layout = [](DesktopWindow& w) {
    w.Width(400);
    w.Height(530);
    w.Type(DesktopWindow::Utility);
    w.HasMinimizeButton(false);
    w.HasMaximizeButton(false);
    w.Resizeable(false);
  };
  auto w = DesktopWindow::Make<ProbeWindow>(s);
  w->Show();
  testsupport::ProcessEvents();
  Qt::WindowFlags flags = w->_Widget()->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(w->_Widget()->windowType(), Qt::Dialog);
  QWidget* content = fw::ContentOf(*w);
  EXPECT_EQ(content->size(), QSize(400, 530));
  // Resizes the widget behind the framework's back, as the window system could; the content must
  // still be 400 x 530.
  w->_Widget()->resize(600, 700);
  testsupport::ProcessEvents();
  EXPECT_EQ(content->size(), QSize(400, 530));
}

TEST_F(Windows, PlacementOneCentresOnTheScreenAndTwoOverTheParent) {
  Script s = SizedWindow(300, 200);
  s.layout = [](DesktopWindow& w) {
    w.Width(300);
    w.Height(200);
    w.DefaultLocation(DesktopWindow::MainScreen);
  };
  auto w = DesktopWindow::Make<ProbeWindow>(s);
  testsupport::ProcessEvents();
  QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
  // The distance adds up both axes, and QRect::center() rounds to whole pixels: a width of 300 at
  // x 0 gives 149. Two pixels allow for that.
  EXPECT_LE((w->_Widget()->frameGeometry().center() - screenCentre).manhattanLength(), 2);

  auto dialog = Dialog::Make();
  // Set after building but before the dialog is shown, so the placement has to be worked out at
  // the time of showing.
  dialog->window->DefaultLocation(DesktopWindow::ParentWindow);
  QPoint parentCentre = w->_Widget()->frameGeometry().center();
  QPoint dialogCentre;
  // ShowModal does not return until the dialog is done, so the measuring and the closing are
  // queued first and run inside its loop.
  QTimer::singleShot(0, [&] {
    dialogCentre = dialog->window->_Widget()->frameGeometry().center();
    dialog->window->Close();
  });
  dialog->window->ShowModal(w.get());
  EXPECT_LE((dialogCentre - parentCentre).manhattanLength(), 2);
}

TEST_F(Windows, ClosingRaisesClosingOnceAndReleasesTheWindowOnTheNextTurn) {
  auto w = DesktopWindow::Make<ProbeWindow>(SizedWindow(200, 100));
  // Watches the window's lifetime without prolonging it.
  std::weak_ptr<ProbeWindow> weak = w;
  w->_Widget()->close();  // the close box
  // The window is already closed here; a second close, by the other route, must not raise Closing
  // again.
  w->Close();
  EXPECT_EQ(w->closings, 1);
  EXPECT_FALSE(w->IsOpen());
  EXPECT_FALSE(w->IsVisibleOnScreen());
  EXPECT_TRUE(DesktopWindow::_OpenWindows().empty());
  // Drops the test's own reference. What still holds the window is the framework, which lets go
  // once the loop has had a turn.
  w.reset();
  EXPECT_FALSE(weak.expired());  // not inside its own event
  testsupport::ProcessEvents();
  EXPECT_TRUE(weak.expired());
}

TEST_F(Windows, AModalDialogAnswersEscapeReturnAndItsCloseBoxThroughItsButtons) {
  struct Case {
    const char* what;
    std::function<void(QWidget*)> act;
    bool withCancel;
    std::vector<String> pressed;
    int closings;
  };
  // The close box counts as pressing Cancel when there is such a button; without one the dialog
  // just closes and no press is recorded. Either way Closing is raised once.
  const Case cases[] = {
      {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, true, {"Cancel"}, 1},
      {"Return", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, true, {"OK"}, 1},
      {"close box", [](QWidget* w) { w->close(); }, true, {"Cancel"}, 1},
      {"close box, no Cancel", [](QWidget* w) { w->close(); }, false, {}, 1},
  };
  auto parent = DesktopWindow::Make<ProbeWindow>(SizedWindow(400, 300));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dialog = Dialog::Make(c.withCancel);
    DesktopWindow* frontmostDuringRun = nullptr;
    // Queued before ShowModal because that call blocks. The action runs in the modal loop, which
    // is also the only time the dialog is expected to be frontmost.
    QTimer::singleShot(0, [&] {
      frontmostDuringRun = DesktopWindow::_Frontmost();
      c.act(dialog->window->_Widget());
    });
    dialog->window->ShowModal(parent.get());
    EXPECT_EQ(frontmostDuringRun, dialog->window.get());
    EXPECT_EQ(dialog->pressed, c.pressed);
    EXPECT_EQ(dialog->window->closings, c.closings);
    EXPECT_FALSE(dialog->window->IsOpen());
  }
  // One parent serves all four runs, so ending a dialog must not close the window under it.
  EXPECT_TRUE(parent->IsOpen());
}

TEST_F(Windows, ADialogHiddenAtTheEndOfItsModalRunBelongsToItsCaller) {
  auto parent = DesktopWindow::Make<ProbeWindow>(SizedWindow(400, 300));
  auto dialog = Dialog::Make();
  dialog->closeOnPress = false;  // OK hides the dialog, as a dialog that is asked afterwards does
  QTimer::singleShot(0, [&] { QTest::keyClick(dialog->window->_Widget(), Qt::Key_Return); });
  dialog->window->ShowModal(parent.get());
  EXPECT_EQ(dialog->pressed, (std::vector<String>{"OK"}));
  // The run is over but nothing closed the dialog, so it still counts as open.
  EXPECT_TRUE(dialog->window->IsOpen());
  std::weak_ptr<ProbeWindow> weak = dialog->window;
  // The last reference outside the framework. The window must go away after this without a call to
  // Close, so hiding has to leave the caller as its owner.
  dialog->window.reset();
  testsupport::ProcessEvents();
  EXPECT_TRUE(weak.expired());
}

TEST_F(Windows, AMousePressOnTheContentReachesTheWindowAndOneOnAControlDoesNot) {
  Script s = SizedWindow(300, 200);
  s.controls = [](DesktopWindow& w) { Add<DesktopLabel>(w, "labl", {100, 100, 100, 20}, "LT"); };
  auto w = DesktopWindow::Make<ProbeWindow>(s);
  testsupport::ProcessEvents();
  QTest::mouseClick(fw::ContentOf(*w), Qt::LeftButton, {}, QPoint(30, 40));
  int labelPresses = 0;
  // The comma expression counts the press and returns false. Even with that answer the press must
  // not go on to the window.
  w->Control<DesktopLabel>("labl")->MouseDown = [&](Integer, Integer) { return ++labelPresses, false; };
  QTest::mouseClick(w->Control<DesktopLabel>("labl")->_Widget(), Qt::LeftButton, {}, QPoint(5, 5));
  // Only the first click is there, in coordinates of the content area.
  EXPECT_EQ(w->mouseDowns, (std::vector<QPoint>{QPoint(30, 40)}));
  EXPECT_EQ(labelPresses, 1);
}

TEST_F(Windows, TheImplicitInstanceIsFoundWhileItsWindowIsOpen) {
  EXPECT_EQ(DesktopWindow::_ImplicitInstance<ProbeWindow>(), nullptr);
  auto w = DesktopWindow::Make<ProbeWindow>(SizedWindow(200, 100));
  // Make alone does not register a window as the implicit instance; that takes the explicit call
  // below.
  EXPECT_EQ(DesktopWindow::_ImplicitInstance<ProbeWindow>(), nullptr);
  w->_SetImplicitInstance(typeid(ProbeWindow));
  EXPECT_EQ(DesktopWindow::_ImplicitInstance<ProbeWindow>(), w);
  w->Close();
  // Closing ends the registration at once, although `w` still keeps the object alive.
  EXPECT_EQ(DesktopWindow::_ImplicitInstance<ProbeWindow>(), nullptr);
}

TEST_F(Windows, ABackgroundColourShowsOnlyWhenTheWindowHasOne) {
  auto w = DesktopWindow::Make<ProbeWindow>(SizedWindow(200, 100));
  w->BackgroundColor(ColorGroup(Color::RGB(10, 20, 30)));
  // The colour is stored but not painted until the flag is set, so the order of the two calls is
  // free.
  EXPECT_FALSE(fw::ContentOf(*w)->autoFillBackground());
  w->HasBackgroundColor(true);
  EXPECT_TRUE(fw::ContentOf(*w)->autoFillBackground());
  EXPECT_EQ(fw::ContentOf(*w)->palette().color(QPalette::Window), QColor(10, 20, 30));
}

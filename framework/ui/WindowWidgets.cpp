/*
 * Applies a DesktopWindow's stored properties to its Qt window and content area, and turns Qt's
 * events into actions on the DesktopWindow. The stored width and height are those of the content;
 * the room for a menu bar inside the window is added when the Qt window is sized. Content resizes
 * come back through FollowContentResize, which updates the stored size and adjusts the locked
 * controls. Close and key events press a matching button or close the window, and hiding the
 * window ends its modal loop. The widgets act on their owner only while that pointer is set.
 */
#include "framework/ui/WindowWidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "framework/core/QtConvert.h"
#include "framework/ui/DesktopControls.h"
#include "framework/ui/DesktopWindowImpl.h"
#include "framework/ui/Runtime.h"

using Hooks = DesktopWindowHooks;

namespace {
int Pixels(double v) { return int(std::lround(v)); }

// Qt takes size limits from 0 to QWIDGETSIZE_MAX, so a negative limit becomes 0.
int QtLimit(double v) { return std::clamp(Pixels(v), 0, QWIDGETSIZE_MAX); }

Qt::WindowFlags BaseFlagsFor(Integer kind) {
  return kind == DesktopWindow::Document ? Qt::WindowFlags(Qt::Window) : Qt::WindowFlags(Qt::Dialog);
}

// The height the menu bar takes from the window at the given width; 0 without a bar or with a
// native one, which lies outside the window.
int MenuBarExtra(const QMainWindow& window, int width) {
  auto* bar = qobject_cast<QMenuBar*>(window.menuWidget());
  if (!bar || bar->isNativeMenuBar()) return 0;
  if (bar->isVisible() || window.isVisible()) return bar->height();
  // Before the first show the bar has no real height yet. Polishing applies the style its size
  // depends on, and a narrow width may wrap the bar onto more rows.
  bar->ensurePolished();
  return bar->hasHeightForWidth() ? bar->heightForWidth(width) : bar->sizeHint().height();
}
}  // namespace

void DesktopWindowHooks::ApplyFlags(DesktopWindow& w) {
  auto& d = Of(w);
  // CustomizeWindowHint switches off the default decorations, so that the hints added below decide
  // what shows.
  Qt::WindowFlags flags = BaseFlagsFor(d.type) | Qt::CustomizeWindowHint;
  flags |= d.hasTitleBar ? Qt::WindowTitleHint : Qt::FramelessWindowHint;
  if (d.hasCloseButton) flags |= Qt::WindowCloseButtonHint;
  if (d.type == DesktopWindow::Document && d.hasMinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
  if (d.type == DesktopWindow::Document && d.hasMaximizeButton && d.resizeable)
    flags |= Qt::WindowMaximizeButtonHint;
  // Setting window flags hides the window, so unchanged flags are left alone and a visible window
  // is shown again afterwards.
  if (d.window->windowFlags() == flags) return;
  bool wasVisible = d.window->isVisible();
  d.window->setWindowFlags(flags);
  if (wasVisible) d.window->show();
}

void DesktopWindowHooks::ApplySizeLimits(DesktopWindow& w) {
  auto& d = Of(w);
  if (!d.resizeable) {
    // Fixed on the window itself too, so that the window manager offers no resizing.
    int width = QtLimit(d.width), height = QtLimit(d.height);
    d.content->setFixedSize(width, height);
    // With content of 400 by 300 and a menu bar 22 high, the window is fixed at 400 by 322.
    d.window->setFixedSize(width, height + MenuBarExtra(*d.window, width));
    return;
  }
  // Lifts the fixed size left from a time when the window was not resizeable; the limits then sit
  // on the content alone.
  d.window->setMinimumSize(0, 0);
  d.window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  d.content->setMinimumSize(QtLimit(d.minWidth), QtLimit(d.minHeight));
  d.content->setMaximumSize(QtLimit(d.maxWidth), QtLimit(d.maxHeight));
}

void DesktopWindowHooks::ApplyBackground(DesktopWindow& w) {
  auto& d = Of(w);
  if (d.hasBackground) {
    QPalette palette = d.content->palette();
    palette.setColor(QPalette::Window, fw::ToQ(d.background.Value));
    d.content->setPalette(palette);
    // A child widget paints its palette's window colour only with this on; the other branch
    // returns to the inherited look.
    d.content->setAutoFillBackground(true);
  } else {
    d.content->setPalette(QPalette());
    d.content->setAutoFillBackground(false);
  }
}

void DesktopWindowHooks::ApplyTabOrder(DesktopWindow& w) {
  // Qt chains only widgets that can take the focus.
  std::vector<QWidget*> order;
  std::vector<DesktopUIControl*> controls = w.Controls();
  // Stable, so controls with equal tab indexes keep their order in the window.
  std::stable_sort(controls.begin(), controls.end(),
                   [](auto* a, auto* b) { return a->TabIndex() < b->TabIndex(); });
  for (DesktopUIControl* c : controls)
    if (c->_Widget() && c->_Widget()->focusPolicy() != Qt::NoFocus) order.push_back(c->_Widget());
  // Each call puts the second widget right after the first, so the pairs must be linked from front
  // to back: A to B, then B to C.
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void DesktopWindowHooks::ResizeToContent(DesktopWindow& w) {
  auto& d = Of(w);
  int width = Pixels(d.width), height = Pixels(d.height);
  d.window->resize(width, height + MenuBarExtra(*d.window, width));
  // In a visible window the content's own resize event brings the controls along.
  if (d.window->isVisible()) return;
  // A hidden widget gets its resize event only when shown: the controls follow now.
  d.content->resize(width, height);
  // Records the new size as laid out, so for whole-number sizes the event delivered at the first
  // show finds no difference and moves nothing twice.
  FollowContentResize(w, d.width, d.height);
}

void DesktopWindowHooks::CorrectMenuBarExtra(DesktopWindow& w) {
  auto& d = Of(w);
  // A full-screen or maximised window takes its size from the screen, not from the stored height.
  if (d.fullScreen || d.window->isMaximized()) return;
  // The fixed size must be renewed with the bar's present height first, or it would hold back the
  // resize below.
  if (!d.resizeable) ApplySizeLimits(w);
  // If the bar was estimated at 20 but is 24 high, a window of 320 leaves 296 of the wanted 300
  // for the content; the missing 4 make the window 324.
  int missing = Pixels(d.height) - d.content->height();
  if (missing != 0) d.window->resize(d.window->width(), d.window->height() + missing);
}

void DesktopWindowHooks::PlaceOnFirstShow(DesktopWindow& w) {
  auto& d = Of(w);
  if (d.placed) return;
  // Set even when no position is chosen below, so a later show never moves the window again.
  d.placed = true;
  QRect area;
  if (d.location == DesktopWindow::ParentWindow && d.modalParent) {
    area = d.modalParent->window()->frameGeometry();
  } else if (d.location == DesktopWindow::MainScreen || d.location == DesktopWindow::ParentWindow) {
    // Also serves a ParentWindow location without a modal parent. Other locations leave the area
    // empty, and the window is not moved.
    if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
  }
  if (area.isEmpty()) return;
  QSize size = d.window->size();
  // For an area of 1000 by 800 at (0, 0) the centre is (499, 399), so a window of 400 by 300 goes
  // to (299, 249).
  d.window->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

void DesktopWindowHooks::FollowContentResize(DesktopWindow& w, double width, double height) {
  auto& d = Of(w);
  // Differences are taken from the size last laid out, not from the stored width and height, which
  // may already hold the new size when ResizeToContent calls.
  double dx = width - d.laidOutWidth, dy = height - d.laidOutHeight;
  d.laidOutWidth = width;
  d.laidOutHeight = height;
  d.width = width;
  d.height = height;
  if (dx == 0 && dy == 0) return;
  // Locks on both sides stretch a control, a lock on the far side alone moves it, and without a
  // far lock it stays. When the content grows from 400 to 450, a control at 300 with width 80 gets
  // width 130 if locked left and right, or moves to 350 if locked right only.
  for (auto& c : d.controls) {
    if (c->LockRight()) {
      if (c->LockLeft()) {
        c->Width(c->Width() + dx);
      } else {
        c->Left(c->Left() + dx);
      }
    }
    if (c->LockBottom()) {
      if (c->LockTop()) {
        c->Height(c->Height() + dy);
      } else {
        c->Top(c->Top() + dy);
      }
    }
  }
}

// Presses the first enabled and visible button marked as cancel or default. False tells the caller
// that nothing was pressed, so that it can fall back to its own action.
bool DesktopWindowHooks::PressButton(DesktopWindow& w, bool cancelButton) {
  for (auto& c : Of(w).controls) {
    auto* button = dynamic_cast<DesktopButton*>(c.get());
    if (!button || !button->Enabled() || !button->Visible()) continue;
    if (cancelButton ? button->Cancel() : button->Default()) {
      button->Press();
      return true;
    }
  }
  return false;
}

void DesktopWindowHooks::CloseBoxPressed(DesktopWindow& w) {
  // In a modal dialog the close box acts as the cancel button, and the window closes directly only
  // if there is no usable one.
  if (w.Type() == DesktopWindow::ModalDialog && PressButton(w, true)) return;
  w.Close();
}

void DesktopWindowHooks::ModalWindowHidden(DesktopWindow& w) {
  // Tied to hiding rather than closing, so the modal run ends however the window disappears.
  if (Of(w).modalLoop) Of(w).modalLoop->quit();
}

// --- the widgets ------------------------------------------------------------------------

namespace fw {
WindowWidget::WindowWidget(DesktopWindow* owner_) : owner(owner_) {}

void WindowWidget::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps Qt from closing the window itself; whether it closes is left to the
  // cancel button or to Close.
  event->ignore();
  if (owner) Hooks::CloseBoxPressed(*owner);
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
  bool handled = false;
  if (owner && event->modifiers() == Qt::NoModifier) {
    if (event->key() == Qt::Key_Escape) handled = Hooks::PressButton(*owner, true);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) handled = Hooks::PressButton(*owner, false);
  }
  // Keys that pressed no button go on to Qt's normal handling.
  if (!handled) QMainWindow::keyPressEvent(event);
}

void WindowWidget::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  if (owner) Hooks::ModalWindowHidden(*owner);
}

ContentWidget::ContentWidget(DesktopWindow* owner_) : owner(owner_) {}

void ContentWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Reports the content's size, without the menu bar, whether the user or the program resized the
  // window.
  if (owner) Hooks::FollowContentResize(*owner, width(), height());
}

void ContentWidget::mousePressEvent(QMouseEvent* event) {
  // Accepting the press keeps it from travelling on to the parent window.
  event->accept();
  if (!owner) return;
  QPoint p = event->position().toPoint();
  // The position is relative to the content's top left, as control positions are. Dispatch keeps
  // an exception from the handler out of Qt.
  fw::Dispatch([this, p] { owner->Event_MouseDown(p.x(), p.y()); });
}
}  // namespace fw

/*
 * Keeps a control's settings in its own fields and passes them on to a Qt widget that may be
 * missing or already destroyed, so widget access is guarded by a null check. The subclass hands
 * over its widget through _Adopt; _Attach then names it, places it in the window's content and
 * applies the stored geometry and visibility. Text controls keep font and colour the same way and
 * funnel their setters into _ApplyFont and _ApplyColors.
 */
#include "framework/ui/DesktopUIControl.h"

#include <QCoreApplication>
#include <QWidget>
#include <cmath>

#include "framework/core/QtConvert.h"
#include "framework/gfx/GfxAccess.h"
#include "framework/ui/ControlAccess.h"
#include "framework/ui/WindowAccess.h"

namespace {
Qt::CursorShape ShapeOf(System::Cursors cursor) {
  switch (cursor) {
    case System::Cursors::FingerPointer: return Qt::PointingHandCursor;
    case System::Cursors::IBeam: return Qt::IBeamCursor;
    case System::Cursors::Wait: return Qt::WaitCursor;
    case System::Cursors::StandardPointer: break;
  }
  return Qt::ArrowCursor;
}
}  // namespace

DesktopUIControl::DesktopUIControl() : context_(new QObject) {}

// The order matters: cutting the back link first means a widget that outlives the control no
// longer points to it, and deleting the context drops the destroyed handler before the widget
// itself may be deleted.
DesktopUIControl::~DesktopUIControl() {
  if (auto* link = dynamic_cast<fw::ControlLink*>(widget_)) link->owner = nullptr;
  delete context_;  // ends every connection to this control
  // A widget with a parent is left alone, since Qt parents delete their children.
  if (widget_ && !widget_->parent() && QCoreApplication::instance()) delete widget_;
}

void DesktopUIControl::_Adopt(QWidget* widget) {
  widget_ = widget;
  if (auto* link = dynamic_cast<fw::ControlLink*>(widget)) link->owner = this;
  // Qt may destroy the widget before the control, for instance along with its parent; nulling
  // widget_ keeps the null checks elsewhere meaningful.
  QObject::connect(widget, &QObject::destroyed, context_, [this] { widget_ = nullptr; });
}

void DesktopUIControl::_Attach(DesktopWindow* window, const String& name, QWidget* widget) {
  window_ = window;
  name_ = name;
  // DesktopWindow::_AddControl passes back the widget the control already holds; adopting it again
  // would connect the destroyed handler twice.
  if (widget != widget_) _Adopt(widget);
  if (!widget_) return;
  widget_->setObjectName(fw::ToQ(name));
  if (window) widget_->setParent(fw::ContentOf(*window));
  _ApplyGeometry();
  // Must follow setParent, which hides the widget as a side effect.
  widget_->setVisible(visible_);
}

void DesktopUIControl::_ApplyGeometry() {
  if (!widget_) return;
  // Each value is rounded to the nearest pixel by itself, halves away from zero: a left of 10.5
  // becomes 11, a width of 99.4 becomes 99.
  widget_->setGeometry(int(std::lround(left_)), int(std::lround(top_)), int(std::lround(width_)),
                       int(std::lround(height_)));
}

double DesktopUIControl::Left() const { return left_; }
void DesktopUIControl::Left(double v) {
  left_ = v;
  _ApplyGeometry();
}
double DesktopUIControl::Top() const { return top_; }
void DesktopUIControl::Top(double v) {
  top_ = v;
  _ApplyGeometry();
}
double DesktopUIControl::Width() const { return width_; }
void DesktopUIControl::Width(double v) {
  width_ = v;
  _ApplyGeometry();
}
double DesktopUIControl::Height() const { return height_; }
void DesktopUIControl::Height(double v) {
  height_ = v;
  _ApplyGeometry();
}

// The enabled state lives in the widget alone: without one this is false and the setter stores
// nothing.
bool DesktopUIControl::Enabled() const { return widget_ && widget_->isEnabled(); }
void DesktopUIControl::Enabled(bool v) {
  if (widget_) widget_->setEnabled(v);
}
bool DesktopUIControl::Visible() const { return visible_; }
void DesktopUIControl::Visible(bool v) {
  visible_ = v;
  // Without a window the value is only stored, because showing a parentless widget would open it
  // as a window of its own; _Attach applies it later.
  if (widget_ && window_) widget_->setVisible(v);
}
String DesktopUIControl::Tooltip() const { return widget_ ? fw::FromQ(widget_->toolTip()) : String(); }
void DesktopUIControl::Tooltip(const String& text) {
  if (widget_) widget_->setToolTip(fw::ToQ(text));
}
void DesktopUIControl::TabIndex(Integer v) { tabIndex_ = v; }
void DesktopUIControl::TabStop(bool v) {
  tabStop_ = v;
  if (!widget_) return;
  Qt::FocusPolicy policy = widget_->focusPolicy();
  // Clears only the Tab bit, so a widget that also takes focus by click keeps doing so.
  if (!v) widget_->setFocusPolicy(Qt::FocusPolicy(policy & ~Qt::TabFocus));
}
void DesktopUIControl::Transparent(bool v) { transparent_ = v; }
void DesktopUIControl::MouseCursor(System::Cursors cursor) {
  cursor_ = cursor;
  if (!widget_) return;
  if (cursor == System::Cursors::StandardPointer) {
    // Unsetting lets the widget inherit its parent's cursor again instead of forcing an arrow.
    widget_->unsetCursor();
  } else {
    widget_->setCursor(ShapeOf(cursor));
  }
}

void DesktopUIControl::Refresh(bool immediately) {
  if (!widget_) return;
  if (immediately) {
    widget_->repaint();
  } else {
    widget_->update();
  }
}
void DesktopUIControl::SetFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}
bool DesktopUIControl::HasFocus() const { return widget_ && widget_->hasFocus(); }

void DesktopUIControl::Event_Opening() {
  if (Opening) Opening();
}
bool DesktopUIControl::Event_MouseDown(Integer x, Integer y) { return MouseDown ? MouseDown(x, y) : false; }

// --- text controls ----------------------------------------------------------------------

void DesktopTextControl::FontName(const String& name) {
  fontName_ = name;
  _ApplyFont();
}
void DesktopTextControl::FontSize(double size) {
  fontSize_ = size;
  _ApplyFont();
}
void DesktopTextControl::Bold(bool v) {
  bold_ = v;
  _ApplyFont();
}
void DesktopTextControl::Italic(bool v) {
  italic_ = v;
  _ApplyFont();
}
void DesktopTextControl::Underline(bool v) {
  underline_ = v;
  _ApplyFont();
}
void DesktopTextControl::TextColor(ColorGroup c) {
  textColor_ = c;
  // Records that a colour was chosen, which the value cannot tell: the field starts as black, and
  // black may also be set on purpose.
  hasTextColor_ = true;
  _ApplyColors();
}

// Rebuilds the whole font from the fields, so the order in which the setters run does not matter.
void DesktopTextControl::_ApplyFont() {
  QWidget* widget = _Widget();
  if (!widget) return;
  QFont font = fw::ResolveFont(fontName_, fontSize_, false);
  font.setBold(bold_);
  font.setItalic(italic_);
  font.setUnderline(underline_);
  widget->setFont(font);
}

void DesktopTextControl::_ApplyColors() {
  QWidget* widget = _Widget();
  if (!widget || !hasTextColor_) return;
  // Starts from the current palette to keep the other roles; three roles are set because labels,
  // editors and buttons draw their text with different ones.
  QPalette palette = widget->palette();
  QColor color = fw::ToQ(textColor_.Value);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, color);
  widget->setPalette(palette);
}

// Labels, sliders, check boxes, buttons, bevel buttons and separators on Qt widgets.
#include "framework/ui/DesktopControls.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "framework/core/QtConvert.h"
#include "framework/ui/ControlAccess.h"
#include "framework/ui/Runtime.h"

namespace {
// A label that reports mouse presses to its control and keeps them from the window.
class LabelWidget : public QLabel, public fw::ControlLink {
 protected:
  // The press is accepted even without an owner, so it stops here in either case. The lambda holds
  // the control itself, not the widget.
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (!owner) return;
    QPoint p = event->position().toPoint();
    DesktopUIControl* control = owner;
    fw::Dispatch([control, p] { control->Event_MouseDown(p.x(), p.y()); });
  }
};

// Gives the horizontal part only; callers add the vertical one. Codes 0 and 1, and unknown ones,
// mean left.
Qt::Alignment HorizontalAlignment(Integer code) {
  switch (code) {
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

// The cast is unchecked: W must be the class the control's constructor made, or a base of it, as
// QLabel is for LabelWidget. Callers use the result without a null test, so the widget must
// already be adopted.
template <class W>
W* As(const DesktopUIControl& control) {
  return static_cast<W*>(control._Widget());
}
}  // namespace

// --- DesktopLabel -----------------------------------------------------------------------

DesktopLabel::DesktopLabel() {
  auto* label = new LabelWidget;
  // Markup in the text is shown as typed: "<b>" appears as those three characters.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  _Adopt(label);
  _ApplyFont();
}
String DesktopLabel::Text() const { return fw::FromQ(As<QLabel>(*this)->text()); }
void DesktopLabel::Text(const String& text) { As<QLabel>(*this)->setText(fw::ToQ(text)); }
bool DesktopLabel::Multiline() const { return As<QLabel>(*this)->wordWrap(); }
// Wrapped text starts at the top, a single line sits in the middle of the height. The horizontal
// part is carried over, since setAlignment replaces both and would otherwise lose the
// TextAlignment.
void DesktopLabel::Multiline(bool v) {
  auto* label = As<QLabel>(*this);
  label->setWordWrap(v);
  Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
  label->setAlignment(horizontal | (v ? Qt::AlignTop : Qt::AlignVCenter));
}
// Centre and right are read from the widget. Left has two codes that look the same there, so
// alignmentCode_ tells 0 from 1.
Integer DesktopLabel::TextAlignment() const {
  Qt::Alignment a = As<QLabel>(*this)->alignment();
  if (a & Qt::AlignHCenter) return 2;
  if (a & Qt::AlignRight) return 3;
  return alignmentCode_;
}
// Code 3 stores 0 and sets AlignRight, so reading gives 3; code 9 stores 0 and aligns left, so
// reading gives 0. The vertical part set by Multiline is kept.
void DesktopLabel::TextAlignment(Integer code) {
  alignmentCode_ = code == 1 ? 1 : 0;
  auto* label = As<QLabel>(*this);
  label->setAlignment(HorizontalAlignment(code) | (label->alignment() & Qt::AlignVertical_Mask));
}
bool DesktopLabel::Selectable() const {
  return As<QLabel>(*this)->textInteractionFlags() & Qt::TextSelectableByMouse;
}
void DesktopLabel::Selectable(bool v) {
  As<QLabel>(*this)->setTextInteractionFlags(v ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

// --- DesktopSlider ----------------------------------------------------------------------

DesktopSlider::DesktopSlider() {
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setTracking(true);
  _Adopt(slider);
  // valueChanged comes for the user's moves and for the program's, including a range change that
  // moves the value. Setting the value it already has raises nothing.
  QObject::connect(slider, &QSlider::valueChanged, _Context(), [this] { fw::Dispatch([this] { Event_ValueChanged(); }); });
}
Integer DesktopSlider::MinimumValue() const { return As<QSlider>(*this)->minimum(); }
// Qt keeps minimum <= value <= maximum. With a range of 0 to 99, a minimum of 200 lifts the
// maximum too, giving 200 to 200, and pulls the value to 200.
void DesktopSlider::MinimumValue(Integer v) { As<QSlider>(*this)->setMinimum(int(v)); }
Integer DesktopSlider::MaximumValue() const { return As<QSlider>(*this)->maximum(); }
void DesktopSlider::MaximumValue(Integer v) { As<QSlider>(*this)->setMaximum(int(v)); }
Integer DesktopSlider::Value() const { return As<QSlider>(*this)->value(); }
// A value outside the range is clamped: 150 in a range of 0 to 99 becomes 99. Set the range before
// the value.
void DesktopSlider::Value(Integer v) { As<QSlider>(*this)->setValue(int(v)); }
Integer DesktopSlider::LineStep() const { return As<QSlider>(*this)->singleStep(); }
void DesktopSlider::LineStep(Integer v) { As<QSlider>(*this)->setSingleStep(int(v)); }
Integer DesktopSlider::PageStep() const { return As<QSlider>(*this)->pageStep(); }
void DesktopSlider::PageStep(Integer v) { As<QSlider>(*this)->setPageStep(int(v)); }
bool DesktopSlider::AllowLiveScrolling() const { return As<QSlider>(*this)->hasTracking(); }
// Without tracking, the value, and so ValueChanged, moves only when the thumb is let go.
void DesktopSlider::AllowLiveScrolling(bool v) { As<QSlider>(*this)->setTracking(v); }
Integer DesktopSlider::TickMarkStyle() const { return tickMarkStyle_; }
// The code is the index into kPositions, so the order of that table matters. A code of 7 is read
// back as 7 but draws no ticks.
void DesktopSlider::TickMarkStyle(Integer code) {
  tickMarkStyle_ = code;
  static constexpr QSlider::TickPosition kPositions[] = {QSlider::NoTicks, QSlider::TicksBelow, QSlider::TicksAbove,
                                                         QSlider::TicksBothSides};
  As<QSlider>(*this)->setTickPosition(code >= 0 && code < 4 ? kPositions[code] : QSlider::NoTicks);
}
void DesktopSlider::Event_ValueChanged() {
  if (ValueChanged) ValueChanged();
}

// --- DesktopCheckBox --------------------------------------------------------------------

DesktopCheckBox::DesktopCheckBox() {
  auto* box = new QCheckBox;
  _Adopt(box);
  _ApplyFont();
  // stateChanged follows the state, not the click, so setting Value or VisualState from the
  // program raises the event too, if the state differs.
  QObject::connect(box, &QCheckBox::stateChanged, _Context(), [this] { fw::Dispatch([this] { Event_ValueChanged(); }); });
}
String DesktopCheckBox::Caption() const { return fw::FromQ(As<QCheckBox>(*this)->text()); }
void DesktopCheckBox::Caption(const String& text) { As<QCheckBox>(*this)->setText(fw::ToQ(text)); }
Integer DesktopCheckBox::VisualState() const { return Integer(As<QCheckBox>(*this)->checkState()); }
// The box becomes tristate when state 2 is first asked for and stays so, which lets the user's
// clicks reach the third state from then on. A code other than 1 and 2 unchecks the box.
void DesktopCheckBox::VisualState(Integer state) {
  auto* box = As<QCheckBox>(*this);
  if (state == 2) box->setTristate(true);
  box->setCheckState(state == 2 ? Qt::PartiallyChecked : state == 1 ? Qt::Checked : Qt::Unchecked);
}
// An indeterminate box is not checked, so it reads false.
bool DesktopCheckBox::Value() const { return As<QCheckBox>(*this)->checkState() == Qt::Checked; }
void DesktopCheckBox::Value(bool checked) { VisualState(checked ? 1 : 0); }
void DesktopCheckBox::Event_ValueChanged() {
  if (ValueChanged) ValueChanged();
}

// --- DesktopButton ----------------------------------------------------------------------

DesktopButton::DesktopButton() {
  auto* button = new QPushButton;
  // In a dialog Qt makes push buttons auto-default, and one with the focus would take Return. Off,
  // a button answers Return as the default only after Default(true).
  button->setAutoDefault(false);
  _Adopt(button);
  _ApplyFont();
  QObject::connect(button, &QPushButton::clicked, _Context(), [this] { fw::Dispatch([this] { Event_Pressed(); }); });
}
String DesktopButton::Caption() const { return fw::FromQ(As<QPushButton>(*this)->text()); }
void DesktopButton::Caption(const String& text) { As<QPushButton>(*this)->setText(fw::ToQ(text)); }
bool DesktopButton::Default() const { return As<QPushButton>(*this)->isDefault(); }
void DesktopButton::Default(bool v) { As<QPushButton>(*this)->setDefault(v); }
bool DesktopButton::Cancel() const { return cancel_; }
// Qt's button has no such property, so the flag is kept here.
void DesktopButton::Cancel(bool v) { cancel_ = v; }
// Goes the way of a real click: clicked is emitted and reaches Event_Pressed. A disabled button
// does nothing.
void DesktopButton::Press() { As<QPushButton>(*this)->click(); }
void DesktopButton::Event_Pressed() {
  if (Pressed) Pressed();
}

// --- DesktopBevelButton -----------------------------------------------------------------

DesktopBevelButton::DesktopBevelButton() {
  auto* button = new QToolButton;
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  _Adopt(button);
  _ApplyFont();
  QObject::connect(button, &QToolButton::clicked, _Context(), [this] { fw::Dispatch([this] { Event_Pressed(); }); });
}
String DesktopBevelButton::Caption() const { return fw::FromQ(As<QToolButton>(*this)->text()); }
void DesktopBevelButton::Caption(const String& text) { As<QToolButton>(*this)->setText(fw::ToQ(text)); }
Integer DesktopBevelButton::CaptionAlignment() const { return captionAlignment_; }
void DesktopBevelButton::CaptionAlignment(Integer code) { captionAlignment_ = code; }
Integer DesktopBevelButton::CaptionPosition() const { return captionPosition_; }
void DesktopBevelButton::CaptionPosition(Integer code) { captionPosition_ = code; }
Integer DesktopBevelButton::BevelStyle() const { return bevelStyle_; }
void DesktopBevelButton::BevelStyle(Integer code) { bevelStyle_ = code; }
Integer DesktopBevelButton::ButtonStyle() const { return buttonStyle_; }
// On a checkable button Qt flips the state before it emits clicked, so a Pressed handler reads the
// new Value.
void DesktopBevelButton::ButtonStyle(Integer code) {
  buttonStyle_ = code;
  As<QToolButton>(*this)->setCheckable(code != 0);  // 0 push; 1 toggle and 2 sticky keep a state
}
Integer DesktopBevelButton::MenuStyle() const { return menuStyle_; }
void DesktopBevelButton::MenuStyle(Integer code) { menuStyle_ = code; }
bool DesktopBevelButton::Value() const { return As<QToolButton>(*this)->isChecked(); }
// Qt ignores this while the button is not checkable, so set a ButtonStyle other than 0 first.
void DesktopBevelButton::Value(bool v) { As<QToolButton>(*this)->setChecked(v); }
ColorGroup DesktopBevelButton::BackgroundColor() const { return background_; }
// Runs the other setter with the flag unchanged: a background in use is recoloured at once,
// otherwise the colour is only kept for later.
void DesktopBevelButton::BackgroundColor(ColorGroup c) {
  background_ = c;
  HasBackgroundColor(hasBackground_);
}
bool DesktopBevelButton::HasBackgroundColor() const { return hasBackground_; }
void DesktopBevelButton::HasBackgroundColor(bool v) {
  hasBackground_ = v;
  auto* button = As<QToolButton>(*this);
  QPalette palette = button->palette();
  // Switching off takes the button colour from the application's default palette, as the widget's
  // own palette may still hold the program's colour.
  palette.setColor(QPalette::Button, v ? fw::ToQ(background_.Value) : QPalette().color(QPalette::Button));
  button->setPalette(palette);
  button->setAutoFillBackground(v);
}
void DesktopBevelButton::Press() { As<QToolButton>(*this)->click(); }
void DesktopBevelButton::Event_Pressed() {
  if (Pressed) Pressed();
}

// --- DesktopSeparator -------------------------------------------------------------------

DesktopSeparator::DesktopSeparator() {
  // The line is a frame with nothing in it; shape and shadow are all that is drawn.
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  _Adopt(line);
}

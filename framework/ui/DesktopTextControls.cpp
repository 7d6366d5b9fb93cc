// The text area (QPlainTextEdit) and the text field (QLineEdit).
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "framework/core/QtConvert.h"
#include "framework/ui/DesktopControls.h"
#include "framework/ui/Runtime.h"

namespace {
// Unchecked cast: W must be the widget class the control's constructor made, and the widget must
// exist, as callers use the pointer directly.
template <class W>
W* As(const DesktopUIControl& control) {
  return static_cast<W*>(control._Widget());
}

// Codes 0 and 1, and unknown ones, mean left.
Qt::Alignment AlignmentOf(Integer code) {
  switch (code) {
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

// Fixed text and background colours, and a selection that hides while the control has no
// focus (the inactive highlight takes the background's colour).
void ApplyTextColors(QWidget* widget, bool hasText, Color text, bool hasBackground, Color background,
                     bool hideSelection) {
  // Starts from the widget's present palette, so a colour whose flag is false stays as it is.
  QPalette palette = widget->palette();
  if (hasText) palette.setColor(QPalette::Text, fw::ToQ(text));
  if (hasBackground) palette.setColor(QPalette::Base, fw::ToQ(background));
  if (hideSelection) {
    // Read after the lines above, so a background or text colour set in this same call is the one
    // the selection blends into.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::Text));
  }
  widget->setPalette(palette);
}
}  // namespace

// --- DesktopTextArea --------------------------------------------------------------------

DesktopTextArea::DesktopTextArea() {
  auto* edit = new QPlainTextEdit;
  // These settings agree with the starting values of the properties: Tab moves the focus, lines
  // wrap without a horizontal bar, and the vertical bar comes when needed.
  edit->setTabChangesFocus(true);
  edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  _Adopt(edit);
  _ApplyFont();
  // Needed even with no colour set, because hideSelection_ starts as true and takes effect only
  // through the palette.
  _ApplyColors();
  QObject::connect(edit, &QPlainTextEdit::textChanged, _Context(), [this, edit] {
    // The document counts one closing paragraph mark, so an empty one has 1 character. With a
    // limit of 5, "abcdefg" counts 8, and 8 - 1 = 7 is too many: the cursor selects from position
    // 5 to the end and removes "fg". The cut is always at the end, so typing X before "abcde"
    // leaves "Xabcd".
    if (maximumCharacters_ > 0 && edit->document()->characterCount() - 1 > maximumCharacters_) {
      QTextCursor cursor(edit->document());
      cursor.setPosition(int(maximumCharacters_));
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();  // raises textChanged again, within the limit
      // The removal's own textChanged brings the event, so the program is told once and never sees
      // the text over the limit.
      return;
    }
    fw::Dispatch([this] { Event_TextChanged(); });
  });
}
String DesktopTextArea::Text() const { return fw::FromQ(As<QPlainTextEdit>(*this)->toPlainText()); }
// Goes through textChanged like typing does, so the limit applies and TextChanged is raised.
void DesktopTextArea::Text(const String& text) { As<QPlainTextEdit>(*this)->setPlainText(fw::ToQ(text)); }
bool DesktopTextArea::Multiline() const { return multiline_; }
void DesktopTextArea::Multiline(bool v) { multiline_ = v; }
bool DesktopTextArea::HasVerticalScrollbar() const { return hasVerticalScrollbar_; }
void DesktopTextArea::HasVerticalScrollbar(bool v) {
  hasVerticalScrollbar_ = v;
  As<QPlainTextEdit>(*this)->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
// Reads the policy, not what is on screen: true also while the lines are short enough to need no
// bar.
bool DesktopTextArea::HasHorizontalScrollbar() const {
  return As<QPlainTextEdit>(*this)->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}
void DesktopTextArea::HasHorizontalScrollbar(bool v) {
  auto* edit = As<QPlainTextEdit>(*this);
  edit->setHorizontalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  edit->setLineWrapMode(v ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);  // no bar: lines wrap
}
bool DesktopTextArea::AllowStyledText() const { return allowStyledText_; }
void DesktopTextArea::AllowStyledText(bool v) { allowStyledText_ = v; }
bool DesktopTextArea::AllowSpellChecking() const { return allowSpellChecking_; }
void DesktopTextArea::AllowSpellChecking(bool v) { allowSpellChecking_ = v; }
bool DesktopTextArea::ReadOnly() const { return As<QPlainTextEdit>(*this)->isReadOnly(); }
void DesktopTextArea::ReadOnly(bool v) { As<QPlainTextEdit>(*this)->setReadOnly(v); }
Integer DesktopTextArea::MaximumCharactersAllowed() const { return maximumCharacters_; }
// Negative limits become 0, which means none. The text is not touched here; a longer one is cut at
// its next change.
void DesktopTextArea::MaximumCharactersAllowed(Integer v) { maximumCharacters_ = v < 0 ? 0 : v; }
// The widget's property has the opposite sense: it says that Tab leaves the control.
bool DesktopTextArea::AllowTabs() const { return !As<QPlainTextEdit>(*this)->tabChangesFocus(); }
void DesktopTextArea::AllowTabs(bool v) { As<QPlainTextEdit>(*this)->setTabChangesFocus(!v); }
// The border is the frame of the scroll area, so any shape but NoFrame counts as one.
bool DesktopTextArea::HasBorder() const { return As<QPlainTextEdit>(*this)->frameShape() != QFrame::NoFrame; }
void DesktopTextArea::HasBorder(bool v) {
  As<QPlainTextEdit>(*this)->setFrameShape(v ? QFrame::StyledPanel : QFrame::NoFrame);
}
bool DesktopTextArea::AllowFocusRing() const { return allowFocusRing_; }
void DesktopTextArea::AllowFocusRing(bool v) { allowFocusRing_ = v; }
bool DesktopTextArea::HideSelection() const { return hideSelection_; }
void DesktopTextArea::HideSelection(bool v) {
  hideSelection_ = v;
  _ApplyColors();
}
Integer DesktopTextArea::TextAlignment() const { return textAlignment_; }
void DesktopTextArea::TextAlignment(Integer code) {
  textAlignment_ = code;
  QTextDocument* document = As<QPlainTextEdit>(*this)->document();
  // defaultTextOption returns a copy, so it has to be set back to take effect. Changing that copy,
  // not a new option, keeps its other settings, such as the wrap mode.
  QTextOption option = document->defaultTextOption();
  option.setAlignment(AlignmentOf(code));
  document->setDefaultTextOption(option);
}
double DesktopTextArea::LineHeight() const { return lineHeight_; }
void DesktopTextArea::LineHeight(double v) { lineHeight_ = v; }
double DesktopTextArea::LineSpacing() const { return lineSpacing_; }
void DesktopTextArea::LineSpacing(double v) { lineSpacing_ = v; }
ColorGroup DesktopTextArea::BackgroundColor() const { return background_; }
void DesktopTextArea::BackgroundColor(ColorGroup c) {
  background_ = c;
  // Set before _ApplyColors, which skips the background while the flag is false. Nothing clears it
  // again, so from here on the colour stays fixed.
  hasBackground_ = true;
  _ApplyColors();
}
// Gathers all the colours in one call, so a change of one also applies the others again. Without a
// widget it does nothing, and the fields keep their values for the next call.
void DesktopTextArea::_ApplyColors() {
  if (!_Widget()) return;
  ApplyTextColors(_Widget(), hasTextColor_, TextColor().Value, hasBackground_, background_.Value, hideSelection_);
}
void DesktopTextArea::Event_TextChanged() {
  if (TextChanged) TextChanged();
}

// --- DesktopTextField -------------------------------------------------------------------

DesktopTextField::DesktopTextField() {
  // No colours are applied here: none is set yet, and a field does not hide its selection.
  auto* edit = new QLineEdit;
  _Adopt(edit);
  _ApplyFont();
  // textChanged comes for the user's typing and for the program's Text alike.
  QObject::connect(edit, &QLineEdit::textChanged, _Context(), [this] { fw::Dispatch([this] { Event_TextChanged(); }); });
}
String DesktopTextField::Text() const { return fw::FromQ(As<QLineEdit>(*this)->text()); }
// Text longer than the widget's maximum length is cut by the widget, and setting the same text
// raises nothing.
void DesktopTextField::Text(const String& text) { As<QLineEdit>(*this)->setText(fw::ToQ(text)); }
bool DesktopTextField::HasBorder() const { return As<QLineEdit>(*this)->hasFrame(); }
void DesktopTextField::HasBorder(bool v) { As<QLineEdit>(*this)->setFrame(v); }
bool DesktopTextField::AllowFocusRing() const { return allowFocusRing_; }
void DesktopTextField::AllowFocusRing(bool v) { allowFocusRing_ = v; }
bool DesktopTextField::ReadOnly() const { return As<QLineEdit>(*this)->isReadOnly(); }
void DesktopTextField::ReadOnly(bool v) { As<QLineEdit>(*this)->setReadOnly(v); }
bool DesktopTextField::Password() const { return As<QLineEdit>(*this)->echoMode() == QLineEdit::Password; }
void DesktopTextField::Password(bool v) { As<QLineEdit>(*this)->setEchoMode(v ? QLineEdit::Password : QLineEdit::Normal); }
// 32767 is the length a QLineEdit starts with, so it stands for no limit and reads as 0.
Integer DesktopTextField::MaximumCharactersAllowed() const {
  int max = As<QLineEdit>(*this)->maxLength();
  return max == 32767 ? 0 : max;
}
// 10 sets 10; 0, -1 and 40000 all set 32767 and read back as 0. The widget enforces the limit
// itself, where the text area cuts in its textChanged handler.
void DesktopTextField::MaximumCharactersAllowed(Integer v) {
  As<QLineEdit>(*this)->setMaxLength(v > 0 && v < 32767 ? int(v) : 32767);
}
bool DesktopTextField::AllowSpellChecking() const { return allowSpellChecking_; }
void DesktopTextField::AllowSpellChecking(bool v) { allowSpellChecking_ = v; }
String DesktopTextField::Hint() const { return fw::FromQ(As<QLineEdit>(*this)->placeholderText()); }
void DesktopTextField::Hint(const String& text) { As<QLineEdit>(*this)->setPlaceholderText(fw::ToQ(text)); }
bool DesktopTextField::AllowTabs() const { return allowTabs_; }
void DesktopTextField::AllowTabs(bool v) { allowTabs_ = v; }
Integer DesktopTextField::TextAlignment() const { return textAlignment_; }
void DesktopTextField::TextAlignment(Integer code) {
  textAlignment_ = code;
  // setAlignment replaces the vertical part as well, so the centring is passed along.
  As<QLineEdit>(*this)->setAlignment(AlignmentOf(code) | Qt::AlignVCenter);
}
ColorGroup DesktopTextField::BackgroundColor() const { return background_; }
void DesktopTextField::BackgroundColor(ColorGroup c) {
  background_ = c;
  // Must come before _ApplyColors, which reads it.
  hasBackground_ = true;
  _ApplyColors();
}
void DesktopTextField::_ApplyColors() {
  if (!_Widget()) return;
  // The last argument is false: a field leaves the highlight colours of its palette alone, so they
  // are not blended into the background.
  ApplyTextColors(_Widget(), hasTextColor_, TextColor().Value, hasBackground_, background_.Value, false);
}
void DesktopTextField::Event_TextChanged() {
  if (TextChanged) TextChanged();
}

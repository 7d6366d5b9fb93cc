/*
 * Declares the controls a program puts in its windows, each one a thin layer over a Qt widget. A
 * property is a pair of overloads: the const one reads, the one with an argument writes. Many go
 * straight to the widget, and the private fields keep what it does not hold or cannot give back.
 * An event runs from the widget's signal to a virtual Event_ method and on to the std::function of
 * the same name without the prefix, so an override that does not call its base keeps the program's
 * function from running.
 */
#pragma once
// The controls of the framework. Each wraps one Qt widget made when the window adds it.
// Public API only is fixed here; the private state is the implementation's.
#include "framework/ui/DesktopUIControl.h"

// Text, wrapping and selectability live in the widget alone; only the alignment needs a field
// beside it.
class DesktopLabel : public DesktopTextControl {
 public:
  DesktopLabel();
  String Text() const;
  void Text(const String& text);
  bool Multiline() const;
  void Multiline(bool v);
  // 0 default (left), 1 left, 2 centre, 3 right.
  Integer TextAlignment() const;
  void TextAlignment(Integer code);
  bool Selectable() const;
  void Selectable(bool v);

 private:
  // Holds 0 or 1 only, to tell default from left; centre and right are read from the widget.
  Integer alignmentCode_ = 0;
};

// The Qt slider holds range, value and steps, and keeps the value within the range.
class DesktopSlider : public DesktopUIControl {
 public:
  DesktopSlider();
  Integer MinimumValue() const;
  void MinimumValue(Integer v);
  Integer MaximumValue() const;
  void MaximumValue(Integer v);
  Integer Value() const;
  void Value(Integer v);
  Integer LineStep() const;
  void LineStep(Integer v);
  Integer PageStep() const;
  void PageStep(Integer v);
  bool AllowLiveScrolling() const;
  void AllowLiveScrolling(bool v);  // true: ValueChanged while the thumb is dragged
  Integer TickMarkStyle() const;
  // 0 none, 1 below, 2 above, 3 both sides; other codes draw none.
  void TickMarkStyle(Integer code);

  // Also raised when the program changes the value, so a handler that sets Value runs again if the
  // value differs.
  std::function<void()> ValueChanged;
  virtual void Event_ValueChanged();

 private:
  // The code as given, even one outside 0 to 3, which the widget could not return.
  Integer tickMarkStyle_ = 0;
};

class DesktopCheckBox : public DesktopTextControl {
 public:
  DesktopCheckBox();
  String Caption() const;
  void Caption(const String& text);
  // 0 unchecked, 1 checked, 2 indeterminate.
  Integer VisualState() const;
  void VisualState(Integer state);
  bool Value() const;  // checked
  // True sets VisualState 1, false sets 0, so this never makes the box indeterminate.
  void Value(bool checked);

  // Raised at a change of state by the user or the program.
  std::function<void()> ValueChanged;
  virtual void Event_ValueChanged();
};

// A multi-line plain-text area.
class DesktopTextArea : public DesktopTextControl {
 public:
  DesktopTextArea();
  String Text() const;
  void Text(const String& text);
  bool Multiline() const;
  void Multiline(bool v);
  bool HasVerticalScrollbar() const;
  void HasVerticalScrollbar(bool v);
  bool HasHorizontalScrollbar() const;
  void HasHorizontalScrollbar(bool v);
  bool AllowStyledText() const;
  void AllowStyledText(bool v);
  bool AllowSpellChecking() const;
  void AllowSpellChecking(bool v);
  bool ReadOnly() const;
  void ReadOnly(bool v);
  // Counted over the whole document, line breaks included. A negative limit is stored as 0.
  Integer MaximumCharactersAllowed() const;
  void MaximumCharactersAllowed(Integer v);  // 0: no limit
  bool AllowTabs() const;
  void AllowTabs(bool v);  // false: Tab moves the focus
  bool HasBorder() const;
  void HasBorder(bool v);
  bool AllowFocusRing() const;
  void AllowFocusRing(bool v);
  bool HideSelection() const;
  void HideSelection(bool v);
  Integer TextAlignment() const;
  void TextAlignment(Integer code);
  double LineHeight() const;
  void LineHeight(double v);
  double LineSpacing() const;
  void LineSpacing(double v);
  ColorGroup BackgroundColor() const;
  void BackgroundColor(ColorGroup c);  // fixed, does not follow a dark appearance

  std::function<void()> TextChanged;
  virtual void Event_TextChanged();

 protected:
  // Puts text colour, background and the hidden selection into the widget's palette together, from
  // the fields here and the text colour of the base.
  void _ApplyColors() override;

 private:
  bool multiline_ = true, hasVerticalScrollbar_ = true, allowStyledText_ = false, allowSpellChecking_ = false;
  bool allowFocusRing_ = true, hideSelection_ = true;
  Integer maximumCharacters_ = 0, textAlignment_ = 0;
  double lineHeight_ = 0, lineSpacing_ = 1;
  ColorGroup background_{Color::RGB(255, 255, 255)};
  // False until BackgroundColor is first set. Up to then the getter reads white, while the widget
  // keeps the base colour of its palette.
  bool hasBackground_ = false;
};

// A single-line text field.
class DesktopTextField : public DesktopTextControl {
 public:
  DesktopTextField();
  String Text() const;
  void Text(const String& text);
  bool HasBorder() const;
  void HasBorder(bool v);
  bool AllowFocusRing() const;
  void AllowFocusRing(bool v);
  bool ReadOnly() const;
  void ReadOnly(bool v);
  bool Password() const;
  // Changes only what is displayed; Text still returns the characters typed.
  void Password(bool v);
  Integer MaximumCharactersAllowed() const;
  // 0 or less means no limit, and so does 32767 or more; both read back as 0.
  void MaximumCharactersAllowed(Integer v);
  bool AllowSpellChecking() const;
  void AllowSpellChecking(bool v);
  String Hint() const;
  // Shown while the field is empty; it is not part of Text.
  void Hint(const String& text);
  bool AllowTabs() const;
  void AllowTabs(bool v);
  Integer TextAlignment() const;
  void TextAlignment(Integer code);
  ColorGroup BackgroundColor() const;
  void BackgroundColor(ColorGroup c);

  std::function<void()> TextChanged;
  virtual void Event_TextChanged();

 protected:
  void _ApplyColors() override;

 private:
  bool allowFocusRing_ = true, allowSpellChecking_ = false, allowTabs_ = false;
  Integer textAlignment_ = 0;
  ColorGroup background_{Color::RGB(255, 255, 255)};
  // As in the text area, the white default is not applied until the program sets a colour.
  bool hasBackground_ = false;
};

class DesktopButton : public DesktopTextControl {
 public:
  DesktopButton();
  String Caption() const;
  void Caption(const String& text);
  bool Default() const;
  void Default(bool v);  // Return presses it
  bool Cancel() const;
  void Cancel(bool v);  // Escape (and a dialog's close box) presses it
  // Raises Pressed through the widget's click, so a disabled button stays silent.
  void Press();         // as if the user pressed it

  std::function<void()> Pressed;
  virtual void Event_Pressed();

 private:
  // Only stored and returned by this class; the Qt button knows nothing of it.
  bool cancel_ = false;
};

class DesktopBevelButton : public DesktopTextControl {
 public:
  DesktopBevelButton();
  String Caption() const;
  void Caption(const String& text);
  Integer CaptionAlignment() const;
  void CaptionAlignment(Integer code);
  Integer CaptionPosition() const;
  void CaptionPosition(Integer code);
  Integer BevelStyle() const;
  void BevelStyle(Integer code);
  Integer ButtonStyle() const;
  void ButtonStyle(Integer code);
  Integer MenuStyle() const;
  void MenuStyle(Integer code);
  // The pressed-in state, which changes only with a ButtonStyle other than 0.
  bool Value() const;
  void Value(bool v);
  ColorGroup BackgroundColor() const;
  void BackgroundColor(ColorGroup c);
  bool HasBackgroundColor() const;
  void HasBackgroundColor(bool v);
  void Press();

  std::function<void()> Pressed;
  virtual void Event_Pressed();

 private:
  Integer captionAlignment_ = 0, captionPosition_ = 0, bevelStyle_ = 0, buttonStyle_ = 0, menuStyle_ = 0;
  ColorGroup background_{Color::RGB(255, 255, 255)};
  // Unlike in the text controls, setting BackgroundColor does not turn this on; HasBackgroundColor
  // must be set as well.
  bool hasBackground_ = false;
};

// A horizontal separator line.
class DesktopSeparator : public DesktopUIControl {
 public:
  DesktopSeparator();
};

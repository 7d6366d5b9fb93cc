#pragma once
#include <functional>

#include "framework/core/Color.h"
#include "framework/core/Types.h"
#include "framework/ui/System.h"

class DesktopWindow;
class QObject;
class QWidget;

// The base of every control of a window. Controls are made by their window
// (DesktopWindow::AddControl) and found by name.
class DesktopUIControl {
 public:
  virtual ~DesktopUIControl();

  const String& Name() const { return name_; }
  DesktopWindow* Window() const { return window_; }

  double Left() const;
  void Left(double v);
  double Top() const;
  void Top(double v);
  double Width() const;
  void Width(double v);
  double Height() const;
  void Height(double v);
  // The window edges to which the control keeps its distance when the window is resized.
  bool LockLeft() const { return lockLeft_; }
  void LockLeft(bool v) { lockLeft_ = v; }
  bool LockTop() const { return lockTop_; }
  void LockTop(bool v) { lockTop_ = v; }
  bool LockRight() const { return lockRight_; }
  void LockRight(bool v) { lockRight_ = v; }
  bool LockBottom() const { return lockBottom_; }
  void LockBottom(bool v) { lockBottom_ = v; }

  bool Enabled() const;
  void Enabled(bool v);
  bool Visible() const;
  void Visible(bool v);
  String Tooltip() const;
  void Tooltip(const String& text);
  Integer TabIndex() const { return tabIndex_; }
  void TabIndex(Integer v);
  bool TabStop() const { return tabStop_; }
  void TabStop(bool v);
  bool AllowAutoDeactivate() const { return allowAutoDeactivate_; }
  void AllowAutoDeactivate(bool v) { allowAutoDeactivate_ = v; }
  bool Transparent() const { return transparent_; }
  void Transparent(bool v);
  void MouseCursor(System::Cursors cursor);
  System::Cursors MouseCursor() const { return cursor_; }

  // Asks for a repaint; immediately=false lets the event loop do it later.
  void Refresh(bool immediately = false);
  void SetFocus();
  bool HasFocus() const;

  // Events of every control. The Event_ methods run the bound handler (if any); a subclass
  // may override them to handle its own event.
  std::function<void()> Opening;
  std::function<bool(Integer x, Integer y)> MouseDown;
  virtual void Event_Opening();
  virtual bool Event_MouseDown(Integer x, Integer y);

  QWidget* _Widget() const { return widget_; }  // framework-internal
  void _Attach(DesktopWindow* window, const String& name, QWidget* widget);  // framework-internal
  virtual void _ApplyGeometry();  // framework-internal: position the widget from the layout values

 protected:
  DesktopUIControl();
  // Framework-internal: takes the control's own Qt widget (made by the subclass).
  void _Adopt(QWidget* widget);
  // The context object of the control's Qt connections; they end with the control.
  QObject* _Context() const { return context_; }

 private:
  QObject* context_ = nullptr;
  bool visible_ = true;
  String name_;
  DesktopWindow* window_ = nullptr;
  QWidget* widget_ = nullptr;
  double left_ = 0, top_ = 0, width_ = 100, height_ = 20;
  bool lockLeft_ = true, lockTop_ = true, lockRight_ = false, lockBottom_ = false;
  Integer tabIndex_ = 0;
  bool tabStop_ = true, allowAutoDeactivate_ = true, transparent_ = false;
  System::Cursors cursor_ = System::Cursors::StandardPointer;
};

// Font and colour settings shared by the text-bearing controls.
class DesktopTextControl : public DesktopUIControl {
 public:
  String FontName() const { return fontName_; }
  void FontName(const String& name);
  double FontSize() const { return fontSize_; }
  void FontSize(double size);  // points; 0 is the font's default size
  Integer FontUnit() const { return fontUnit_; }
  void FontUnit(Integer unit) { fontUnit_ = unit; }
  bool Bold() const { return bold_; }
  void Bold(bool v);
  bool Italic() const { return italic_; }
  void Italic(bool v);
  bool Underline() const { return underline_; }
  void Underline(bool v);
  ColorGroup TextColor() const { return textColor_; }
  // A fixed colour: it does not follow the system's (dark) appearance.
  void TextColor(ColorGroup c);

 protected:
  virtual void _ApplyFont();
  virtual void _ApplyColors();

 private:
  String fontName_ = "System";
  double fontSize_ = 0;
  Integer fontUnit_ = 0;
  bool bold_ = false, italic_ = false, underline_ = false;
  ColorGroup textColor_{Color::RGB(0, 0, 0)};
  bool hasTextColor_ = false;
  friend class DesktopTextArea;
  friend class DesktopTextField;
};

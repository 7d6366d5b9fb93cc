#pragma once
#include <functional>
#include <map>
#include <typeindex>

#include "framework/core/Color.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Types.h"

class DesktopMenuBar;
class DesktopUIControl;
class QWidget;

// A top-level window built in two steps, `_Layout` (its own settings) and `CreateControls`
// (its controls, each made, registered by name, given its values, then its events bound).
// Make a window with DesktopWindow::Make<T>(constructor arguments...): it constructs T,
// runs both steps, raises the controls' Opening events in creation order and then the
// window's Opening, and shows it if Visible (a document window at once; a window of
// another kind when ShowModal or Show is called).
class DesktopWindow : public std::enable_shared_from_this<DesktopWindow> {
 public:
  // Window kinds (DesktopWindow.Types).
  enum Types : Integer { Document = 0, ModalDialog = 2, Utility = 6 };
  // Initial placements (DesktopWindow.Locations): 1 centred on the screen, 2 over the parent.
  enum Locations : Integer { Default = 0, MainScreen = 1, ParentWindow = 2 };

  DesktopWindow();
  virtual ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  template <class T, class... Args>
  static Ref<T> Make(Args&&... args) {
    auto window = std::make_shared<T>(std::forward<Args>(args)...);
    window->_Construct();
    return window;
  }

  // The open window registered for class T (its implicit instance), or Nil.
  template <class T>
  static Ref<T> _ImplicitInstance() {
    return std::dynamic_pointer_cast<T>(_FindImplicitInstance(typeid(T)));
  }
  // Registers this window as the implicit instance of its class (a weak reference).
  void _SetImplicitInstance(std::type_index type);

  // Settings.
  String Title() const;
  void Title(const String& title);
  double Width() const;
  void Width(double v);
  double Height() const;
  void Height(double v);
  double MinimumWidth() const;
  void MinimumWidth(double v);
  double MinimumHeight() const;
  void MinimumHeight(double v);
  double MaximumWidth() const;
  void MaximumWidth(double v);
  double MaximumHeight() const;
  void MaximumHeight(double v);
  Integer Type() const;
  void Type(Integer kind);
  Integer DefaultLocation() const;
  void DefaultLocation(Integer placement);
  bool HasTitleBar() const;
  void HasTitleBar(bool v);
  bool HasCloseButton() const;
  void HasCloseButton(bool v);
  bool HasMinimizeButton() const;
  void HasMinimizeButton(bool v);
  bool HasMaximizeButton() const;
  void HasMaximizeButton(bool v);
  bool HasFullScreenButton() const;
  void HasFullScreenButton(bool v);
  bool FullScreen() const;
  void FullScreen(bool v);
  bool Resizeable() const;
  void Resizeable(bool v);
  bool Visible() const;
  void Visible(bool v);
  ColorGroup BackgroundColor() const;
  void BackgroundColor(ColorGroup c);
  bool HasBackgroundColor() const;
  void HasBackgroundColor(bool v);
  Ref<DesktopMenuBar> MenuBar() const;
  void MenuBar(const Ref<DesktopMenuBar>& bar);

  void Show();
  void Hide();
  // Closes the window (raising Closing); an open modal run of it ends.
  void Close();
  bool IsOpen() const;
  // Shows the window modally over `parent` and returns when it is hidden or closed.
  void ShowModal(DesktopWindow* parent = nullptr);

  // Controls: made by the window and registered under their name.
  template <class T>
  T* AddControl(const String& name) {
    auto control = std::make_unique<T>();
    T* raw = control.get();
    _AddControl(name, std::move(control));
    return raw;
  }
  // The control registered under `name`, looked up at each call. Throws NilObjectException
  // when there is none of that name and class.
  template <class T>
  T* Control(const String& name) const {
    T* control = dynamic_cast<T*>(_FindControl(name));
    if (!control) throw NilObjectException("No control named " + name + ".");
    return control;
  }
  std::vector<DesktopUIControl*> Controls() const;  // in creation order

  // Menu handlers by item name; the framework runs the one of the chosen item.
  void _AddMenuHandler(const String& itemName, std::function<bool()> handler);
  bool _HasMenuHandler(const String& itemName) const;
  bool _RunMenuHandler(const String& itemName);  // false when none is registered

  // The frontmost window (the active modal one first), or nullptr.
  static DesktopWindow* _Frontmost();
  static std::vector<Ref<DesktopWindow>> _OpenWindows();

  // Construction steps and window events; the defaults do nothing.
  virtual void _Layout() {}
  virtual void CreateControls() {}
  virtual void AddMenuHandlers() {}
  virtual void Event_Opening() {}
  virtual void Event_Closing() {}
  virtual void Event_MenuBarSelected() {}
  virtual bool Event_MouseDown(Integer /*x*/, Integer /*y*/) { return false; }

  QWidget* _Widget() const;  // framework-internal
  void _Construct();         // framework-internal: see Make

 private:
  static Ref<DesktopWindow> _FindImplicitInstance(std::type_index type);
  void _AddControl(const String& name, std::unique_ptr<DesktopUIControl> control);
  DesktopUIControl* _FindControl(const String& name) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  friend struct DesktopWindowHooks;  // the Qt side of the window (DesktopWindow.cpp)
};

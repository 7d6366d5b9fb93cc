/*
 * Builds, shows, runs and closes top-level windows on top of a Qt main window held in Impl. The
 * list of open windows holds strong references that keep a window alive while it is open; implicit
 * instances are held weakly and the modal stack holds plain pointers. _Construct lists the window,
 * runs the building steps and the Opening events, and finally shows a visible document window.
 * Size and background settings are stored in Impl and then applied through Hooks. Close clears the
 * open flag, which also lets a running ShowModal return.
 */
#include "framework/ui/DesktopWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "framework/core/QtConvert.h"
#include "framework/ui/DesktopControls.h"
#include "framework/ui/DesktopWindowImpl.h"
#include "framework/ui/MenuAccess.h"
#include "framework/ui/Runtime.h"
#include "framework/ui/WindowAccess.h"

using Hooks = DesktopWindowHooks;

namespace {
// Open windows in the order they opened; they live while they are open.
std::vector<Ref<DesktopWindow>>& OpenList() {
  // A function-local static is created on first use, so it does not depend on the order in which
  // globals are initialised.
  static std::vector<Ref<DesktopWindow>> list;
  return list;
}

// Weak references, so registering a window does not keep it alive; an expired entry stays until
// the same type is registered again, and _FindImplicitInstance filters it out.
std::map<std::type_index, std::weak_ptr<DesktopWindow>>& ImplicitInstances() {
  static std::map<std::type_index, std::weak_ptr<DesktopWindow>> map;
  return map;
}

// The innermost window of a running ShowModal first.
std::vector<DesktopWindow*>& ModalStack() {
  // Each ShowModal pushes at the back, so the innermost window is the last element and _Frontmost
  // walks the stack in reverse.
  static std::vector<DesktopWindow*> stack;
  return stack;
}

// This may drop the last listed reference to the window, so callers hold their own `self` while
// they still use it. A window that is not in the list is no error.
void RemoveFromOpenList(const DesktopWindow* window) {
  auto& list = OpenList();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<DesktopWindow>& w) { return w.get() == window; }),
             list.end());
}
}  // namespace

DesktopWindow::DesktopWindow() : impl_(std::make_unique<Impl>()) {
  impl_->window = new fw::WindowWidget(this);
  impl_->content = new fw::ContentWidget(this);
  // The main window takes ownership of the content widget, so deleting the window deletes both.
  impl_->window->setCentralWidget(impl_->content);
  Hooks::ApplyFlags(*this);
  Hooks::ApplySizeLimits(*this);
  Hooks::ResizeToContent(*this);
}

DesktopWindow::~DesktopWindow() {
  // The controls go first: each cuts its links to its widget, then the widgets go.
  impl_->controls.clear();
  // The owner pointers are cleared before the delete, so that events during Qt's teardown cannot
  // reach the half-destroyed object; WindowOfWidget then gives null.
  if (impl_->content) impl_->content->owner = nullptr;
  if (impl_->window) {
    impl_->window->owner = nullptr;
    if (QCoreApplication::instance()) delete impl_->window.data();
  }
}

void DesktopWindow::_Construct() {
  // Needs a shared_ptr that already owns the window, which is why these steps run from Make and
  // not from the constructor. The reference also keeps the window alive if an Opening handler
  // closes it.
  auto self = shared_from_this();
  OpenList().push_back(self);
  impl_->open = true;
  try {
    _Layout();
    CreateControls();
    // Comes after CreateControls because it needs the controls to exist; the Opening events follow
    // last, so their handlers can look up any control made there.
    Hooks::ApplyTabOrder(*this);
    AddMenuHandlers();
    for (auto& control : impl_->controls) control->Event_Opening();
    Event_Opening();
  } catch (...) {
    // Undoes the registration, so a window that failed to build is neither listed nor counted as
    // open, then passes the exception on to the caller of Make.
    impl_->open = false;
    impl_->window->hide();
    RemoveFromOpenList(this);
    throw;
  }
  impl_->constructed = true;
  // If an Opening handler has already closed the window, Show returns without effect.
  if (impl_->visible && impl_->type == Document) Show();
}

void DesktopWindow::_SetImplicitInstance(std::type_index type) { ImplicitInstances()[type] = weak_from_this(); }

Ref<DesktopWindow> DesktopWindow::_FindImplicitInstance(std::type_index type) {
  auto it = ImplicitInstances().find(type);
  if (it == ImplicitInstances().end()) return nullptr;
  Ref<DesktopWindow> window = it->second.lock();
  // A closed window that someone still references counts as absent, so the caller gets null rather
  // than a dead instance.
  return window && window->IsOpen() ? window : nullptr;
}

// --- settings ---------------------------------------------------------------------------

String DesktopWindow::Title() const { return fw::FromQ(impl_->window->windowTitle()); }
void DesktopWindow::Title(const String& title) { impl_->window->setWindowTitle(fw::ToQ(title)); }
double DesktopWindow::Width() const { return impl_->width; }
void DesktopWindow::Width(double v) {
  impl_->width = v;
  // Limits go first because Qt clamps a resize to the limits in force at that moment.
  Hooks::ApplySizeLimits(*this);
  Hooks::ResizeToContent(*this);
}
double DesktopWindow::Height() const { return impl_->height; }
void DesktopWindow::Height(double v) {
  impl_->height = v;
  Hooks::ApplySizeLimits(*this);
  Hooks::ResizeToContent(*this);
}

// Generates a getter and setter pair: FW_WINDOW_LIMIT(MinimumWidth, minWidth) defines
// MinimumWidth() and MinimumWidth(double), which stores minWidth and reapplies the limits.
#define FW_WINDOW_LIMIT(Getter, field)                                   \
  double DesktopWindow::Getter() const { return impl_->field; }          \
  void DesktopWindow::Getter(double v) {                                 \
    impl_->field = v;                                                    \
    Hooks::ApplySizeLimits(*this);                                       \
  }
FW_WINDOW_LIMIT(MinimumWidth, minWidth)
FW_WINDOW_LIMIT(MinimumHeight, minHeight)
FW_WINDOW_LIMIT(MaximumWidth, maxWidth)
FW_WINDOW_LIMIT(MaximumHeight, maxHeight)
#undef FW_WINDOW_LIMIT

#define FW_WINDOW_FLAG(Getter, field)                                    \
  bool DesktopWindow::Getter() const { return impl_->field; }            \
  void DesktopWindow::Getter(bool v) {                                   \
    impl_->field = v;                                                    \
    Hooks::ApplyFlags(*this);                                            \
  }
FW_WINDOW_FLAG(HasTitleBar, hasTitleBar)
FW_WINDOW_FLAG(HasCloseButton, hasCloseButton)
FW_WINDOW_FLAG(HasMinimizeButton, hasMinimizeButton)
FW_WINDOW_FLAG(HasMaximizeButton, hasMaximizeButton)
#undef FW_WINDOW_FLAG

Integer DesktopWindow::Type() const { return impl_->type; }
void DesktopWindow::Type(Integer kind) {
  impl_->type = kind;
  Hooks::ApplyFlags(*this);
}
Integer DesktopWindow::DefaultLocation() const { return impl_->location; }
void DesktopWindow::DefaultLocation(Integer placement) { impl_->location = placement; }
bool DesktopWindow::HasFullScreenButton() const { return impl_->hasFullScreenButton; }
void DesktopWindow::HasFullScreenButton(bool v) { impl_->hasFullScreenButton = v; }
bool DesktopWindow::FullScreen() const { return impl_->fullScreen; }
void DesktopWindow::FullScreen(bool v) {
  impl_->fullScreen = v;
  // A hidden window only remembers the flag; Show reads it and picks the full-screen form then.
  if (!impl_->window->isVisible()) return;
  if (v) {
    impl_->window->showFullScreen();
  } else {
    impl_->window->showNormal();
  }
}
bool DesktopWindow::Resizeable() const { return impl_->resizeable; }
void DesktopWindow::Resizeable(bool v) {
  impl_->resizeable = v;
  Hooks::ApplySizeLimits(*this);
  Hooks::ApplyFlags(*this);
}
bool DesktopWindow::Visible() const { return impl_->visible; }
void DesktopWindow::Visible(bool v) {
  impl_->visible = v;
  // While the window is being built only the wish is stored, so _Layout can set it without showing
  // a half-built window; _Construct acts on it at the end.
  if (!impl_->constructed) return;
  if (v) {
    Show();
  } else {
    Hide();
  }
}
ColorGroup DesktopWindow::BackgroundColor() const { return impl_->background; }
void DesktopWindow::BackgroundColor(ColorGroup c) {
  impl_->background = c;
  Hooks::ApplyBackground(*this);
}
bool DesktopWindow::HasBackgroundColor() const { return impl_->hasBackground; }
void DesktopWindow::HasBackgroundColor(bool v) {
  impl_->hasBackground = v;
  Hooks::ApplyBackground(*this);
}

Ref<DesktopMenuBar> DesktopWindow::MenuBar() const { return impl_->menuBar; }
void DesktopWindow::MenuBar(const Ref<DesktopMenuBar>& bar) {
  impl_->menuBar = bar;
  if (bar) {
    fw::ShowMenuBarIn(bar, impl_->window->menuBar());
  } else if (QWidget* old = impl_->window->menuWidget()) {
    impl_->window->setMenuWidget(nullptr);
    // Deferred, so that a menu action still running on the old bar can finish.
    old->deleteLater();
  }
  Hooks::ResizeToContent(*this);
}

// --- showing and closing ----------------------------------------------------------------

void DesktopWindow::Show() {
  // Closing is final: a closed window cannot be shown again.
  if (!impl_->open) return;
  impl_->visible = true;
  auto& list = OpenList();
  // A window already listed is not added twice and keeps its place in the opening order.
  if (std::none_of(list.begin(), list.end(), [this](const Ref<DesktopWindow>& w) { return w.get() == this; }))
    list.push_back(shared_from_this());
  Hooks::PlaceOnFirstShow(*this);
  if (impl_->fullScreen) {
    impl_->window->showFullScreen();
  } else {
    impl_->window->show();
  }
  impl_->window->raise();
  impl_->window->activateWindow();
  Hooks::CorrectMenuBarExtra(*this);
}

// Unlike Close, this raises no Closing event and leaves the window open, so Show can bring it
// back.
void DesktopWindow::Hide() {
  impl_->visible = false;
  impl_->window->hide();
}

bool DesktopWindow::IsOpen() const { return impl_->open; }

void DesktopWindow::Close() {
  // The closing flag stops recursion: a Closing handler that calls Close again returns here at
  // once.
  if (!impl_->open || impl_->closing) return;
  impl_->closing = true;
  auto self = shared_from_this();
  // Runs before the open flag is cleared, so the handler still sees an open window with all its
  // controls.
  fw::Dispatch([this] { Event_Closing(); });
  impl_->open = false;
  impl_->window->hide();
  // Wakes the loop in ShowModal, which then finds the window closed and returns.
  if (impl_->modalLoop) impl_->modalLoop->quit();
  RemoveFromOpenList(this);
  // Released on the next turn of the loop, never inside its own event.
  QTimer::singleShot(0, qApp, [self] {});
}

void DesktopWindow::ShowModal(DesktopWindow* parent) {
  if (!impl_->open) return;
  // Keeps the window alive through the nested loop, where Close may drop the list's reference.
  auto self = shared_from_this();
  QWidget* parentWidget = parent ? parent->_Widget() : nullptr;
  // The flags are passed along because setParent without them would turn the window into an
  // embedded child. Once placed, the window keeps the parent it has.
  if (parentWidget && !impl_->placed) impl_->window->setParent(parentWidget, impl_->window->windowFlags());
  impl_->modalParent = parentWidget;
  // With a parent only that window's chain is blocked, otherwise the whole application. Set before
  // Show, as Qt does not apply a change of modality to a visible window.
  impl_->window->setWindowModality(parentWidget ? Qt::WindowModal : Qt::ApplicationModal);
  ModalStack().push_back(this);
  Show();
  QEventLoop loop;
  // Published so that Close can end the loop. The loop is entered again if exec returns while the
  // window is still open and visible, and not at all if it was closed during Show.
  impl_->modalLoop = &loop;
  while (impl_->open && impl_->window->isVisible() && !fw::QuitInProgress()) loop.exec(QEventLoop::DialogExec);
  // The loop is a local of this call, so the pointer must not outlive it.
  impl_->modalLoop = nullptr;
  ModalStack().erase(std::find(ModalStack().begin(), ModalStack().end(), this));
  // A dialog hidden at the end of its modal run belongs to its caller from now on: the
  // framework keeps no strong reference to it (Show takes it back).
  if (impl_->open && !impl_->window->isVisible()) RemoveFromOpenList(this);
}

DesktopWindow* DesktopWindow::_Frontmost() {
  // Skips windows that are closed but whose ShowModal has not returned yet: if A opened B modally
  // and B has just closed, A is the answer.
  for (auto it = ModalStack().rbegin(); it != ModalStack().rend(); ++it)
    if ((*it)->IsOpen()) return *it;
  if (DesktopWindow* active = fw::WindowOfWidget(QApplication::activeWindow()); active && active->IsOpen())
    return active;
  // The last resort is the window listed most recently, whether or not it is visible.
  return OpenList().empty() ? nullptr : OpenList().back().get();
}

// Returns a copy, so a caller can close windows while walking it, and each stays alive until the
// copy goes.
std::vector<Ref<DesktopWindow>> DesktopWindow::_OpenWindows() { return OpenList(); }

QWidget* DesktopWindow::_Widget() const { return impl_->window; }

// --- controls and menu handlers ---------------------------------------------------------

void DesktopWindow::_AddControl(const String& name, std::unique_ptr<DesktopUIControl> control) {
  control->_Attach(this, name, control->_Widget());
  impl_->controls.push_back(std::move(control));
}

// Names are not checked for duplicates; of two controls with the same name, the one added first is
// found.
DesktopUIControl* DesktopWindow::_FindControl(const String& name) const {
  for (auto& control : impl_->controls)
    if (control->Name() == name) return control.get();
  return nullptr;
}

std::vector<DesktopUIControl*> DesktopWindow::Controls() const {
  std::vector<DesktopUIControl*> result;
  for (auto& control : impl_->controls) result.push_back(control.get());
  return result;
}

void DesktopWindow::_AddMenuHandler(const String& itemName, std::function<bool()> handler) {
  // A second handler for the same item replaces the first.
  impl_->menuHandlers[itemName] = std::move(handler);
}

bool DesktopWindow::_HasMenuHandler(const String& itemName) const { return impl_->menuHandlers.count(itemName) > 0; }

bool DesktopWindow::_RunMenuHandler(const String& itemName) {
  auto it = impl_->menuHandlers.find(itemName);
  if (it == impl_->menuHandlers.end()) return false;
  auto handler = it->second;  // the handler may replace itself while it runs
  handler();
  // Reports only that a handler existed; the handler's own result is dropped.
  return true;
}

// --- framework-internal -----------------------------------------------------------------

namespace fw {
QWidget* ContentOf(const DesktopWindow& window) { return Hooks::Of(window).content; }

DesktopWindow* WindowOfWidget(const QWidget* widget) {
  if (!widget) return nullptr;
  // Climbs to the top-level ancestor. One that is not a WindowWidget, such as a plain Qt dialog,
  // gives null.
  auto* top = dynamic_cast<const WindowWidget*>(widget->window());
  return top ? top->owner : nullptr;
}

void ReleaseAllWindows() {
  // The list is emptied before the loop, so code that runs while windows are hidden or destroyed
  // cannot alter the vector being walked. The references are released when this function returns.
  auto windows = std::move(OpenList());
  OpenList().clear();
  for (auto& window : windows) {
    // Set directly instead of through Close, so no Closing event is raised.
    Hooks::Of(*window).open = false;
    if (QCoreApplication::instance()) window->_Widget()->hide();
  }
}
}  // namespace fw

// What choosing a menu item does, the automatic enabling of the items, and the shortcut
// filter that brings the enabling up to date before a shortcut acts.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>

#include "framework/ui/DesktopApplication.h"
#include "framework/ui/DesktopWindow.h"
#include "framework/ui/MenuAccess.h"
#include "framework/ui/Runtime.h"

namespace {
// Decides what choosing a menu item does and whether the item can be chosen at the moment. An edit
// command goes to the focused text editor if that can carry it out, then to the frontmost window's
// handler, while the quit item ends the application unless the window handles it.
// RefreshMenuEnabling derives the enabled states from the same sources, when a menu opens and,
// through ShortcutFilter, before a shortcut acts. Item names such as "EditCopy" link menu items to
// text commands.
enum class TextCommand { None, Undo, Cut, Copy, Paste, Clear, SelectAll };

TextCommand TextCommandOf(const String& itemName) {
  if (itemName == "EditUndo") return TextCommand::Undo;
  if (itemName == "EditCut") return TextCommand::Cut;
  if (itemName == "EditCopy") return TextCommand::Copy;
  if (itemName == "EditPaste") return TextCommand::Paste;
  if (itemName == "EditClear") return TextCommand::Clear;
  if (itemName == "EditSelectAll") return TextCommand::SelectAll;
  return TextCommand::None;
}

bool ClipboardHasText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText();
}

bool ClipboardHasPicture() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasImage();
}

// The text control that has the keyboard focus, as one of the two Qt editors, or nullptr.
template <class Editor>
Editor* FocusedEditor() {
  // The focus may sit on a widget inside the editor, so the search climbs through the parents. It
  // stops at the window, or an editor in a parent window could be taken.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (auto* editor = qobject_cast<Editor*>(w)) return editor;
    if (w->isWindow()) break;
  }
  return nullptr;
}

bool CanAct(QLineEdit& e, TextCommand command) {
  bool writable = !e.isReadOnly();
  // With a password echo mode, a selection does not count for Cut and Copy, which keeps hidden
  // text off the clipboard. Clear tests the selection itself, so deleting still works.
  bool selection = e.hasSelectedText() && e.echoMode() == QLineEdit::Normal;
  switch (command) {
    case TextCommand::Undo: return writable && e.isUndoAvailable();
    case TextCommand::Cut: return writable && selection;
    case TextCommand::Copy: return selection;
    case TextCommand::Paste: return writable && ClipboardHasText();
    case TextCommand::Clear: return writable && e.hasSelectedText();
    case TextCommand::SelectAll: return !e.text().isEmpty();
    case TextCommand::None: break;
  }
  return false;
}

bool CanAct(QPlainTextEdit& e, TextCommand command) {
  bool writable = !e.isReadOnly();
  bool selection = e.textCursor().hasSelection();
  switch (command) {
    case TextCommand::Undo: return writable && e.document()->isUndoAvailable();
    case TextCommand::Cut: return writable && selection;
    case TextCommand::Copy: return selection;
    case TextCommand::Paste: return writable && ClipboardHasText();
    case TextCommand::Clear: return writable && selection;
    case TextCommand::SelectAll: return !e.document()->isEmpty();
    case TextCommand::None: break;
  }
  return false;
}

bool FocusedTextCanAct(TextCommand command) {
  if (command == TextCommand::None) return false;
  if (auto* line = FocusedEditor<QLineEdit>()) return CanAct(*line, command);
  if (auto* area = FocusedEditor<QPlainTextEdit>()) return CanAct(*area, command);
  return false;
}

template <class Editor>
void Act(Editor& e, TextCommand command) {
  switch (command) {
    case TextCommand::Undo: e.undo(); break;
    case TextCommand::Cut: e.cut(); break;
    case TextCommand::Copy: e.copy(); break;
    case TextCommand::Paste: e.paste(); break;
    case TextCommand::SelectAll: e.selectAll(); break;
    // Clear means removing the selection, but clear() on either editor would empty the whole text,
    // so RunTextCommand handles it separately.
    case TextCommand::Clear:
    case TextCommand::None: break;
  }
}

void RunTextCommand(TextCommand command) {
  // Checked again here because the item's enabled state may be older than the current focus,
  // selection or clipboard.
  if (!FocusedTextCanAct(command)) return;
  if (auto* line = FocusedEditor<QLineEdit>()) {
    if (command == TextCommand::Clear) {
      // del() removes the selection if there is one and otherwise the character after the cursor.
      // The check above guarantees a selection for Clear, so only the first case occurs.
      line->del();
    } else {
      Act(*line, command);
    }
  } else if (auto* area = FocusedEditor<QPlainTextEdit>()) {
    if (command == TextCommand::Clear) {
      area->textCursor().removeSelectedText();
    } else {
      Act(*area, command);
    }
  }
}

// While a text control has the focus, it takes an edit command that it can carry out,
// before any handler: Copy when it has a selection, Paste when the clipboard holds text and
// no picture.
bool TextTakesCommand(TextCommand command) {
  if (!FocusedTextCanAct(command)) return false;
  // A clipboard with both text and a picture leaves Paste to the window's handler first. Without
  // one, ChooseMenuItem still ends up pasting the text.
  return command != TextCommand::Paste || !ClipboardHasPicture();
}

// A window's own bar goes before the application's. The result is null when neither exists.
Ref<DesktopMenuBar> BarOf(DesktopWindow* window) {
  if (window && window->MenuBar()) return window->MenuBar();
  DesktopApplication* app = DesktopApplication::_Current();
  return app ? app->MenuBar() : nullptr;
}

bool ItemCanAct(const DesktopMenuItem& item, DesktopWindow* front) {
  if (item._Role() == DesktopMenuItem::Role::Quit) return true;
  if (front && front->_HasMenuHandler(item.Name())) return true;
  return FocusedTextCanAct(TextCommandOf(item.Name()));
}

void AutoEnable(DesktopMenuItem& menu, DesktopWindow* front) {
  for (Integer i = 0; i < menu.Count(); ++i) {
    DesktopMenuItem& item = *menu.MenuAt(i);
    if (item.Count() > 0) AutoEnable(item, front);
    // Items without AutoEnabled keep the state the program gave them, though the children of such
    // an item have been visited already.
    if (!item.AutoEnabled() || item.IsSeparator()) continue;
    // An item with children stays enabled even if none of them can act, so the user can still open
    // it and look.
    item.Enabled(item.Count() > 0 || ItemCanAct(item, front));
  }
}

void AutoEnableBar(DesktopMenuBar& bar, DesktopWindow* front) {
  for (Integer i = 0; i < bar.Count(); ++i) {
    DesktopMenuItem& top = *bar.MenuAt(i);
    if (top.AutoEnabled()) top.Enabled(true);
    AutoEnable(top, front);
  }
}

// The enabled, visible item of the bar whose shortcut the key press is, or nullptr.
DesktopMenuItem* ItemForKey(DesktopMenuItem& menu, const QKeySequence& keys) {
  for (Integer i = 0; i < menu.Count(); ++i) {
    DesktopMenuItem& item = *menu.MenuAt(i);
    if (item.Count() > 0) {
      if (auto* found = ItemForKey(item, keys)) return found;
      // An item with children is shown as a menu, not through its action, so only its descendants
      // are compared.
      continue;
    }
    QAction* action = fw::ActionOf(item);
    if (action->isEnabled() && action->isVisible() && !action->shortcut().isEmpty() && action->shortcut() == keys)
      return &item;
  }
  return nullptr;
}

bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return true;
    default: return false;
  }
}

// Qt sends ShortcutOverride before it looks for a matching shortcut. Refreshing at that point lets
// an action that has just become possible fire on this very key press, and stops one that no
// longer applies.
class ShortcutFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The refresh runs the program's own event code, which may process further key events. The
    // flag lets those pass without starting another refresh.
    if (event->type() != QEvent::ShortcutOverride || refreshing_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Plain typing, Shift with a letter or a bare F5 goes through without a refresh, which spares
    // the work on each typed character.
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))) return false;
    if (IsModifierKey(key->key())) return false;  // the modifier alone is no shortcut yet
    // The override goes to the focus object first and then up to its window: act once.
    QObject* focus = QGuiApplication::focusObject();
    if (focus && watched != focus) return false;
    refreshing_ = true;
    fw::Dispatch([] { fw::RefreshMenuEnabling(); });
    refreshing_ = false;
    // Must follow the refresh, because ItemForKey considers only enabled items. Returning true
    // keeps the focused widget from seeing the override and claiming the key.
    return MenuTakesKey(*key);
  }

 private:
  // Whether the menu's shortcut must win over the focused widget's own use of the key.
  static bool MenuTakesKey(const QKeyEvent& key) {
    DesktopWindow* front = DesktopWindow::_Frontmost();
    Ref<DesktopMenuBar> bar = BarOf(front);
    if (!bar) return false;
    DesktopMenuItem* item = ItemForKey(*bar, QKeySequence(key.keyCombination()));
    if (!item) return false;
    TextCommand command = TextCommandOf(item->Name());
    if (command == TextCommand::None) return true;
    // For an edit command the menu wins only if the window handles it and the text cannot use it.
    // Copy with a handler and no selection goes to the menu; with a selection, the focused editor
    // keeps the key.
    return front && front->_HasMenuHandler(item->Name()) && !TextTakesCommand(command);
  }

  bool refreshing_ = false;
};
}  // namespace

namespace fw {
void RefreshMenuEnabling() {
  DesktopWindow* front = DesktopWindow::_Frontmost();
  if (Ref<DesktopMenuBar> bar = BarOf(front)) AutoEnableBar(*bar, front);
  // The window's event comes after the automatic enabling, so whatever the program sets there
  // prevails.
  if (front) Dispatch([front] { front->Event_MenuBarSelected(); });
}

void ChooseMenuItem(DesktopMenuItem& item) {
  DesktopWindow* front = DesktopWindow::_Frontmost();
  const String& name = item.Name();
  bool handled = front && front->_HasMenuHandler(name);
  // A window handler under the quit item's name takes the place of the framework's quit.
  if (item._Role() == DesktopMenuItem::Role::Quit && !handled) {
    QuitApplication();
    return;
  }
  TextCommand command = TextCommandOf(name);
  if (command != TextCommand::None && TextTakesCommand(command)) {
    RunTextCommand(command);
    return;
  }
  // A handler that returns false has declined, and the command falls through to the text editor.
  // For an item that is no edit command, that last call does nothing.
  if (handled && front->_RunMenuHandler(name)) return;
  RunTextCommand(command);
}

void QuitApplication() {
  auto windows = DesktopWindow::_OpenWindows();
  // Runs over a list of its own, from the last entry to the first, so windows closing along the
  // way do not disturb the loop.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->Close();
  Quit(0);
}

void InstallMenuShortcutFilter() {
  static QPointer<ShortcutFilter> filter;
  if (filter) return;
  // A filter on the application sees the events of every object, hence the check of the watched
  // object in eventFilter. The filter is deleted with the application, after which the QPointer is
  // null and a new one can be installed.
  filter = new ShortcutFilter(qApp);
  qApp->installEventFilter(filter);
}
}  // namespace fw

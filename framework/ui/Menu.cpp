// The menu model and its Qt views: one shared QAction per item, one QMenu per top menu
// and per window that shows the bar.
#include "framework/ui/Menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>

#include "framework/core/Exceptions.h"
#include "framework/core/QtConvert.h"
#include "framework/ui/MenuAccess.h"
#include "framework/ui/Runtime.h"

// Keeps the menu model and its Qt counterparts in step. An item without children has one QAction,
// made on demand by ActionOf and shared by the windows that show it, while an item with children
// has a QMenu for each place it appears. Setters store the value and then push it to the views
// that exist; views made later read the model. ShowMenuBarIn builds a bar, with RegisterMenu and
// AddEntry calling each other down the tree. Views are held by QPointer, so those Qt has destroyed
// read as null and are skipped.
struct DesktopMenuItem::View {
  QPointer<QAction> action;                 // an item's action
  std::vector<QPointer<QMenu>> menus;       // a top menu's (or submenu's) menus
  std::vector<QPointer<QMenuBar>> bars;     // a bar's Qt menu bars
};

namespace {
// The actions live as long as the Qt application, not longer.
QObject* ActionOwner() {
  static QPointer<QObject> owner;
  // The application deletes its child object and the QPointer turns null, so a later application
  // in the same process gets a new owner.
  if (!owner) owner = new QObject(QCoreApplication::instance());
  return owner;
}

// Returns an empty string for a name it does not know, and SequenceOf then drops that part.
QString PortableModifier(const QString& part) {
  QString p = part.trimmed().toLower();
  if (p == QLatin1String("cmd") || p == QLatin1String("command")) return QStringLiteral("Ctrl");
#ifdef Q_OS_MACOS
  // In Qt's portable text on macOS, "Ctrl" means the Command key and "Meta" the Control key, so
  // Cmd can map to "Ctrl" on every platform while Ctrl cannot.
  if (p == QLatin1String("ctrl") || p == QLatin1String("control")) return QStringLiteral("Meta");
#else
  if (p == QLatin1String("ctrl") || p == QLatin1String("control")) return QStringLiteral("Ctrl");
#endif
  if (p == QLatin1String("alt") || p == QLatin1String("option")) return QStringLiteral("Alt");
  if (p == QLatin1String("shift")) return QStringLiteral("Shift");
  return {};
}

// "Cmd+E" is the platform's command modifier with E (Ctrl here, Command on macOS).
QKeySequence SequenceOf(const String& shortcut) {
  QStringList parts = fw::ToQ(shortcut).split(u'+');
  if (shortcut.empty() || parts.isEmpty()) return {};
  QString key = parts.takeLast().trimmed();
  // An empty last part means the plus key itself: "Cmd++" splits into "Cmd", "" and "", the middle
  // part is dropped as no modifier, and the result is "Ctrl++".
  if (key.isEmpty()) key = QStringLiteral("+");
  QStringList portable;
  for (const QString& part : parts) {
    QString modifier = PortableModifier(part);
    if (!modifier.isEmpty()) portable << modifier;
  }
  portable << key.toUpper();
  return QKeySequence::fromString(portable.join(u'+'), QKeySequence::PortableText);
}

QAction::MenuRole RoleOf(DesktopMenuItem::Role role) {
  switch (role) {
    case DesktopMenuItem::Role::Quit: return QAction::QuitRole;
    case DesktopMenuItem::Role::ApplicationMenu: return QAction::AboutRole;
    case DesktopMenuItem::Role::Plain: break;
  }
  // NoRole also stops Qt from guessing a role from the caption, which it does by default on macOS.
  return QAction::NoRole;
}

void AddEntry(QMenu* menu, DesktopMenuItem& item);

// Records the menu in the item's view, so that later changes to the item reach it, and fills it
// from the children. The caller has already set the title.
void RegisterMenu(DesktopMenuItem& item, QMenu* menu) {
  item._View()->menus.emplace_back(menu);
  menu->menuAction()->setEnabled(item.Enabled());
  menu->menuAction()->setVisible(item.Visible());
  // Enabling is brought up to date each time the menu is about to open. The menu is the
  // connection's context, so the connection ends with it.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [] { fw::Dispatch([] { fw::RefreshMenuEnabling(); }); });
  for (Integer i = 0; i < item.Count(); ++i) AddEntry(menu, *item.MenuAt(i));
}

void AddEntry(QMenu* menu, DesktopMenuItem& item) {
  if (item.Count() > 0) {
    RegisterMenu(item, menu->addMenu(fw::ToQ(item.Text())));
  } else {
    menu->addAction(fw::ActionOf(item));
  }
}
}  // namespace

DesktopMenuItem::DesktopMenuItem() : view_(std::make_unique<View>()) {}

DesktopMenuItem::~DesktopMenuItem() {
  // Deleting the action also takes it out of the menus that show it. Once the application is gone,
  // the action went with its owner.
  if (view_->action && QCoreApplication::instance()) delete view_->action.data();
}

void DesktopMenuItem::Text(const String& text) {
  text_ = text;
  if (view_->action) {
    // A new text can turn an item into a separator or back, so both properties are set each time.
    view_->action->setSeparator(IsSeparator());
    view_->action->setText(IsSeparator() ? QString() : fw::ToQ(text));
  }
  for (auto& menu : view_->menus)
    if (menu) menu->setTitle(fw::ToQ(text));
}

void DesktopMenuItem::Shortcut(const String& shortcut) {
  shortcut_ = shortcut;
  if (view_->action) view_->action->setShortcut(SequenceOf(shortcut));
}

void DesktopMenuItem::Enabled(bool enabled) {
  enabled_ = enabled;
  if (view_->action) view_->action->setEnabled(enabled);
  for (auto& menu : view_->menus)
    if (menu) menu->menuAction()->setEnabled(enabled);
}

void DesktopMenuItem::Visible(bool visible) {
  visible_ = visible;
  if (view_->action) view_->action->setVisible(visible);
  for (auto& menu : view_->menus)
    if (menu) menu->menuAction()->setVisible(visible);
}

// Menus already on screen get the new entry at once, whereas a bar is built anew in each Qt bar
// that shows it.
void DesktopMenuItem::AddMenu(const Ref<DesktopMenuItem>& item) {
  if (!item) throw NilObjectException("The menu item to add is Nil.");
  children_.push_back(item);
  for (auto& menu : view_->menus)
    if (menu) AddEntry(menu, *item);
  if (view_->bars.empty()) return;
  auto bars = view_->bars;
  // Only ShowMenuBarIn fills the list of bars, and it takes a DesktopMenuBar, so an item that gets
  // this far is one and the cast holds.
  auto self = std::static_pointer_cast<DesktopMenuBar>(shared_from_this());
  for (auto& bar : bars)
    if (bar) fw::ShowMenuBarIn(self, bar);
}

Ref<DesktopMenuItem> DesktopMenuItem::MenuAt(Integer index) const {
  if (index < 0 || index >= Count()) throw OutOfBoundsException("Menu " + std::to_string(index) + " does not exist.");
  return children_[size_t(index)];
}

Ref<DesktopMenuItem> DesktopMenuItem::Child(const String& name) const {
  for (auto& child : children_)
    if (child->Name() == name) return child;
  return nullptr;
}

// Searches depth first, so with duplicate names an item inside an earlier child is found before a
// later direct child.
Ref<DesktopMenuItem> DesktopMenuItem::_Lookup(const String& name) const {
  for (auto& child : children_) {
    if (child->Name() == name) return child;
    if (auto found = child->_Lookup(name)) return found;
  }
  return nullptr;
}

namespace fw {
QAction* ActionOf(DesktopMenuItem& item) {
  DesktopMenuItem::View& view = *item._View();
  if (view.action) return view.action;
  // A separator shows as a line only: its "-" caption is not drawn.
  auto* action = new QAction(item.IsSeparator() ? QString() : ToQ(item.Text()), ActionOwner());
  action->setSeparator(item.IsSeparator());
  action->setShortcut(SequenceOf(item.Shortcut()));
  // The shortcut works only in a window that shows the action, which matters because windows share
  // it.
  action->setShortcutContext(Qt::WindowShortcut);
  action->setEnabled(item.Enabled());
  action->setVisible(item.Visible());
  action->setMenuRole(RoleOf(item._Role()));
  // The action must not keep its item alive. If the item is gone, or was never held by a Ref, the
  // trigger does nothing.
  std::weak_ptr<DesktopMenuItem> weak = item.weak_from_this();
  QObject::connect(action, &QAction::triggered, action, [weak] {
    if (auto chosen = weak.lock()) Dispatch([&] { ChooseMenuItem(*chosen); });
  });
  view.action = action;
  return action;
}

std::vector<QMenu*> MenusOf(const DesktopMenuItem& topMenu) {
  std::vector<QMenu*> menus;
  for (auto& menu : topMenu._View()->menus)
    if (menu) menus.push_back(menu);
  return menus;
}

void ShowMenuBarIn(const Ref<DesktopMenuBar>& bar, QMenuBar* qtBar) {
  auto& bars = bar->_View()->bars;
  if (std::find(bars.begin(), bars.end(), qtBar) == bars.end()) bars.emplace_back(qtBar);
  // A bar shown again in the same Qt bar replaces the menus it showed there.
  for (Integer i = 0; i < bar->Count(); ++i) {
    // Entries for this Qt bar are removed now, because deleteLater leaves the old menus alive for
    // a while and setters would go on updating them. Menus in other windows' bars stay.
    auto& menus = bar->MenuAt(i)->_View()->menus;
    menus.erase(std::remove_if(menus.begin(), menus.end(),
                               [qtBar](const QPointer<QMenu>& m) { return !m || m->parent() == qtBar; }),
                menus.end());
  }
  // Deletion is put off until control returns to the event loop, as this call may come from code
  // that one of these menus started.
  for (auto* old : qtBar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
  qtBar->clear();
  for (Integer i = 0; i < bar->Count(); ++i) {
    Ref<DesktopMenuItem> top = bar->MenuAt(i);
    RegisterMenu(*top, qtBar->addMenu(ToQ(top->Text())));
  }
}
}  // namespace fw

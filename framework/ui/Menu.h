#pragma once
#include "framework/core/Types.h"
#include "framework/core/Variant.h"

// The menu model: named items in a tree. A bar's children are its top menus; a top menu's
// children are its items. Shown in the Qt menu bar of the window that carries the bar.
class DesktopMenuItem : public std::enable_shared_from_this<DesktopMenuItem> {
 public:
  DesktopMenuItem();
  virtual ~DesktopMenuItem();

  const String& Name() const { return name_; }
  void Name(const String& name) { name_ = name; }
  // The caption; an ampersand marks the mnemonic letter ("&File"); "-" is a separator.
  const String& Text() const { return text_; }
  void Text(const String& text);
  // "Cmd+E": the command modifier of the platform with that letter; "" for none.
  const String& Shortcut() const { return shortcut_; }
  void Shortcut(const String& shortcut);
  bool Enabled() const { return enabled_; }
  void Enabled(bool enabled);
  bool AutoEnabled() const { return autoEnabled_; }
  void AutoEnabled(bool autoEnabled) { autoEnabled_ = autoEnabled; }
  bool Visible() const { return visible_; }
  void Visible(bool visible);
  bool IsSeparator() const { return text_ == "-"; }
  // A value the program keeps with the item.
  const Variant& Tag() const { return tag_; }
  void Tag(const Variant& tag) { tag_ = tag; }

  // Appends an item at the end of this menu (or a top menu at the end of a bar).
  void AddMenu(const Ref<DesktopMenuItem>& item);
  Integer Count() const { return Integer(children_.size()); }
  Ref<DesktopMenuItem> MenuAt(Integer index) const;
  // The direct child of that name, or Nil.
  Ref<DesktopMenuItem> Child(const String& name) const;
  // The item of that name at any depth below this one, or Nil.
  Ref<DesktopMenuItem> _Lookup(const String& name) const;

  enum class Role { Plain, Quit, ApplicationMenu };
  virtual Role _Role() const { return Role::Plain; }

  struct View;  // framework-internal: its Qt representation
  View* _View() const { return view_.get(); }

 private:
  String name_, text_, shortcut_;
  Variant tag_;
  bool enabled_ = true, autoEnabled_ = false, visible_ = true;
  std::vector<Ref<DesktopMenuItem>> children_;
  std::unique_ptr<View> view_;
};

// The framework's quit item: choosing it quits the application.
class DesktopQuitMenuItem : public DesktopMenuItem {
 public:
  Role _Role() const override { return Role::Quit; }
};

// An item that belongs to the application menu of the platform (About...).
class DesktopApplicationMenuItem : public DesktopMenuItem {
 public:
  Role _Role() const override { return Role::ApplicationMenu; }
};

// A menu bar: its children are the top menus.
class DesktopMenuBar : public DesktopMenuItem {};

#pragma once
#include "framework/core/Types.h"

// A reference to a file or folder by its absolute path; the entry need not exist.
class FolderItem {
 public:
  explicit FolderItem(String absolutePath);

  String Name() const;        // the last component, with its extension
  String NativePath() const;  // the full path
  String ShellPath() const;   // the full path as a shell shows it (same on this platform)
  bool Exists() const;
  bool IsFolder() const;
  Ref<FolderItem> Parent() const;

  // The entry `name` of this folder, or Nil when `name` cannot name exactly one entry of
  // it ("", ".", "..", a name holding "/" or a NUL character).
  Ref<FolderItem> Child(const String& name, bool followAlias = true) const;

 private:
  String path_;
};

struct SpecialFolder {
  static Ref<FolderItem> Desktop();  // the user's Desktop folder
};

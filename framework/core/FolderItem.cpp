/*
 * Wraps a path string and asks the file system anew at each Exists or IsFolder call, so the
 * answers can change between calls. Parent and Child work on the path alone and return new items
 * without checking that the entry is there.
 */
#include "framework/core/FolderItem.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "framework/core/QtConvert.h"

FolderItem::FolderItem(String absolutePath) : path_(std::move(absolutePath)) {}

String FolderItem::Name() const { return fw::FromQ(QFileInfo(fw::ToQ(path_)).fileName()); }
String FolderItem::NativePath() const { return path_; }
String FolderItem::ShellPath() const { return path_; }
bool FolderItem::Exists() const { return QFileInfo::exists(fw::ToQ(path_)); }
bool FolderItem::IsFolder() const { return QFileInfo(fw::ToQ(path_)).isDir(); }

Ref<FolderItem> FolderItem::Parent() const {
  QFileInfo info(fw::ToQ(path_));
  // The last component is cut off as text: "/a/b" gives "/a".
  return std::make_shared<FolderItem>(fw::FromQ(info.absolutePath()));
}

Ref<FolderItem> FolderItem::Child(const String& name, bool /*followAlias*/) const {
  // A slash must be refused because filePath returns an absolute name as it is, so "/x" would
  // replace this folder instead of extending it.
  if (name.empty() || name == "." || name == ".." || name.find('/') != String::npos ||
      name.find('\0') != String::npos)
    return nullptr;
  QString base = fw::ToQ(path_);
  return std::make_shared<FolderItem>(fw::FromQ(QDir(base).filePath(fw::ToQ(name))));
}

Ref<FolderItem> SpecialFolder::Desktop() {
  QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  // Without a known desktop location the home folder stands in, so the result is never Nil.
  if (desktop.isEmpty()) desktop = QDir::homePath();
  return std::make_shared<FolderItem>(fw::FromQ(QDir(desktop).absolutePath()));
}

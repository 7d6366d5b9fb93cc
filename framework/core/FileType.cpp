/*
 * Keeps one map from type name to FileType for the whole process and answers questions about
 * ";"-separated lists of names. A type enters the map through Register, which its own ToString
 * calls, so building a list from ToString results also registers its types. Names that aren't in
 * the map are skipped, so a type must be registered before a query can see it.
 */
#include "framework/core/FileType.h"

#include <QString>
#include <QStringList>
#include <map>

#include "framework/core/QtConvert.h"

namespace {
// A static inside the function is built on first use, so even code that runs during static
// initialisation can register types.
std::map<String, FileType>& Registry() {
  static std::map<String, FileType> registry;
  return registry;
}

QStringList Split(const String& text) {
  return fw::ToQ(text).split(u';', Qt::SkipEmptyParts);
}

QStringList ExtensionsOf(const String& names) {
  QStringList extensions;
  for (const QString& name : Split(names)) {
    auto it = Registry().find(fw::FromQ(name));
    if (it == Registry().end()) continue;
    for (const QString& ext : Split(it->second.Extensions)) extensions << ext.toLower();
  }
  return extensions;
}
}  // namespace

String FileType::ToString() const {
  fw::FileTypeRegistry::Register(*this);
  return Name;
}

namespace fw {
// The first type under a name stays: try_emplace ignores a later one, even if its extensions
// differ.
void FileTypeRegistry::Register(const FileType& type) { Registry().try_emplace(type.Name, type); }

bool FileTypeRegistry::IsRegistered(const String& name) { return Registry().count(name) > 0; }

bool FileTypeRegistry::Matches(const String& names, const String& path) {
  QString lower = ToQ(path).toLower();
  // Without a slash this is -1, and mid(0) then takes the whole path.
  int slash = int(lower.lastIndexOf(u'/'));
  QString fileName = lower.mid(slash + 1);
  // The size test refuses a name that is nothing but the extension: ".jpg" fails, while "a.JPG"
  // passes after lower-casing.
  for (const QString& ext : ExtensionsOf(names))
    if (fileName.endsWith(ext) && fileName.size() > ext.size()) return true;
  return false;
}

std::vector<String> FileTypeRegistry::Patterns(const String& names) {
  std::vector<String> patterns;
  for (const QString& ext : ExtensionsOf(names)) patterns.push_back("*" + FromQ(ext));
  return patterns;
}

std::vector<String> FileTypeRegistry::DialogFilters(const String& names) {
  std::vector<String> filters;
  for (const QString& name : Split(names)) {
    auto it = Registry().find(FromQ(name));
    if (it == Registry().end()) continue;
    QStringList globs;
    for (const QString& ext : Split(it->second.Extensions)) {
      // Gives two patterns for each extension, so ".jpg" becomes "*.jpg *.JPG".
      globs << u'*' + ext.toLower() << u'*' + ext.toUpper();
    }
    filters.push_back(FromQ(name) + " (" + FromQ(globs.join(u' ')) + ")");
  }
  return filters;
}

void FileTypeRegistry::ClearForTesting() { Registry().clear(); }
}  // namespace fw

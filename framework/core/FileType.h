#pragma once
#include "framework/core/Types.h"

// A file type: a name (its key in the registry) with its extensions and codes.
class FileType {
 public:
  String Name;
  String Extensions;  // ".jfif;.jpe;.jpeg;.jpg": each with its point, ";"-separated
  String MacType;
  String MacCreator;
  String MIMEType;
  bool Imported = false;
  String ConformsTo;
  String UTI;

  // Registers the type with the framework's registry (once) and gives back its name.
  String ToString() const;
};

namespace fw {
// The framework's file-type registry. Types are matched by extension, ignoring case.
class FileTypeRegistry {
 public:
  static void Register(const FileType& type);
  static bool IsRegistered(const String& name);
  // Does the file at `path` match one of the types named in `names` (";"-separated)?
  static bool Matches(const String& names, const String& path);
  // Name filters for a file dialog ("image/jpeg (*.jfif *.jpe ...)"), one per known name.
  static std::vector<String> DialogFilters(const String& names);
  // The "*.ext" patterns of all named types.
  static std::vector<String> Patterns(const String& names);
  static void ClearForTesting();
};
}  // namespace fw

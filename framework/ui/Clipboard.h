#pragma once
#include "framework/core/Types.h"

class Picture;

// The system clipboard; a new object for each use.
class Clipboard {
 public:
  Clipboard();
  ~Clipboard();
  // Whether the clipboard offers a picture of an accepted kind.
  bool PictureAvailable() const;
  // The clipboard's picture (decoded through the framework's restricted decoders), or Nil.
  Ref<class Picture> Picture() const;
  // Puts one picture on the clipboard (as PNG and the platform's usual image types).
  void Picture(const Ref<class Picture>& picture);
  bool TextAvailable() const;
  String Text() const;
  void Text(const String& text);
};

// One item of a drag: the first of the drag's items (a picture, a file or something else).
class DragItem {
 public:
  struct Data;  // framework-internal
  explicit DragItem(std::shared_ptr<const Data> data);
  ~DragItem();
  bool PictureAvailable() const;
  Ref<class Picture> Picture() const;
  bool FolderItemAvailable() const;
  Ref<class FolderItem> FolderItem() const;
  bool TextAvailable() const;
  String Text() const;
  // The next item of the drag, if any (further files).
  bool NextItem();

 private:
  std::shared_ptr<const Data> data_;
  Integer index_ = 0;
};

#pragma once
// Framework-internal: what a drag carries, as the canvas sees it (QMimeData) and as the
// program sees it (DragItem).
#include "framework/core/Types.h"
#include "framework/ui/Clipboard.h"

class QMimeData;

namespace fw {
// Whether a canvas that accepts pictures (acceptPictures) and/or files of the named types
// (";"-separated registered names, "" for none) takes a drag carrying `data`.
bool DragAcceptable(const QMimeData* data, bool acceptPictures, const String& fileTypeNames);
// The drag's first item (a picture first, then the files).
DragItem MakeDragItem(const QMimeData* data);
}  // namespace fw

#pragma once
#include "framework/Framework.h"

// Popup rows that carry a tag.
namespace DesktopPopupMenuLib {
// Adds a row with `text` at the end and stores `tag` on it; the selection is not touched.
void AddRowAndTag(DesktopPopupMenu& popup, const String& text, const Variant& tag);
// The selected row's tag; Nil when no row is selected or the row has no tag.
Variant SelectedRowTag(const DesktopPopupMenu& popup);
}  // namespace DesktopPopupMenuLib

/*
 * Gives popup rows a tag and reads the tag of the selected row back, both by row index.
 */
#include "workspace/DesktopPopupMenuLib.h"

namespace DesktopPopupMenuLib {

void AddRowAndTag(DesktopPopupMenu& popup, const String& text, const Variant& tag) {
  popup.AddRow(text);
  // Must directly follow AddRow, while the last added index still means this row.
  popup.RowTagAt(popup.LastAddedRowIndex(), tag);
}

Variant SelectedRowTag(const DesktopPopupMenu& popup) {
  const Integer selected = popup.SelectedRowIndex();
  if (selected < 0) return {};
  return popup.RowTagAt(selected);
}

}  // namespace DesktopPopupMenuLib

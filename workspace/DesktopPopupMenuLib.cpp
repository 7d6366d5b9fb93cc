#include "workspace/DesktopPopupMenuLib.h"

namespace DesktopPopupMenuLib {
void AddRowAndTag(DesktopPopupMenu&, const String&, const Variant&) {}
Variant SelectedRowTag(const DesktopPopupMenu&) { return {}; }
}  // namespace DesktopPopupMenuLib

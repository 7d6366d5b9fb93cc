#pragma once
#include "framework/Framework.h"

namespace GfxLib {
// The format popup of the export settings: fills its rows when it opens and yields the
// Picture.Formats code of the selected row.
class PictureFormatPicker : public DesktopPopupMenu {
 public:
  // Fills the five format rows (tags "JPEG", "PNG", "TIFF", "BMP", "GIF") and selects JPEG.
  void Event_Opening() override;
  // The code of the selected row's format; Unknown (0) when its tag names none of them.
  Picture::Formats SelectedFormat() const;
};
}  // namespace GfxLib

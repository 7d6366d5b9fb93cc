#pragma once
#include "framework/Framework.h"

namespace GfxLib {
// The JPEG quality popup of the export settings: fills its rows when it opens and yields
// the quality of the selected row (-1 for the encoder's default, else 0 to 100).
class PictureQualityPicker : public DesktopPopupMenu {
 public:
  // Fills "Defaut" (-1), a separator, then Maximum 100 down to Minimum 0; selects "Defaut".
  void Event_Opening() override;
  // The selected row's integer tag.
  Integer SelectedQuality() const;
};
}  // namespace GfxLib

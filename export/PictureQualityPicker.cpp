#include "export/PictureQualityPicker.h"

#include <array>

#include "workspace/DesktopPopupMenuLib.h"

namespace GfxLib {
namespace {
struct QualityRow {
  const char* text;
  Integer quality;
};

// The explicit qualities, shown below the default row and its separator.
constexpr std::array<QualityRow, 5> kExplicitQualities{{
    {"Maximum", 100},
    {"High", 80},
    {"Medium", 50},
    {"Low", 25},
    {"Minimum", 0},
}};

// The encoder's own default quality; the row text is spelt as the product has always shown it.
constexpr QualityRow kDefaultQuality{"Defaut", -1};
}  // namespace

void PictureQualityPicker::Event_Opening() {
  DesktopPopupMenuLib::AddRowAndTag(*this, kDefaultQuality.text, Variant(kDefaultQuality.quality));
  AddSeparator();
  for (const QualityRow& row : kExplicitQualities)
    DesktopPopupMenuLib::AddRowAndTag(*this, row.text, Variant(row.quality));
  SelectedRowIndex(0);
}

Integer PictureQualityPicker::SelectedQuality() const {
  return DesktopPopupMenuLib::SelectedRowTag(*this).IntegerValue();
}
}  // namespace GfxLib

/*
 * Two tables share short string tags: opening stores a tag in each popup row, and reading the
 * selection looks that tag up again to get the format code. Row texts can change freely, but a tag
 * must be spelt alike in both tables, or its row yields Picture::Unknown.
 */
#include "export/PictureFormatPicker.h"

#include <array>

#include "workspace/DesktopPopupMenuLib.h"

namespace GfxLib {
namespace {
struct FormatRow {
  const char* text;
  const char* tag;
};

// The rows in the order the popup shows them.
constexpr std::array<FormatRow, 5> kFormatRows{{
    {"JPEG - Default", "JPEG"},
    {"PNG - Portable Network Graphics", "PNG"},
    {"TIFF - Tag Image File Format", "TIFF"},
    {"BMP - Bitmap format", "BMP"},
    {"GIF - Graphics Interchange Format", "GIF"},
}};

struct FormatCode {
  const char* tag;
  Picture::Formats code;
};

// Tag to code, in the order the tags are compared.
constexpr std::array<FormatCode, 5> kFormatCodes{{
    {"JPEG", Picture::JPEG},
    {"BMP", Picture::BMP},
    {"PNG", Picture::PNG},
    {"TIFF", Picture::TIFF},
    {"GIF", Picture::GIF},
}};
}  // namespace

void PictureFormatPicker::Event_Opening() {
  // Clearing first keeps a repeated opening from appending the five rows again.
  RemoveAllRows();
  for (const FormatRow& row : kFormatRows)
    DesktopPopupMenuLib::AddRowAndTag(*this, row.text, Variant(row.tag));
  // Row 0 is JPEG only because kFormatRows starts with it.
  SelectedRowIndex(0);
}

Picture::Formats PictureFormatPicker::SelectedFormat() const {
  const String tag = DesktopPopupMenuLib::SelectedRowTag(*this).StringValue();
  for (const FormatCode& entry : kFormatCodes)
    if (tag == entry.tag) return entry.code;
  return Picture::Unknown;
}
}  // namespace GfxLib

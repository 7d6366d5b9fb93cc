// Popup rows that carry a tag: DesktopPopupMenuLib.AddRowAndTag and SelectedRowTag on a
// real popup control.
#include <gtest/gtest.h>

#include "workspace/DesktopPopupMenuLib.h"

using DesktopPopupMenuLib::AddRowAndTag;
using DesktopPopupMenuLib::SelectedRowTag;

namespace {

TEST(TaggedRows, EachSelectedRowGivesBackItsOwnTag) {
  DesktopPopupMenu popup;
  // Equal texts, a separator between tagged rows, tags of every kind, an untagged row.
  AddRowAndTag(popup, "Same", Variant(Integer(10)));
  AddRowAndTag(popup, "Same", Variant(Integer(20)));
  popup.AddSeparator();
  AddRowAndTag(popup, "Text", Variant("TIFF"));
  AddRowAndTag(popup, "Colour", Variant(Color::RGB(0x99, 0x66, 0x33)));
  AddRowAndTag(popup, "Real", Variant(0.5));
  popup.AddRow("Untagged");
  EXPECT_EQ(popup.SelectedRowIndex(), -1) << "adding rows selects none";
  EXPECT_TRUE(SelectedRowTag(popup).IsNil()) << "no row selected";

  const std::vector<std::pair<Integer, Variant>> expected = {
      {0, Variant(Integer(10))}, {1, Variant(Integer(20))}, {3, Variant("TIFF")},
      {4, Variant(Color::RGB(0x99, 0x66, 0x33))}, {5, Variant(0.5)}, {6, Variant()}};
  for (const auto& [row, tag] : expected) {
    popup.SelectedRowIndex(row);
    ASSERT_EQ(popup.SelectedRowIndex(), row);
    EXPECT_EQ(SelectedRowTag(popup), tag) << "row " << row;
  }
  EXPECT_EQ(popup.RowTextAt(1), "Same");
  EXPECT_EQ(popup.LastAddedRowIndex(), 6);

  popup.RemoveAllRows();  // the tags go with their rows
  AddRowAndTag(popup, "Fresh", Variant());
  popup.SelectedRowIndex(0);
  EXPECT_TRUE(SelectedRowTag(popup).IsNil());
}

TEST(TaggedRows, AddingARowLeavesTheSelectionAlone) {
  DesktopPopupMenu popup;
  AddRowAndTag(popup, "One", Variant(Integer(1)));
  popup.SelectedRowIndex(0);
  AddRowAndTag(popup, "Two", Variant(Integer(2)));
  EXPECT_EQ(popup.SelectedRowIndex(), 0);
  EXPECT_EQ(SelectedRowTag(popup), Variant(Integer(1)));
}

}  // namespace

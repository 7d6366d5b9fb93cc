#pragma once
#include "framework/core/Variant.h"
#include "framework/ui/DesktopUIControl.h"

class DesktopMenuItem;

// A popup menu: rows with a text and a tag each; separator rows cannot be selected.
class DesktopPopupMenu : public DesktopTextControl {
 public:
  DesktopPopupMenu();
  ~DesktopPopupMenu() override;

  void AddRow(const String& text);
  void AddSeparator();
  void RemoveAllRows();
  Integer RowCount() const;
  String RowTextAt(Integer index) const;
  bool RowIsSeparator(Integer index) const;
  Variant RowTagAt(Integer index) const;  // Nil for a row without a tag
  void RowTagAt(Integer index, const Variant& tag);
  Integer LastAddedRowIndex() const;  // -1 before any row
  Integer SelectedRowIndex() const;   // -1: no row selected
  void SelectedRowIndex(Integer index);
  String SelectedRowText() const;  // "" when no row is selected
  String InitialValue() const;
  void InitialValue(const String& rowsSeparatedByLineFeeds);

  // Raised when the selection changes to a row (by the user or the program), with the
  // chosen row as a menu item (its Text is the row's text, its Tag the row's tag). Going
  // back to no selection (-1, RemoveAllRows) raises nothing.
  std::function<void(DesktopMenuItem& selected)> SelectionChanged;
  virtual void Event_SelectionChanged(DesktopMenuItem& selected);

 private:
  void _Select(Integer index);
  std::vector<Variant> tags_;  // one per row
  Integer selected_ = -1, lastAdded_ = -1;
  String initialValue_;
};

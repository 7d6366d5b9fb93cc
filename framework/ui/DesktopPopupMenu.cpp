/*
 * Keeps a combo box and a list of tags in step, row for row, with selected_ as the record of the
 * chosen row. Adding rows makes the combo box move its own selection, so such changes are made
 * with its signals blocked and the index is put back to selected_. The user's choices and the
 * program's both end in _Select, which turns separators away and raises the event only when the
 * selection moves to another row.
 */
#include "framework/ui/DesktopPopupMenu.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include "framework/core/Exceptions.h"
#include "framework/core/QtConvert.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Runtime.h"

namespace {
// Unchecked cast: it relies on the constructor having adopted a QComboBox.
QComboBox* Combo(const DesktopPopupMenu& popup) { return static_cast<QComboBox*>(popup._Widget()); }
}  // namespace

DesktopPopupMenu::DesktopPopupMenu() {
  auto* combo = new QComboBox;
  combo->setEditable(false);
  _Adopt(combo);
  _ApplyFont();
  // Only the user's choices come through here; the program's go through _Select.
  QObject::connect(combo, &QComboBox::activated, _Context(), [this](int index) {
    fw::Dispatch([this, index] { _Select(index); });
  });
}

DesktopPopupMenu::~DesktopPopupMenu() = default;

void DesktopPopupMenu::AddRow(const String& text) {
  QComboBox* combo = Combo(*this);
  {
    // Qt makes the first row added to an empty box current by itself. Blocked and set back to -1,
    // the box still shows no selection.
    QSignalBlocker block(combo);
    combo->addItem(fw::ToQ(text));
    combo->setCurrentIndex(int(selected_));  // adding a row never selects it
  }
  // An empty tag for the new row keeps tags_ as long as the combo box's list; RowCount and the
  // index checks rely on that.
  tags_.emplace_back();
  lastAdded_ = Integer(tags_.size()) - 1;
}

void DesktopPopupMenu::AddSeparator() {
  QComboBox* combo = Combo(*this);
  {
    QSignalBlocker block(combo);
    combo->insertSeparator(combo->count());
    combo->setCurrentIndex(int(selected_));
  }
  // A separator takes an index too: "A", a separator and "B" are rows 0, 1 and 2.
  tags_.emplace_back();
  lastAdded_ = Integer(tags_.size()) - 1;
}

void DesktopPopupMenu::RemoveAllRows() {
  QComboBox* combo = Combo(*this);
  QSignalBlocker block(combo);
  combo->clear();
  tags_.clear();
  selected_ = -1;
  lastAdded_ = -1;
}

Integer DesktopPopupMenu::RowCount() const { return Integer(tags_.size()); }

String DesktopPopupMenu::RowTextAt(Integer index) const {
  if (index < 0 || index >= RowCount()) throw OutOfBoundsException("Row " + std::to_string(index) + " does not exist.");
  return RowIsSeparator(index) ? String() : fw::FromQ(Combo(*this)->itemText(int(index)));
}

// Qt marks a separator by this text in the accessible description role. An index out of range
// gives false here, where the row getters throw.
bool DesktopPopupMenu::RowIsSeparator(Integer index) const {
  if (index < 0 || index >= RowCount()) return false;
  return Combo(*this)->itemData(int(index), Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

Variant DesktopPopupMenu::RowTagAt(Integer index) const {
  if (index < 0 || index >= RowCount()) throw OutOfBoundsException("Row " + std::to_string(index) + " does not exist.");
  return tags_[size_t(index)];
}

void DesktopPopupMenu::RowTagAt(Integer index, const Variant& tag) {
  if (index < 0 || index >= RowCount()) throw OutOfBoundsException("Row " + std::to_string(index) + " does not exist.");
  tags_[size_t(index)] = tag;
}

Integer DesktopPopupMenu::LastAddedRowIndex() const { return lastAdded_; }
Integer DesktopPopupMenu::SelectedRowIndex() const { return selected_; }
void DesktopPopupMenu::SelectedRowIndex(Integer index) {
  // -1 passes, as it clears the selection.
  if (index < -1 || index >= RowCount()) throw OutOfBoundsException("Row " + std::to_string(index) + " does not exist.");
  _Select(index);
}

String DesktopPopupMenu::SelectedRowText() const { return selected_ < 0 ? String() : RowTextAt(selected_); }

String DesktopPopupMenu::InitialValue() const { return initialValue_; }
// Replaces all rows and leaves none selected. "A\n-\nB" gives A, a separator and B; "A\n" gives A
// and an empty row, since the text after the last line feed is a row too.
void DesktopPopupMenu::InitialValue(const String& rowsSeparatedByLineFeeds) {
  initialValue_ = rowsSeparatedByLineFeeds;
  RemoveAllRows();
  if (rowsSeparatedByLineFeeds.empty()) return;
  size_t start = 0;
  while (true) {
    size_t end = rowsSeparatedByLineFeeds.find('\n', start);
    String row = rowsSeparatedByLineFeeds.substr(start, end == String::npos ? String::npos : end - start);
    if (row == "-") {
      AddSeparator();
    } else {
      AddRow(row);
    }
    if (end == String::npos) break;
    start = end + 1;
  }
}

// Every change of the selection, the user's or the program's, comes through here.
void DesktopPopupMenu::_Select(Integer index) {
  // The combo box may already show the separator, so it is put back to the row chosen before.
  if (index >= 0 && RowIsSeparator(index)) {
    QSignalBlocker block(Combo(*this));
    Combo(*this)->setCurrentIndex(int(selected_));
    return;
  }
  {
    QSignalBlocker block(Combo(*this));
    Combo(*this)->setCurrentIndex(int(index));
  }
  // Choosing the current row again raises nothing.
  if (index == selected_) return;
  // Set before the event, so a handler reads the new SelectedRowIndex.
  selected_ = index;
  if (index < 0) return;
  // A temporary copy of the row: it ends with this call, so a handler must not keep a reference to
  // it, and changing it leaves the row as it is.
  DesktopMenuItem item;
  item.Text(RowTextAt(index));
  item.Tag(tags_[size_t(index)]);
  Event_SelectionChanged(item);
}

void DesktopPopupMenu::Event_SelectionChanged(DesktopMenuItem& selected) {
  if (SelectionChanged) SelectionChanged(selected);
}

// Message boxes and file dialogs on Qt's own widgets (never the native dialogs, so that
// they look alike everywhere and tests can drive them).
#include "framework/ui/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "framework/core/FileType.h"
#include "framework/core/FolderItem.h"
#include "framework/core/QtConvert.h"
#include "framework/ui/DesktopWindow.h"

namespace {
// Builds modal message boxes and file choosers from the framework's dialog settings, runs them,
// and turns the outcome back into framework objects. Without a parent from the caller,
// ParentWidget falls back to the frontmost window, and to no parent at all when there is none.
// File dialogs pass through PrepareFileDialog, then receive their mode, filters and extra lines,
// and end in FirstSelected, which blocks in exec(). The Qt dialogs live on the stack, so none of
// them outlasts its call.
QWidget* ParentWidget(DesktopWindow* parent) {
  if (!parent) parent = DesktopWindow::_Frontmost();
  return parent ? parent->_Widget() : nullptr;
}

QString ApplicationName() { return QGuiApplication::applicationDisplayName(); }

// The setting is a plain Integer, so the default covers Note as well as numbers that no icon type
// has.
QMessageBox::Icon IconFor(Integer iconType) {
  switch (iconType) {
    case MessageDialog::Caution:
      return QMessageBox::Warning;
    case MessageDialog::Stop:
      return QMessageBox::Critical;
    case MessageDialog::Question:
      return QMessageBox::Question;
    default:
      return QMessageBox::Information;
  }
}

Ref<MessageDialogButton> NewButton(const char* caption, bool visible) {
  auto button = std::make_shared<MessageDialogButton>();
  button->Caption = caption;
  button->Visible = visible;
  return button;
}

// The "(*.jpg *.png ...)" part of a dialog filter.
QString PatternsOf(const QString& filter) {
  // The last pair of parentheses counts, because a description may hold its own: "Images (raw)
  // (*.png *.jpg)" gives "*.png *.jpg". Without a pair the result is empty.
  qsizetype open = filter.lastIndexOf(u'(');
  qsizetype close = filter.lastIndexOf(u')');
  return open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : QString();
}

// One filter for every accepted type at once, then one per type.
QStringList NameFiltersFor(const String& typeNames) {
  QStringList filters;
  QStringList allPatterns;
  for (const String& filter : fw::FileTypeRegistry::DialogFilters(typeNames)) {
    filters << fw::ToQ(filter);
    allPatterns << PatternsOf(fw::ToQ(filter));
  }
  // A single filter already covers everything, so the combined entry appears from two on. "JPEG
  // (*.jpg)" and "PNG (*.png)" get "All accepted files (*.jpg *.png)" in front, which is the entry
  // Qt starts with.
  if (filters.size() > 1) {
    QString all = QCoreApplication::translate("OpenFileDialog", "All accepted files");
    filters.prepend(all + QStringLiteral(" (") + allPatterns.join(u' ') + u')');
  }
  return filters;
}

// Shows `text` on a line of its own above the rest of a Qt file dialog.
void AddLineAbove(QFileDialog& dialog, const QString& text, const QString& objectName) {
  // Qt's own file dialog lays its widgets out in a grid. With any other layout, or none, the line
  // is left out and the dialog still works, so PrepareFileDialog has to turn the native dialog off
  // first.
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  struct Placed {
    QLayoutItem* item;
    int row, column, rowSpan, columnSpan;
  };
  std::vector<Placed> placed;
  // A grid layout cannot insert a row, so every item is taken out with its cell and put back one
  // row lower: row 0, column 1 becomes row 1, column 1. Index 0 is right each time because takeAt
  // moves the remaining items up.
  while (grid->count() > 0) {
    Placed p{};
    // The position must be read before takeAt, which ends the item's place in the grid.
    grid->getItemPosition(0, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
    p.item = grid->takeAt(0);
    placed.push_back(p);
  }
  auto* label = new QLabel(text, &dialog);
  label->setObjectName(objectName);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  // A column span of -1 reaches to the right edge, however many columns the dialog has.
  grid->addWidget(label, 0, 0, 1, -1);
  for (const Placed& p : placed)
    grid->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan);
}

// An empty title or a null folder leaves Qt's own default in place.
void PrepareFileDialog(QFileDialog& dialog, const String& title, const Ref<FolderItem>& folder) {
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  if (!title.empty()) dialog.setWindowTitle(fw::ToQ(title));
  if (folder) dialog.setDirectory(fw::ToQ(folder->NativePath()));
}

Ref<FolderItem> FirstSelected(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return nullptr;
  return std::make_shared<FolderItem>(fw::FromQ(chosen.first()));
}
}  // namespace

void MsgBox(const String& message) {
  QMessageBox box(ParentWidget(nullptr));
  box.setWindowTitle(ApplicationName());
  // Plain text keeps Qt from reading tags in a message as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(fw::ToQ(message));
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
}

MessageDialog::MessageDialog()
    : ActionButton(NewButton("OK", true)),
      CancelButton(NewButton("Cancel", false)),
      AlternateActionButton(NewButton("", false)) {
  // These flags act only on visible buttons, as ShowModal passes over hidden ones: CancelButton
  // answers Escape once the caller shows it.
  ActionButton->Default = true;
  CancelButton->Cancel = true;
}

namespace {
// The dialog's visible buttons with their widgets, in the order they were added.
using ShownButtons = std::vector<std::pair<Ref<MessageDialogButton>, QPushButton*>>;

// The button that Return presses: one the caller made Default besides the action button
// wins over the action button, which is Default from the start.
QPushButton* PickDefault(const ShownButtons& shown, const Ref<MessageDialogButton>& action) {
  QPushButton* fallback = nullptr;
  for (const auto& [model, widget] : shown) {
    if (!model->Default) continue;
    if (model != action) return widget;
    // Only remembered, as a later button may still win: with the action and cancel buttons both
    // Default, the loop passes the first and returns the second. The result is null when no shown
    // button is Default.
    fallback = widget;
  }
  return fallback;
}
}  // namespace

Ref<MessageDialogButton> MessageDialog::ShowModal(DesktopWindow* parent) {
  QMessageBox box(ParentWidget(parent));
  box.setWindowTitle(ApplicationName());
  box.setIcon(IconFor(IconType));
  box.setTextFormat(Qt::PlainText);
  box.setText(fw::ToQ(Message));
  box.setInformativeText(fw::ToQ(Explanation));

  ShownButtons shown;
  const std::pair<Ref<MessageDialogButton>, QMessageBox::ButtonRole> buttons[] = {
      {ActionButton, QMessageBox::AcceptRole},
      {AlternateActionButton, QMessageBox::ActionRole},
      {CancelButton, QMessageBox::RejectRole}};
  for (const auto& [model, role] : buttons) {
    // A button the caller set to null counts as hidden.
    if (!model || !model->Visible) continue;
    shown.emplace_back(model, box.addButton(fw::ToQ(model->Caption), role));
  }
  if (auto* button = PickDefault(shown, ActionButton)) box.setDefaultButton(button);
  // With several buttons marked Cancel, the last one shown gets the Escape key, since each call
  // replaces the one before.
  for (const auto& [model, widget] : shown)
    if (model->Cancel) box.setEscapeButton(widget);

  box.exec();
  for (const auto& [model, widget] : shown)
    if (box.clickedButton() == widget) return model;
  // Reached when the button pressed is none of the three, for example the OK that Qt adds by
  // itself when all of them are hidden.
  return nullptr;
}

Ref<FolderItem> OpenFileDialog::ShowModal(DesktopWindow* parent) {
  QFileDialog dialog(ParentWidget(parent));
  // Without a title the prompt serves as the title, and the condition further down then adds no
  // prompt line, so the text does not show twice.
  PrepareFileDialog(dialog, Title.empty() ? PromptText : Title, InitialFolder);
  dialog.setFileMode(AllowMultipleSelections ? QFileDialog::ExistingFiles
                                             : QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  const QStringList filters = NameFiltersFor(Filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!PromptText.empty() && !Title.empty()) AddLineAbove(dialog, fw::ToQ(PromptText), "prompt");
  return FirstSelected(dialog);
}

Ref<FolderItem> SelectFolderDialog::ShowModal(DesktopWindow* parent) {
  QFileDialog dialog(ParentWidget(parent));
  PrepareFileDialog(dialog, Title, InitialFolder);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (!ActionButtonCaption.empty())
    dialog.setLabelText(QFileDialog::Accept, fw::ToQ(ActionButtonCaption));
  // The name the chosen folder is for; not put into the name field, which in this mode
  // names the folder itself.
  if (!SuggestedFileName.empty()) {
    QString text = QCoreApplication::translate("SelectFolderDialog", "Folder for \"%1\"");
    AddLineAbove(dialog, text.arg(fw::ToQ(SuggestedFileName)), "suggestedName");
  }
  // Each added line goes to row 0 and pushes the others down, so the prompt, added last, stands
  // above the folder line.
  if (!PromptText.empty()) AddLineAbove(dialog, fw::ToQ(PromptText), "prompt");
  Ref<FolderItem> chosen = FirstSelected(dialog);
  // A path that is no folder gives null, which the caller sees as a cancel.
  if (chosen && !chosen->IsFolder()) return nullptr;
  return chosen;
}

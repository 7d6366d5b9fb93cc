#pragma once
#include "framework/core/Types.h"

class DesktopWindow;
class FolderItem;

// Shows `message` in a modal message box with an OK button.
void MsgBox(const String& message);

class MessageDialogButton {
 public:
  String Caption;
  bool Default = false;
  bool Cancel = false;
  bool Visible = true;
};

// A modal alert with a message, an explanation and up to three buttons.
class MessageDialog {
 public:
  enum IconTypes : Integer { Note = 0, Caution = 1, Stop = 2, Question = 3 };
  MessageDialog();
  String Message;
  String Explanation;
  Integer IconType = Note;
  Ref<MessageDialogButton> ActionButton;  // visible, "OK"
  Ref<MessageDialogButton> CancelButton;  // hidden, "Cancel"
  Ref<MessageDialogButton> AlternateActionButton;  // hidden
  // Runs the dialog modally over `parent`; returns the button pressed (one of the three).
  Ref<MessageDialogButton> ShowModal(DesktopWindow* parent = nullptr);
};

class OpenFileDialog {
 public:
  String PromptText;
  String Title;
  String Filter;  // registered file-type names, ";"-separated
  Ref<FolderItem> InitialFolder;
  bool AllowMultipleSelections = false;
  // The chosen file, or Nil when the user cancels.
  Ref<FolderItem> ShowModal(DesktopWindow* parent = nullptr);
};

class SelectFolderDialog {
 public:
  String ActionButtonCaption;
  String Title;
  String PromptText;
  Ref<FolderItem> InitialFolder;
  String SuggestedFileName;
  // The chosen folder, or Nil when the user cancels.
  Ref<FolderItem> ShowModal(DesktopWindow* parent = nullptr);
};

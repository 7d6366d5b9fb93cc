// Message boxes and file dialogs on real Qt widgets, driven as a user would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "framework/Framework.h"
#include "framework/core/QtConvert.h"
#include "shell/fgrpPictures.h"
#include "tests/support/InputTestKit.h"

namespace {

using namespace inputtest;

// The match on text() is exact, including any "&" in the label. Without a match the result is
// nullptr, and the tests click it directly, so they must pass a caption that the box shows.
QAbstractButton* ButtonCaptioned(QMessageBox* box, const QString& caption) {
  for (QAbstractButton* button : box->buttons())
    if (button->text() == caption) return button;
  return nullptr;
}

// Sorted because the order of buttons() need not be the order on screen. Expected lists must
// therefore be alphabetical, such as {"Cancel", "Replace"}.
QStringList Captions(QMessageBox* box) {
  QStringList captions;
  for (QAbstractButton* button : box->buttons()) captions << button->text();
  captions.sort();
  return captions;
}

TEST(MsgBox, ShowsTheTextAsGivenWithOneOkButton) {
  // Tags, an ampersand and quotes would each look different if the box took the text for rich
  // text.
  const String text = "<b>Not bold</b> & \"^1\"";
  QString shown;
  QStringList captions;
  // Starts at the value the test must not see, so a handler that did not run fails the format
  // check.
  Qt::TextFormat format = Qt::RichText;
  ModalScript script;
  script.On<QMessageBox>("the message box", [&](QMessageBox* box) {
    shown = box->text();
    format = box->textFormat();
    captions = Captions(box);
    // The handler has to close the box itself, because the modal call returns only after that.
    // What it reads from the box is copied out first.
    box->defaultButton()->click();
  });
  Drive(script, [&] { MsgBox(text); });
  EXPECT_EQ(shown, fw::ToQ(text));
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(captions, QStringList{"OK"});
}

// Nothing but the message is set, so this pins the state of a new dialog: all three button objects
// exist, but just the action button is visible.
TEST(MessageDialog, StartsWithOneVisibleOkButton) {
  MessageDialog dialog;
  dialog.Message = "Saved.";
  Ref<MessageDialogButton> pressed;
  QStringList captions;
  ModalScript script;
  script.On<QMessageBox>("the dialog", [&](QMessageBox* box) {
    captions = Captions(box);
    // Return goes to the box, not to a button, so the answer also shows that the action button
    // reacts as the default one.
    QTest::keyClick(box, Qt::Key_Return);
  });
  Drive(script, [&] { pressed = dialog.ShowModal(); });
  EXPECT_EQ(captions, QStringList{"OK"});
  EXPECT_EQ(pressed, dialog.ActionButton);
  EXPECT_EQ(dialog.CancelButton->Caption, "Cancel");
  EXPECT_FALSE(dialog.CancelButton->Visible);
  EXPECT_FALSE(dialog.AlternateActionButton->Visible);
}

TEST(MessageDialog, ShowsMessageExplanationAndTheIconOfItsType) {
  const std::pair<Integer, QMessageBox::Icon> cases[] = {
      {MessageDialog::Note, QMessageBox::Information},
      {MessageDialog::Caution, QMessageBox::Warning},
      {MessageDialog::Stop, QMessageBox::Critical},
      {MessageDialog::Question, QMessageBox::Question}};
  for (const auto& [type, icon] : cases) {
    // A new dialog for each type, so no setting carries over from the previous case.
    MessageDialog dialog;
    dialog.Message = "The file \"a.jpg\" already exists.";
    dialog.Explanation = "This operation is undoable.";
    dialog.IconType = type;
    // NoIcon is not among the expected icons, so a box that was not shown cannot pass.
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    QString text, informative;
    ModalScript script;
    script.On<QMessageBox>("the dialog", [&](QMessageBox* box) {
      shownIcon = box->icon();
      text = box->text();
      informative = box->informativeText();
      box->defaultButton()->click();
    });
    Drive(script, [&] { dialog.ShowModal(); });
    EXPECT_EQ(shownIcon, icon) << "icon type " << type;
    EXPECT_EQ(text, "The file \"a.jpg\" already exists.");
    EXPECT_EQ(informative, "This operation is undoable.");
  }
}

// The replace confirmation's set-up: Replace, and a Cancel button that is both the default
// and the cancel button. The answer is the pressed button object itself.
class ReplaceConfirmation : public ::testing::Test {
 protected:
  ReplaceConfirmation() {
    dialog.Message = "Replace it?";
    dialog.IconType = MessageDialog::Caution;
    dialog.ActionButton->Caption = "Replace";
    dialog.CancelButton->Caption = "Cancel";
    dialog.CancelButton->Default = true;
    dialog.CancelButton->Cancel = true;
    // The cancel button of a new dialog is hidden, so it has to be switched on here.
    dialog.CancelButton->Visible = true;
    dialog.AlternateActionButton->Visible = false;
  }
  // Shows the dialog once, records its captions and default button, then lets `act` dismiss it.
  // The recording comes first because `act` closes the box. `act` must end the dialog, or
  // ShowModal does not return. Each call overwrites the two recorded fields.
  Ref<MessageDialogButton> Answer(const std::function<void(QMessageBox*)>& act) {
    Ref<MessageDialogButton> pressed;
    ModalScript script;
    script.On<QMessageBox>("the confirmation", [&](QMessageBox* box) {
      captions = Captions(box);
      // A box without a default button gives an empty string, which fails the comparison in the
      // test instead of crashing the handler.
      defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
      act(box);
    });
    Drive(script, [&] { pressed = dialog.ShowModal(); });
    return pressed;
  }
  // Shared by all Answer calls of one test. GoogleTest builds a new fixture for each test, so
  // changes to the buttons stay inside it.
  MessageDialog dialog;
  QStringList captions;
  QString defaultCaption;
};

TEST_F(ReplaceConfirmation, ShowsTwoButtonsWithCancelAsDefault) {
  Answer([](QMessageBox* box) { ButtonCaptioned(box, "Cancel")->click(); });
  EXPECT_EQ(captions, (QStringList{"Cancel", "Replace"}));
  EXPECT_EQ(defaultCaption, "Cancel");
}

// Both answers come from the same dialog object, so the second one must not be a leftover of the
// first.
TEST_F(ReplaceConfirmation, AnswersWithThePressedButtonObject) {
  EXPECT_EQ(Answer([](QMessageBox* box) { ButtonCaptioned(box, "Replace")->click(); }),
            dialog.ActionButton);
  EXPECT_EQ(Answer([](QMessageBox* box) { ButtonCaptioned(box, "Cancel")->click(); }),
            dialog.CancelButton);
}

// Three ways out without clicking a button. Return follows the Default flag, while Escape and
// closing the window follow the Cancel flag; the set-up gives both flags to the same button.
TEST_F(ReplaceConfirmation, EscapeReturnAndTheCloseBoxAnswerCancel) {
  EXPECT_EQ(Answer([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }),
            dialog.CancelButton);
  EXPECT_EQ(Answer([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }),
            dialog.CancelButton);
  EXPECT_EQ(Answer([](QMessageBox* box) { box->close(); }), dialog.CancelButton);
}

TEST(MessageDialog, AnAlternateButtonAnswersAsItself) {
  MessageDialog dialog;
  dialog.ActionButton->Caption = "Save";
  dialog.AlternateActionButton->Caption = "Don't Save";
  // The alternate and cancel buttons start hidden, so both are shown here to get a box with three
  // choices.
  dialog.AlternateActionButton->Visible = true;
  dialog.CancelButton->Visible = true;
  Ref<MessageDialogButton> pressed;
  ModalScript script;
  script.On<QMessageBox>("the dialog",
                         [&](QMessageBox* box) { ButtonCaptioned(box, "Don't Save")->click(); });
  Drive(script, [&] { pressed = dialog.ShowModal(); });
  EXPECT_EQ(pressed, dialog.AlternateActionButton);
}

// ---- OpenFileDialog and SelectFolderDialog ----

class FileDialogs : public ::testing::Test {
 protected:
  // The file types are registered before any test uses a filter. A failed ASSERT in SetUp keeps
  // the test body from running without its folder.
  void SetUp() override {
    EnsureFileTypes();
    ASSERT_TRUE(temp.isValid());
    // A real file is needed because a dialog in ExistingFile mode does not accept a name that does
    // not exist.
    QImage(4, 3, QImage::Format_RGB32).save(temp.filePath("a.png"));
    QDir(temp.path()).mkdir("out");
  }
  // Makes a new FolderItem on each call, so tests compare paths and not these objects.
  Ref<FolderItem> Temp() const { return std::make_shared<FolderItem>(fw::FromQ(temp.path())); }
  QTemporaryDir temp;
};

TEST_F(FileDialogs, OpenDialogOffersTheNamedTypesInTheInitialFolder) {
  OpenFileDialog dialog;
  dialog.PromptText = "Choose A Picture File";
  dialog.Title = "Orvanel";
  dialog.Filter = fgrpPictures::All();
  dialog.InitialFolder = Temp();
  QStringList filters;
  QString title, prompt, folder;
  // AnyFile and native = true are the opposite of what is expected, so they fail unless the
  // handler replaces them.
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  bool native = true;
  ModalScript script;
  script.On<QFileDialog>("the open dialog", [&](QFileDialog* d) {
    filters = d->nameFilters();
    title = d->windowTitle();
    // The label is found by its object name, which the dialog code must keep. If it is missing,
    // the prompt stays empty and the comparison fails.
    auto* label = d->findChild<QLabel*>("prompt");
    prompt = label ? label->text() : QString();
    folder = d->directory().absolutePath();
    mode = d->fileMode();
    native = !d->testOption(QFileDialog::DontUseNativeDialog);
    d->reject();
  });
  // Starts non-null, so the null check below proves that ShowModal returned null after the
  // rejection.
  Ref<FolderItem> chosen = std::make_shared<FolderItem>("/");
  Drive(script, [&] { chosen = dialog.ShowModal(); });
  EXPECT_EQ(chosen, nullptr);
  EXPECT_EQ(title, "Orvanel");
  EXPECT_EQ(prompt, "Choose A Picture File");
  EXPECT_EQ(folder, QDir(temp.path()).absolutePath());
  EXPECT_EQ(mode, QFileDialog::ExistingFile);
  // The tests reach into child widgets such as the prompt label, which a native dialog would not
  // offer.
  EXPECT_FALSE(native);
  // An ASSERT, since first() and at(1) below need the entries to exist: 1 combined filter + 6
  // single ones = 7.
  ASSERT_EQ(filters.size(), 7);  // all six types at once, then each type
  for (const char* pattern :
       {"*.jpg", "*.jpeg", "*.png", "*.gif", "*.pict", "*.pct", "*.tif", "*.tiff", "*.bmp"})
    EXPECT_TRUE(filters.first().contains(pattern)) << pattern;
  EXPECT_TRUE(filters.at(1).startsWith("image/jpeg (")) << filters.at(1).toStdString();
}

TEST_F(FileDialogs, OpenDialogReturnsTheChosenFile) {
  OpenFileDialog dialog;
  dialog.Filter = fgrpPictures::All();
  dialog.InitialFolder = Temp();
  ModalScript script;
  script.On<QFileDialog>("the open dialog", [&](QFileDialog* d) {
    // "fileNameEdit" is the object name inside Qt's own dialog. The bare name is resolved against
    // the dialog's current folder, the temporary one.
    d->findChild<QLineEdit*>("fileNameEdit")->setText("a.png");
    // accept() is protected in QFileDialog, so it is invoked by name through the meta-object.
    QMetaObject::invokeMethod(d, "accept");
  });
  Ref<FolderItem> chosen;
  Drive(script, [&] { chosen = dialog.ShowModal(); });
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->NativePath(), fw::FromQ(QDir(temp.path()).absoluteFilePath("a.png")));
}

TEST_F(FileDialogs, FolderDialogShowsItsCaptionFolderAndSuggestedName) {
  SelectFolderDialog dialog;
  dialog.ActionButtonCaption = "Validate";
  dialog.InitialFolder = Temp();
  dialog.SuggestedFileName = "photo-Stamped.jpg";
  QString accept, folder, suggestion;
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  ModalScript script;
  script.On<QFileDialog>("the folder dialog", [&](QFileDialog* d) {
    accept = d->labelText(QFileDialog::Accept);
    folder = d->directory().absolutePath();
    auto* label = d->findChild<QLabel*>("suggestedName");
    suggestion = label ? label->text() : QString();
    mode = d->fileMode();
    // The starting folder was recorded above, before this moves on to "out". Accepting then has to
    // return "out" and not InitialFolder.
    d->setDirectory(QDir(temp.path()).absoluteFilePath("out"));
    QMetaObject::invokeMethod(d, "accept");
  });
  Ref<FolderItem> chosen;
  Drive(script, [&] { chosen = dialog.ShowModal(); });
  EXPECT_EQ(accept, "Validate");
  EXPECT_EQ(folder, QDir(temp.path()).absolutePath());
  // Checks for containment, so the label may put other words around the name.
  EXPECT_TRUE(suggestion.contains("photo-Stamped.jpg")) << suggestion.toStdString();
  EXPECT_EQ(mode, QFileDialog::Directory);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->NativePath(), fw::FromQ(QDir(temp.path()).absoluteFilePath("out")));
}

TEST_F(FileDialogs, CancelledFolderDialogReturnsNil) {
  SelectFolderDialog dialog;
  dialog.InitialFolder = Temp();
  ModalScript script;
  script.On<QFileDialog>("the folder dialog", [](QFileDialog* d) { d->reject(); });
  // Non-null at first, so a null result must come from the cancelled dialog.
  Ref<FolderItem> chosen = Temp();
  Drive(script, [&] { chosen = dialog.ShowModal(); });
  EXPECT_EQ(chosen, nullptr);
}

}  // namespace

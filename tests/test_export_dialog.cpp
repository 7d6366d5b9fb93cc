// The export settings dialog and its format and quality pickers, on real widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "export/winPictureExportSettings.h"
#include "framework/core/QtConvert.h"
#include "tests/support/ModalScript.h"

namespace {

using testsupport::ModalScript;
using Dialog = winPictureExportSettings;

// Makes a dialog without running it. The default name is the one that the test of leaving the
// dialog expects back from SelectedFile().
Ref<Dialog> MakeDialog(Ref<FolderItem> folder, String name = "photo-Stamped.jpg") {
  return DesktopWindow::Make<Dialog>(std::move(folder), std::move(name));
}

// The path is made absolute because the tests compare folders by their NativePath() text. Symbolic
// links are not resolved.
Ref<FolderItem> Folder(const QString& path) {
  return std::make_shared<FolderItem>(fw::FromQ(QDir(path).absolutePath()));
}

// What the folder display shows, as pixels.
QImage FolderDisplayImage(Dialog& dialog) {
  // grab() renders the widget even if it was never shown, so displays can be compared without a
  // modal run.
  return dialog.canvFolderPath()->_Widget()->grab().toImage();
}

// Runs the dialog modally; `act` runs on it once it is up. `more` adds the steps for the
// modal runs that `act` starts.
void RunModal(Dialog& dialog, const std::function<void(Dialog&)>& act,
              const std::function<void(ModalScript&)>& more = {}) {
  // The script must be complete before ShowModal, which does not return until the dialog has
  // closed. For that reason `act` has to end by leaving the dialog in some way.
  ModalScript script;
  // Matches this very dialog by its widget, so another window that comes up cannot be taken for
  // it.
  script.Then(
      "the export settings", [&](QWidget* w) { return w == dialog._Widget(); },
      [&](QWidget*) { act(dialog); });
  if (more) more(script);
  dialog.ShowModal(nullptr);
  // Catches a step that was announced but never reached, such as a folder chooser that did not
  // open.
  EXPECT_TRUE(script.AllStepsRan());
  EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
}

class ExportDialogTest : public ::testing::Test {
 protected:
  // Dialogs made but never run modally stay open until closed.
  void TearDown() override {
    // A window left open here would still be among the open windows when the next test starts.
    for (const Ref<DesktopWindow>& window : DesktopWindow::_OpenWindows()) window->Close();
  }

  Ref<FolderItem> desktop = SpecialFolder::Desktop();
  // The test framework builds a new fixture for each test, so every test gets its own empty
  // folder, removed when the fixture goes.
  QTemporaryDir temp;
};

// ---------------------------------------------------------------------------------------
// Pickers: rows, tags and the values they yield.

struct FormatRowCase {
  // The position in the popup, its text and the format code that selecting it must yield.
  int row;
  const char* text;
  Picture::Formats code;
};

TEST_F(ExportDialogTest, FormatPickerRowsYieldTheirCodes) {
  const FormatRowCase rows[] = {
      {0, "JPEG - Default", Picture::JPEG},
      {1, "PNG - Portable Network Graphics", Picture::PNG},
      {2, "TIFF - Tag Image File Format", Picture::TIFF},
      {3, "BMP - Bitmap format", Picture::BMP},
      {4, "GIF - Graphics Interchange Format", Picture::GIF},
  };
  auto dialog = MakeDialog(desktop);
  auto* picker = dialog->popmFormat();
  // Stops the test if the count is wrong, before rows are read by index.
  ASSERT_EQ(picker->RowCount(), 5);
  for (const auto& c : rows) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(picker->RowTextAt(c.row), c.text);
    EXPECT_FALSE(picker->RowIsSeparator(c.row));
    picker->SelectedRowIndex(c.row);
    EXPECT_EQ(picker->SelectedFormat(), c.code);
    // The dialog is asked as well as the picker, because a caller of the dialog relies on its
    // answer.
    EXPECT_EQ(dialog->SelectedFormat(), c.code);
  }
}

TEST_F(ExportDialogTest, QualityPickerRowsYieldTheirTags) {
  struct Row {
    int row;
    const char* text;
    Integer quality;
  };
  // Row 1 is missing because it is the separator. A quality of 0 is a real value, the lowest, and
  // differs from -1, which stands for the default.
  const Row rows[] = {{0, "Defaut", -1}, {2, "Maximum", 100}, {3, "High", 80},
                      {4, "Medium", 50}, {5, "Low", 25},      {6, "Minimum", 0}};
  auto dialog = MakeDialog(desktop);
  auto* picker = dialog->popmQuality();
  // Six choices and one separator.
  ASSERT_EQ(picker->RowCount(), 7);
  EXPECT_TRUE(picker->RowIsSeparator(1));
  // The separator carries no value, so it has no quality that could be mistaken for a choice.
  EXPECT_TRUE(picker->RowTagAt(1).IsNil());
  for (const auto& c : rows) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(picker->RowTextAt(c.row), c.text);
    picker->SelectedRowIndex(c.row);
    EXPECT_EQ(picker->SelectedQuality(), c.quality);
    EXPECT_EQ(dialog->SelectedQuality(), c.quality);
  }
}

TEST_F(ExportDialogTest, EveryNewDialogStartsAgainAtJpegAndDefault) {
  auto first = MakeDialog(desktop);
  // Moves the first dialog to BMP and Minimum and leaves it open, so that a selection shared
  // between dialogs would show up in the second.
  first->popmFormat()->SelectedRowIndex(3);
  first->popmQuality()->SelectedRowIndex(6);
  auto second = MakeDialog(desktop);
  EXPECT_EQ(second->SelectedFormat(), Picture::JPEG);
  EXPECT_EQ(second->SelectedQuality(), -1);
  // The counts would grow if a new dialog added its rows to a list that already held them.
  EXPECT_EQ(second->popmFormat()->RowCount(), 5);
  EXPECT_EQ(second->popmQuality()->RowCount(), 7);
}

// ---------------------------------------------------------------------------------------
// The window and its controls.

TEST_F(ExportDialogTest, ControlsAreMadeInTheirOrderWithTheirTexts) {
  auto dialog = MakeDialog(desktop);
  std::vector<String> names;
  // Controls() is compared as a sequence, so adding or moving a control breaks this test. The
  // order follows neither the layout nor the Tab key: lablQuality is first although the file name
  // stands at the top.
  for (DesktopUIControl* control : dialog->Controls()) names.push_back(control->Name());
  const std::vector<String> expected = {"lablQuality",    "lablFormat",   "popmQuality",
                                        "popmFormat",     "btnOK",        "btnCancel",
                                        "sptrBottom",     "lablFileName", "txtfFilename",
                                        "bvbtChoosePath", "sptrSuperior", "canvFolderPath"};
  EXPECT_EQ(names, expected);

  EXPECT_EQ(dialog->Title(), "Export Picture Settings");
  EXPECT_EQ(dialog->lablFileName()->Text(), "File Name");
  EXPECT_EQ(dialog->lablFormat()->Text(), "Format");
  EXPECT_EQ(dialog->lablQuality()->Text(), "Quality");
  EXPECT_EQ(dialog->btnCancel()->Caption(), "Cancel");
  EXPECT_EQ(dialog->btnOK()->Caption(), "OK");
  // A single ellipsis character (U+2026), not three points.
  EXPECT_EQ(dialog->bvbtChoosePath()->Caption(), "\u2026");
  // These two flags tie Return to OK and Escape to Cancel, which the test of leaving the dialog
  // tries with real keys.
  EXPECT_TRUE(dialog->btnOK()->Default());
  EXPECT_TRUE(dialog->btnCancel()->Cancel());
}

TEST_F(ExportDialogTest, ControlsKeepTheirPlacesWhenTheDialogIsResized) {
  struct Placed {
    const char* name;
    int left, top, width, height;
  };
  // Positions are relative to the parent widget. The rows share a right edge at 440: the name
  // field reaches 20 + 420, the chooser button 418 + 22 and OK 320 + 120. The folder display ends
  // at 406, which leaves 12 before its button.
  const Placed layout[] = {
      {"lablFileName", 20, 20, 420, 20},   {"txtfFilename", 20, 52, 420, 22},
      {"canvFolderPath", 20, 86, 386, 22}, {"bvbtChoosePath", 418, 86, 22, 22},
      {"sptrSuperior", 20, 118, 420, 20},  {"lablFormat", 20, 150, 200, 20},
      {"lablQuality", 232, 150, 200, 20},  {"popmFormat", 20, 182, 200, 20},
      {"popmQuality", 232, 182, 200, 20},  {"sptrBottom", 20, 214, 420, 20},
      {"btnCancel", 180, 246, 120, 20},    {"btnOK", 320, 246, 120, 20},
  };
  auto dialog = MakeDialog(desktop);
  auto check = [&](const char* when) {
    for (const auto& p : layout) {
      SCOPED_TRACE(std::string(p.name) + " " + when);
      // Looked up by name, so the table need not follow the order in which the controls were made.
      QWidget* widget = dialog->Control<DesktopUIControl>(p.name)->_Widget();
      EXPECT_EQ(widget->geometry(), QRect(p.left, p.top, p.width, p.height));
    }
  };
  RunModal(*dialog, [&](Dialog& d) {
    check("at opening");
    // Larger than the layout in both directions, so a control tied to the right or bottom edge
    // would move or stretch.
    d._Widget()->resize(700, 520);
    // Lets pending resize and layout events run first; otherwise the check could pass before
    // anything had a chance to move.
    QCoreApplication::processEvents();
    check("after growing");
    // Narrower than the right edge at 440 and lower than the buttons at 246, so some controls fall
    // outside the window, yet their geometry must stay the same.
    d._Widget()->resize(300, 200);
    QCoreApplication::processEvents();
    check("after shrinking");
    d.btnOK()->Press();
  });
}

TEST_F(ExportDialogTest, TabMovesThroughTheControlsInTabIndexOrder) {
  auto dialog = MakeDialog(desktop);
  // Tab order by index, leaving out what takes no focus (labels, separators, the display).
  const std::vector<QWidget*> expected = {
      dialog->txtfFilename()->_Widget(), dialog->bvbtChoosePath()->_Widget(),
      dialog->popmQuality()->_Widget(),  dialog->popmFormat()->_Widget(),
      dialog->btnCancel()->_Widget(),    dialog->btnOK()->_Widget()};
  std::vector<QWidget*> chain;
  QWidget* w = expected.front();
  // Qt links the widgets of a window in a ring, so the walk ends on return to the first one. It
  // tests at the end because it also starts there, and it stops at 20 collected widgets if the
  // ring does not lead back.
  do {
    // Keeps what the Tab key can reach in this window. The ring also holds widgets that take no
    // focus, and the dialog itself is left out.
    if ((w->focusPolicy() & Qt::TabFocus) && w->window() == dialog->_Widget() &&
        w != dialog->_Widget())
      chain.push_back(w);
    w = w->nextInFocusChain();
  } while (w != expected.front() && chain.size() < 20);
  // Quality comes before format here, although the format popup stands to its left.
  EXPECT_EQ(chain, expected);
}

// ---------------------------------------------------------------------------------------
// Opening, the quality popup and leaving the dialog.

TEST_F(ExportDialogTest, OpensWithTheProposedNameFolderJpegAndDefaultQuality) {
  auto dialog = MakeDialog(desktop, "ID card-Stamped.jpeg");
  const QImage desktopShown = FolderDisplayImage(*dialog);
  // A second dialog on another folder must look different. Otherwise the comparisons of display
  // images in the chooser tests would prove nothing.
  auto otherPlace = MakeDialog(Folder(temp.path()), "ID card-Stamped.jpeg");
  EXPECT_NE(FolderDisplayImage(*otherPlace), desktopShown) << "the display shows no path";

  RunModal(*dialog, [&](Dialog& d) {
    EXPECT_EQ(qobject_cast<QLineEdit*>(d.txtfFilename()->_Widget())->text(),
              QString::fromUtf8("ID card-Stamped.jpeg"));
    EXPECT_EQ(d.popmFormat()->SelectedRowText(), "JPEG - Default");
    EXPECT_EQ(d.popmQuality()->SelectedRowText(), "Defaut");
    EXPECT_TRUE(d.popmQuality()->_Widget()->isEnabled());
    // A real mouse click rather than Press(), so the way through the widget is covered too.
    QTest::mouseClick(d.btnOK()->_Widget(), Qt::LeftButton);
  });
  EXPECT_FALSE(dialog->UserCancelled());
  ASSERT_TRUE(dialog->SelectedFile());
  // The dialog is already closed here; the result is the folder and the name joined by a slash.
  EXPECT_EQ(dialog->SelectedFile()->NativePath(), desktop->NativePath() + "/ID card-Stamped.jpeg");
  EXPECT_EQ(dialog->SelectedFormat(), Picture::JPEG);
  EXPECT_EQ(dialog->SelectedQuality(), -1);
}

TEST_F(ExportDialogTest, OnlyJpegEnablesTheQualityWhichKeepsItsRow) {
  auto dialog = MakeDialog(desktop);
  auto* quality = dialog->popmQuality();
  // A row that is neither the default nor the last, so a reset of the popup would be noticed.
  quality->SelectedRowIndex(5);  // Low
  // Each round ends back at JPEG, so every other format is entered from the enabled state.
  for (int row : {1, 2, 3, 4}) {
    SCOPED_TRACE(dialog->popmFormat()->RowTextAt(row));
    dialog->popmFormat()->SelectedRowIndex(row);
    // Checks the control's own property and then the widget behind it, since the two could drift
    // apart.
    EXPECT_FALSE(quality->Enabled());
    EXPECT_FALSE(quality->_Widget()->isEnabled());
    EXPECT_EQ(quality->SelectedRowIndex(), 5);
    dialog->popmFormat()->SelectedRowIndex(0);
    EXPECT_TRUE(quality->_Widget()->isEnabled());
    EXPECT_EQ(quality->SelectedRowText(), "Low");
    EXPECT_EQ(dialog->SelectedQuality(), 25);
  }
}

// One way to end the modal run and whether it counts as a cancel. The action must close the
// dialog, or the run would not return.
struct LeaveCase {
  const char* how;
  std::function<void(Dialog&)> leave;
  bool cancelled;
};

TEST_F(ExportDialogTest, OkConfirmsWhileCancelEscapeAndTheCloseBoxCancel) {
  // Return and Escape go to the name field and not to a button, so they must find their way from
  // there to the default and the cancel button.
  const LeaveCase cases[] = {
      {"OK clicked", [](Dialog& d) { QTest::mouseClick(d.btnOK()->_Widget(), Qt::LeftButton); },
       false},
      {"Return", [](Dialog& d) { QTest::keyClick(d.txtfFilename()->_Widget(), Qt::Key_Return); },
       false},
      {"Cancel clicked",
       [](Dialog& d) { QTest::mouseClick(d.btnCancel()->_Widget(), Qt::LeftButton); }, true},
      {"Escape", [](Dialog& d) { QTest::keyClick(d.txtfFilename()->_Widget(), Qt::Key_Escape); },
       true},
      {"close box", [](Dialog& d) { d._Widget()->close(); }, true},
      // Closed by the program (as when the application quits), not by OK.
      {"closed", [](Dialog& d) { d.Close(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // A new dialog for each case, so that the outcome of one cannot colour the next.
    auto dialog = MakeDialog(desktop);
    RunModal(*dialog, [&](Dialog& d) {
      d.txtfFilename()->SetFocus();
      c.leave(d);
    });
    EXPECT_EQ(dialog->UserCancelled(), c.cancelled);
    EXPECT_FALSE(dialog->_Widget()->isVisible());
    // The controls still answer after the modal run.
    ASSERT_TRUE(dialog->SelectedFile());
    EXPECT_EQ(dialog->SelectedFile()->Name(), "photo-Stamped.jpg");
  }
}

// The file is the field's text as typed, inside the folder; nothing is trimmed or added,
// and a text that cannot name one entry of the folder gives no file.
TEST_F(ExportDialogTest, SelectedFileIsTheTypedNameInTheFolder) {
  struct NameCase {
    const char* typed;
    bool gives_file;
  };
  // Spaces at the ends survive, and "no extension" gets none although the format is JPEG. The
  // three texts with a slash are refused, even "/etc/x.jpg", which is a full path of its own.
  const NameCase cases[] = {{"x.png", true},        {" spaced name ", true},
                            {"no extension", true}, {"", false},
                            {".", false},           {"..", false},
                            {"a/b", false},         {"../escape.jpg", false},
                            {"/etc/x.jpg", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    auto dialog = MakeDialog(Folder(temp.path()));
    RunModal(*dialog, [&](Dialog& d) {
      qobject_cast<QLineEdit*>(d.txtfFilename()->_Widget())->setText(QString::fromUtf8(c.typed));
      d.btnOK()->Press();
    });
    Ref<FolderItem> file = dialog->SelectedFile();
    ASSERT_EQ(file != nullptr, c.gives_file);
    // A refused name has no file to examine further.
    if (!file) continue;
    EXPECT_EQ(file->Name(), c.typed);
    // The parent must be the chosen folder itself, not some folder below or above it.
    EXPECT_EQ(file->Parent()->NativePath(), Folder(temp.path())->NativePath());
    // The typed suffix does not choose the format: "x.png" still leaves JPEG selected.
    EXPECT_EQ(dialog->SelectedFormat(), Picture::JPEG);
  }
}

// ---------------------------------------------------------------------------------------
// The folder chooser.

TEST_F(ExportDialogTest, CancelledChooserKeepsTheFolderAndTheDisplay) {
  auto dialog = MakeDialog(desktop);
  const QImage before = FolderDisplayImage(*dialog);
  Integer paintsBefore = 0;
  RunModal(
      *dialog,
      [&](Dialog& d) {
        // Finishes the paints caused by opening the dialog. If they came later, they would raise
        // the count and look like a repaint after the chooser.
        QCoreApplication::processEvents();
        paintsBefore = d.canvFolderPath()->_PaintCount();
        QTest::mouseClick(d.bvbtChoosePath()->_Widget(), Qt::LeftButton);
        // Gives a deferred repaint the chance to happen, so that an unchanged count means
        // something.
        QCoreApplication::processEvents();
        EXPECT_EQ(d.canvFolderPath()->_PaintCount(), paintsBefore) << "repainted";
        d.btnOK()->Press();
      },
      [&](ModalScript& script) {
        script.On<QFileDialog>("the folder chooser", [&](QFileDialog* chooser) {
          // Moves the chooser elsewhere before cancelling, so that a dialog which took over the
          // folder in spite of the cancel would be caught.
          chooser->setDirectory(temp.path());
          chooser->reject();
        });
      });
  EXPECT_EQ(dialog->pSelectedFolder->NativePath(), desktop->NativePath());
  EXPECT_EQ(FolderDisplayImage(*dialog), before);
  EXPECT_EQ(dialog->SelectedFile()->Parent()->NativePath(), desktop->NativePath());
}

TEST_F(ExportDialogTest, ChosenFolderIsUsedAndShown) {
  QDir(temp.path()).mkdir("chosen");
  const Ref<FolderItem> chosen = Folder(temp.filePath("chosen"));
  auto dialog = MakeDialog(desktop, "card-Stamped.png");
  // The expected picture comes from another dialog made directly on the chosen folder, which
  // avoids a stored image that depends on fonts.
  const QImage expectedDisplay = FolderDisplayImage(*MakeDialog(chosen, "card-Stamped.png"));
  QString suggested, actionCaption, startFolder;
  Integer paintsBefore = 0;
  RunModal(
      *dialog,
      [&](Dialog& d) {
        // Edited before the chooser opens, for two checks: the chooser suggests the name the
        // dialog was made with, and the edit outlives the choice of a folder.
        qobject_cast<QLineEdit*>(d.txtfFilename()->_Widget())->setText("edited.png");
        QCoreApplication::processEvents();
        paintsBefore = d.canvFolderPath()->_PaintCount();
        QTest::mouseClick(d.bvbtChoosePath()->_Widget(), Qt::LeftButton);
        // The deferred repaint.
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.canvFolderPath()->_PaintCount() > paintsBefore; }, 5000))
            << "not repainted";
        d.btnOK()->Press();
      },
      [&](ModalScript& script) {
        script.On<QFileDialog>("the folder chooser", [&](QFileDialog* chooser) {
          auto* label = chooser->findChild<QLabel*>("suggestedName");
          // A missing label gives an empty text, which then fails the check on the suggestion
          // instead of crashing here.
          suggested = label ? label->text() : QString();
          actionCaption = chooser->labelText(QFileDialog::Accept);
          startFolder = chooser->directory().absolutePath();
          chooser->setDirectory(temp.filePath("chosen"));
          // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so
          // the chooser's own version still runs.
          static_cast<QDialog*>(chooser)->accept();
        });
      });
  EXPECT_TRUE(suggested.contains("card-Stamped.png")) << suggested.toStdString();
  EXPECT_FALSE(suggested.contains("edited.png"));
  EXPECT_EQ(actionCaption, "Validate");
  EXPECT_EQ(startFolder, QString::fromStdString(desktop->NativePath()));
  EXPECT_EQ(dialog->pSelectedFolder->NativePath(), chosen->NativePath());
  EXPECT_EQ(FolderDisplayImage(*dialog), expectedDisplay);
  ASSERT_TRUE(dialog->SelectedFile());
  // Joins both changes: the folder from the chooser and the name from the field.
  EXPECT_EQ(dialog->SelectedFile()->NativePath(), chosen->NativePath() + "/edited.png");
}

TEST_F(ExportDialogTest, EachChosenFolderReplacesTheLast) {
  QDir(temp.path()).mkdir("one");
  QDir(temp.path()).mkdir("two");
  auto dialog = MakeDialog(desktop);
  auto choose = [&](const char* sub) {
    // `sub` is captured by value because this handler runs after choose() has returned and its
    // parameter is gone.
    return [&, sub](QFileDialog* chooser) {
      chooser->setDirectory(temp.filePath(sub));
      static_cast<QDialog*>(chooser)->accept();
    };
  };
  RunModal(
      *dialog,
      [&](Dialog& d) {
        // The two presses meet the two chooser steps in the order they were added, so the first
        // picks "one" and the second "two".
        d.bvbtChoosePath()->Press();
        d.bvbtChoosePath()->Press();
        d.btnOK()->Press();
      },
      [&](ModalScript& script) {
        script.On<QFileDialog>("first chooser", choose("one"));
        script.On<QFileDialog>("second chooser", choose("two"));
      });
  EXPECT_EQ(dialog->pSelectedFolder->NativePath(), Folder(temp.filePath("two"))->NativePath());
}

}  // namespace

// The main window's menu commands: which items it serves, their enabling each time the menu
// bar is selected, Copy, About, and the shortcuts, driven through the real menu bar, real key
// events and the real clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include "export/winPictureExportSettings.h"
#include "framework/gfx/GfxAccess.h"
#include "framework/ui/WindowAccess.h"
#include "shell/winAbout.h"
#include "tests/support/MenuTestKit.h"
#include "tests/support/ModalScript.h"

namespace {

using menukit::ChooseFromMenu;
using menukit::OpenMenu;
using menukit::ProcessEvents;
using testsupport::ModalScript;

const char* const kServed[] = {"EditCopy", "EditPaste", "FileOpenAPicture", "FileExportPicture",
                               "HelpAbout"};
const char* const kAllItems[] = {
    "HelpMenu",          "HelpAbout",      "WindowMenu",      "EditMenu", "EditSelectAll",
    "EditSeparator2",    "EditClear",      "EditPaste",       "EditCopy", "EditCut",
    "EditSeparator1",    "EditUndo",       "FileMenu",        "FileQuit", "FileSeparator2",
    "FileExportPicture", "FileSeparator1", "FileOpenAPicture"};

bool IsServed(const String& name) {
  for (const char* served : kServed)
    if (name == served) return true;
  return false;
}

// A picture whose pixels differ from place to place.
QImage CardImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgb(40 + x * 3 % 200, 60 + y * 7 % 190, 90));
  return image;
}

QImage Pixels(const Picture& picture) {
  return fw::ImageOf(picture).convertToFormat(QImage::Format_RGB32);
}

QClipboard& SystemClipboard() { return *QGuiApplication::clipboard(); }

void PutTextOnClipboard(const QString& text) { SystemClipboard().setText(text); }
void PutPictureOnClipboard(const QImage& image) { SystemClipboard().setImage(image); }

bool IsExportDialog(QWidget* w) {
  return dynamic_cast<winPictureExportSettings*>(fw::WindowOfWidget(w)) != nullptr;
}

// The enabled state of the five served items, as the menu shows them.
struct Served {
  bool open, exportPicture, copy, paste, about;
  bool operator==(const Served&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Served& s) {
  return os << "{open " << s.open << ", export " << s.exportPicture << ", copy " << s.copy
            << ", paste " << s.paste << ", about " << s.about << "}";
}

bool ShownEnabled(const Ref<DesktopMenuItem>& item) {
  return item->Enabled() && fw::ActionOf(*item)->isEnabled();
}

class MenuCommands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { menukit::StartProgramOnce(); }

  void SetUp() override {
    main = winMain();
    ASSERT_TRUE(main->IsOpen()) << "the main window was closed by an earlier test";
    main->pOriginalFile = nullptr;
    main->pPictOriginal = nullptr;
    main->pPictStamped = nullptr;
    main->textMarkText()->Text("COPY");
    SystemClipboard().clear();
    menukit::BringMainWindowToFront();
    main->canvDisplay()->_Widget()->setFocus();  // no text control takes the edit commands
  }

  // A picture brought in the way the input code does it: source, buffer, render.
  void TakePicture(const QImage& image) {
    main->pPictOriginal = fw::PictureFromImage(image);
    main->pPictStamped = std::make_shared<Picture>(image.width(), image.height(), 32);
    main->RedrawFinalPict();
  }

  // Opens the Edit menu (a selection of the menu bar) and reads the five items.
  Served AfterMenuSelection() {
    OpenMenu("EditMenu");
    return {ShownEnabled(main->FileOpenAPicture()), ShownEnabled(main->FileExportPicture()),
            ShownEnabled(main->EditCopy()), ShownEnabled(main->EditPaste()),
            ShownEnabled(main->HelpAbout())};
  }

  Ref<class winMain> main;
};

TEST_F(MenuCommands, TheMainWindowServesExactlyTheFiveItemsByName) {
  for (const char* name : kAllItems) EXPECT_EQ(main->_HasMenuHandler(name), IsServed(name)) << name;
}

TEST_F(MenuCommands, EachAccessorFindsItsItemOnTheSharedBarAsItsKind) {
  const std::vector<std::pair<const char*, Ref<DesktopMenuItem>>> found = {
      {"HelpMenu", main->HelpMenu()},
      {"HelpAbout", main->HelpAbout()},
      {"WindowMenu", main->WindowMenu()},
      {"EditMenu", main->EditMenu()},
      {"EditSelectAll", main->EditSelectAll()},
      {"EditSeparator2", main->EditSeparator2()},
      {"EditClear", main->EditClear()},
      {"EditPaste", main->EditPaste()},
      {"EditCopy", main->EditCopy()},
      {"EditCut", main->EditCut()},
      {"EditSeparator1", main->EditSeparator1()},
      {"EditUndo", main->EditUndo()},
      {"FileMenu", main->FileMenu()},
      {"FileQuit", main->FileQuit()},
      {"FileSeparator2", main->FileSeparator2()},
      {"FileExportPicture", main->FileExportPicture()},
      {"FileSeparator1", main->FileSeparator1()},
      {"FileOpenAPicture", main->FileOpenAPicture()},
  };
  ASSERT_EQ(found.size(), std::size(kAllItems));
  for (const auto& [name, item] : found) {
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->Name(), name);
    EXPECT_EQ(item, MainMenuBar()->_Lookup(name)) << name << ": the very item of the shared bar";
  }
  EXPECT_NE(std::dynamic_pointer_cast<DesktopApplicationMenuItem>(main->HelpAbout()), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<DesktopQuitMenuItem>(main->FileQuit()), nullptr);
  EXPECT_EQ(main->HelpMenu(), HelpMenu());
}

// The four rows of stamped picture x clipboard picture, and a clipboard holding text only.
// Once a picture is in, Export and Copy stay enabled, also with an empty mark text.
TEST_F(MenuCommands, EnablingFollowsTheStampedPictureAndTheClipboard) {
  struct Row {
    const char* clipboard;  // "empty", "text" or "picture"
    bool pasteEnabled;
  };
  const Row rows[] = {{"empty", false}, {"picture", true}, {"text", false}};
  auto fill = [](const String& kind) {
    SystemClipboard().clear();
    if (kind == "text") PutTextOnClipboard("only some words");
    if (kind == "picture") PutPictureOnClipboard(CardImage(40, 30));
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(String("no stamped picture, clipboard ") + row.clipboard);
    fill(row.clipboard);
    EXPECT_EQ(AfterMenuSelection(), (Served{true, false, false, row.pasteEnabled, true}));
  }

  TakePicture(CardImage(300, 200));
  for (const String markText : {"COPY", ""}) {
    main->textMarkText()->Text(markText);
    for (const Row& row : rows) {
      SCOPED_TRACE("stamped picture, mark \"" + markText + "\", clipboard " + row.clipboard);
      fill(row.clipboard);
      EXPECT_EQ(AfterMenuSelection(), (Served{true, true, true, row.pasteEnabled, true}));
    }
  }
}

// The enabling step writes the enabled state of its five items and of nothing else.
TEST_F(MenuCommands, EnablingStepTouchesNoOtherItem) {
  std::vector<std::pair<Ref<DesktopMenuItem>, bool>> others;
  bool flip = false;
  for (const char* name : kAllItems) {
    if (IsServed(name)) continue;
    Ref<DesktopMenuItem> item = MainMenuBar()->_Lookup(name);
    item->Enabled(flip = !flip);
    others.emplace_back(item, item->Enabled());
  }
  main->Event_MenuBarSelected();
  for (const auto& [item, enabled] : others) EXPECT_EQ(item->Enabled(), enabled) << item->Name();
  OpenMenu("EditMenu");  // the framework's own enabling puts them right again
}

TEST_F(MenuCommands, CopyPutsTheWholeStampedPictureAndNoText) {
  TakePicture(CardImage(1200, 900));  // larger than the preview
  ASSERT_TRUE(ChooseFromMenu("EditCopy"));

  const QMimeData* data = SystemClipboard().mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasImage());
  EXPECT_FALSE(data->hasText()) << "one picture and no text";
  EXPECT_TRUE(data->hasFormat("image/png"));
  const QImage copied = SystemClipboard().image().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(copied.size(), QSize(1200, 900));
  EXPECT_TRUE(copied == Pixels(*main->pPictStamped)) << "the render buffer itself";
  EXPECT_FALSE(copied == Pixels(*main->pPictOriginal)) << "with the mark on it";

  main->textMarkText()->Text("");
  ASSERT_TRUE(ChooseFromMenu("EditCopy"));
  EXPECT_TRUE(SystemClipboard().image().convertToFormat(QImage::Format_RGB32) ==
              Pixels(*main->pPictOriginal))
      << "an empty mark text copies the source unmarked";
}

TEST_F(MenuCommands, CopyWithoutAStampedPictureLeavesTheClipboardAsItWas) {
  PutTextOnClipboard("left alone");
  EXPECT_FALSE(ChooseFromMenu("EditCopy")) << "the item is disabled";
  EXPECT_TRUE(main->_EditCopy_Action()) << "a command that arrives all the same is handled";
  EXPECT_EQ(SystemClipboard().text(), "left alone");
  EXPECT_FALSE(SystemClipboard().mimeData()->hasImage());

  const QImage before = CardImage(20, 10);
  PutPictureOnClipboard(before);
  EXPECT_TRUE(main->_EditCopy_Action());
  EXPECT_TRUE(SystemClipboard().image().convertToFormat(QImage::Format_RGB32) == before);
}

// The items the program leaves alone follow the framework's enabling: Quit always, the
// text-editing items when the focused text control can act on them.
TEST_F(MenuCommands, UnservedItemsFollowTheFocusedTextControl) {
  struct Row {
    const char* name;
    bool onPreview, onSelectedText;
  };
  const Row rows[] = {{"FileQuit", true, true},
                      {"EditUndo", false, false},
                      {"EditCut", false, true},
                      {"EditClear", false, true},
                      {"EditSelectAll", false, true}};
  OpenMenu("EditMenu");
  for (const Row& row : rows)
    EXPECT_EQ(ShownEnabled(MainMenuBar()->_Lookup(row.name)), row.onPreview) << row.name;

  auto* editor = qobject_cast<QPlainTextEdit*>(main->textMarkText()->_Widget());
  ASSERT_NE(editor, nullptr);
  editor->setFocus();
  editor->selectAll();
  OpenMenu("EditMenu");
  for (const Row& row : rows)
    EXPECT_EQ(ShownEnabled(MainMenuBar()->_Lookup(row.name)), row.onSelectedText) << row.name;
  EXPECT_TRUE(ShownEnabled(main->FileOpenAPicture()));
}

// Undo, Cut, Delete and Select All are the framework's: with no text control to act on,
// choosing them changes neither the picture nor the clipboard and opens nothing.
TEST_F(MenuCommands, TextEditingItemsRunNoHandlerOfTheProgram) {
  TakePicture(CardImage(120, 80));
  const Ref<Picture> source = main->pPictOriginal;
  PutPictureOnClipboard(CardImage(33, 22));
  ModalScript nothingOpens;
  for (const char* name : {"EditUndo", "EditCut", "EditClear", "EditSelectAll"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(main->_HasMenuHandler(name));
    fw::ChooseMenuItem(*MainMenuBar()->_Lookup(name));
    ProcessEvents();
    EXPECT_EQ(main->pPictOriginal, source) << "Paste did not run";
    EXPECT_EQ(SystemClipboard().image().size(), QSize(33, 22)) << "Copy did not run";
  }
  EXPECT_TRUE(nothingOpens.Problems().isEmpty())
      << nothingOpens.Problems().join("; ").toStdString();
}

// Keys go to the main window's Qt window, the way the window system delivers them.
// A shortcut acts on the state of the moment, not on what the menu showed when it last
// opened: Paste was disabled then, a picture has come to the clipboard since.
TEST_F(MenuCommands, CtrlVPastesAPictureThatCameToTheClipboardWithoutOpeningAMenu) {
  ASSERT_FALSE(AfterMenuSelection().paste);
  const QImage picture = CardImage(64, 48);
  PutPictureOnClipboard(picture);
  QTest::keyClick(main->_Widget()->windowHandle(), Qt::Key_V, Qt::ControlModifier);
  ProcessEvents();
  ASSERT_NE(main->pPictOriginal, nullptr);
  EXPECT_TRUE(Pixels(*main->pPictOriginal) == picture);
  EXPECT_EQ(main->pPictStamped->Width(), 64);
}

TEST_F(MenuCommands, CtrlEExportsTheFirstPictureWithoutOpeningAMenu) {
  ASSERT_FALSE(AfterMenuSelection().exportPicture);
  TakePicture(CardImage(50, 40));
  ModalScript script;
  script.Then("the export settings dialog", IsExportDialog, [](QWidget* w) { w->close(); });
  QTest::keyClick(main->_Widget()->windowHandle(), Qt::Key_E, Qt::ControlModifier);
  ProcessEvents();
  EXPECT_TRUE(script.AllStepsRan());
  EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
}

// With the mark text focused, Copy copies its selected text; with no selection, the picture.
TEST_F(MenuCommands, CtrlCInTheMarkTextCopiesTheSelectionElseThePicture) {
  TakePicture(CardImage(90, 60));
  auto* editor = qobject_cast<QPlainTextEdit*>(main->textMarkText()->_Widget());
  ASSERT_NE(editor, nullptr);
  editor->setFocus();
  editor->selectAll();
  QTest::keyClick(main->_Widget()->windowHandle(), Qt::Key_C, Qt::ControlModifier);
  ProcessEvents();
  EXPECT_EQ(SystemClipboard().text(), "COPY");
  EXPECT_FALSE(SystemClipboard().mimeData()->hasImage());

  editor->moveCursor(QTextCursor::End);
  QTest::keyClick(main->_Widget()->windowHandle(), Qt::Key_C, Qt::ControlModifier);
  ProcessEvents();
  EXPECT_EQ(SystemClipboard().image().size(), QSize(90, 60));
}

TEST_F(MenuCommands, HelpAboutRunsANewAboutWindowOverTheMainWindow) {
  ModalScript script;
  script.Then(
      "About window",
      [](QWidget* w) { return dynamic_cast<winAbout*>(fw::WindowOfWidget(w)) != nullptr; },
      [this](QWidget* w) {
        EXPECT_EQ(w->parentWidget(), main->_Widget());
        fw::WindowOfWidget(w)->Close();
      });
  EXPECT_TRUE(main->_HelpAbout_Action());
  EXPECT_TRUE(script.AllStepsRan());
  EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
}

// Quit is the framework's: it closes the windows and quits, and no handler of the program
// runs on the way. It ends the main window, so it runs last.
TEST_F(MenuCommands, QuitRunsNoHandlerOfTheProgram) {
  TakePicture(CardImage(120, 80));
  const Ref<Picture> source = main->pPictOriginal;
  PutTextOnClipboard("still here");
  EXPECT_FALSE(main->_HasMenuHandler("FileQuit"));
  ModalScript nothingOpens;
  ASSERT_TRUE(ChooseFromMenu("FileQuit"));
  ProcessEvents();
  EXPECT_FALSE(main->IsOpen()) << "the framework's quit closes the windows";
  EXPECT_EQ(main->pPictOriginal, source);
  EXPECT_EQ(SystemClipboard().text(), "still here");
  EXPECT_TRUE(nothingOpens.Problems().isEmpty())
      << nothingOpens.Problems().join("; ").toStdString();
}

}  // namespace

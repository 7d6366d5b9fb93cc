// Picture input of the main window, Open and drops: the real file dialog, real Qt drag
// events on the preview, real files and decoders, real pixels.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include "framework/ui/DragAccess.h"
#include "tests/support/InputTestKit.h"

namespace {

using namespace inputtest;

// Drives picture input from end to end: a picture comes in through the Open action or OpenPicture,
// from the clipboard, or as a drag on the preview. The outcome is read from pOriginalFile,
// pPictOriginal and pPictStamped, from the pixels and from the message shown. Tests that expect no
// change take a Now() snapshot, act, and compare it with a second one. A modal dialog holds up the
// action that opens it, so its answer is scripted before the action is called.
const char* const kUnsupported = "This file type is not supported.";
const char* const kUnrecognised = "Unrecogniqed object.";

using PictureInput = InputWindow;

// ---- Open ----

TEST_F(PictureInput, OpenDialogAsksForOnePictureFileOnTheDesktop) {
  // The dialog is there only while the action runs, so the script step copies its settings into
  // these locals and the checks follow afterwards.
  QString title, prompt, folder;
  QStringList filters;
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  ModalScript script;
  script.On<QFileDialog>("the open dialog", [&](QFileDialog* d) {
    title = d->windowTitle();
    // A missing label leaves the prompt empty, which fails the comparison below instead of
    // crashing inside the dialog.
    auto* label = d->findChild<QLabel*>("prompt");
    prompt = label ? label->text() : QString();
    folder = d->directory().absolutePath();
    filters = d->nameFilters();
    mode = d->fileMode();
    // Ends the modal dialog; without an answer the action below would not return.
    d->reject();
  });
  const Stored before = Now();
  // True even though the dialog is cancelled, so the result does not tell whether a picture was
  // opened.
  EXPECT_TRUE(win->_FileOpenAPicture_Action());
  EXPECT_TRUE(script.AllStepsRan());
  EXPECT_EQ(title, "Orvanel");
  EXPECT_EQ(prompt, "Choose A Picture File");
  // Both paths go through QDir, so a different spelling of the same folder does not count as a
  // difference.
  EXPECT_EQ(folder, QDir(fw::ToQ(SpecialFolder::Desktop()->NativePath())).absolutePath());
  EXPECT_EQ(mode, QFileDialog::ExistingFile);
  ASSERT_FALSE(filters.isEmpty());
  for (const char* pattern : {"*.jpg", "*.png", "*.gif", "*.pct", "*.tif", "*.bmp"})
    EXPECT_TRUE(filters.first().contains(pattern)) << pattern;
  EXPECT_EQ(Now(), before);
}

TEST_F(PictureInput, OpeningThroughTheDialogStoresPictureFileAndBuffer) {
  const QString path = WritePicture("card.png", 60, 40);
  ModalScript script;
  script.On<QFileDialog>("the open dialog", [&](QFileDialog* d) {
    d->findChild<QLineEdit*>("fileNameEdit")->setText(path);
    // QFileDialog does not make accept public, so it is invoked by name through the meta-object.
    QMetaObject::invokeMethod(d, "accept");
  });
  EXPECT_TRUE(win->_FileOpenAPicture_Action());
  EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
  ASSERT_NE(win->pOriginalFile, nullptr);
  EXPECT_EQ(win->pOriginalFile->NativePath(), fw::FromQ(path));
  ASSERT_NE(win->pPictOriginal, nullptr);
  ASSERT_NE(win->pPictStamped, nullptr);
  // The stamped picture is a buffer of its own, so drawing on it leaves the original as it was.
  EXPECT_NE(win->pPictStamped, win->pPictOriginal);
  EXPECT_EQ(win->pPictStamped->Width(), 60);
  EXPECT_EQ(win->pPictStamped->Height(), 40);
  EXPECT_EQ(StampedPixels(), Straight(CardImage(60, 40)));  // rendered at once
}

TEST_F(PictureInput, CancellingTheOpenDialogChangesNothing) {
  // A picture is loaded first, so that a cancel which cleared the window would show up in the
  // comparison.
  win->OpenPicture(File(WritePicture("first.png", 30, 20)));
  const Stored before = Now();
  ASSERT_NE(before.original, nullptr);
  ModalScript script;
  script.On<QFileDialog>("the open dialog", [](QFileDialog* d) { d->reject(); });
  EXPECT_TRUE(win->_FileOpenAPicture_Action());
  EXPECT_TRUE(script.AllStepsRan());
  EXPECT_EQ(Now(), before);
}

TEST_F(PictureInput, OpenKeepsTheFilesResolutionAndPasteDoesNot) {
  const QString path = testsupport::FixturesDir() + "/good/quad300.jpg";
  win->OpenPicture(File(path));
  ASSERT_NE(win->pPictStamped, nullptr);
  EXPECT_EQ(win->pPictStamped->Width(), 32);
  EXPECT_EQ(win->pPictStamped->Height(), 24);
  EXPECT_NEAR(win->pPictStamped->HorizontalResolution(), 300, 0.01);
  EXPECT_NEAR(win->pPictStamped->VerticalResolution(), 300, 0.01);
  EXPECT_EQ(win->pPictStamped->HorizontalResolution(), win->pPictOriginal->HorizontalResolution());

  // The bytes come from the same file as above, so only the way in differs: opened it keeps 300,
  // pasted it gets the default resolution.
  PutOnClipboard("image/jpeg", FixtureBytes("good/quad300.jpg"));
  EXPECT_TRUE(win->_EditPaste_Action());
  EXPECT_EQ(win->pPictStamped->Width(), 32);
  EXPECT_EQ(win->pPictStamped->Height(), 24);
  EXPECT_EQ(win->pPictStamped->HorizontalResolution(), DefaultResolution());
  EXPECT_EQ(win->pPictStamped->VerticalResolution(), DefaultResolution());
}

// Every file of the bad-input corpus: the message, and the window exactly as it was.
TEST_F(PictureInput, EveryBadFileIsReportedAndChangesNothing) {
  win->OpenPicture(File(WritePicture("good.png", 50, 30)));
  ASSERT_NE(win->pPictStamped, nullptr);
  // A first message box takes the activation from the main window, which repaints it: let
  // that happen before counting the preview's paints.
  MessageDuring([] { MsgBox("Ready."); });
  ProcessEvents();
  const QImage preview = Preview();
  const QStringList bad =
      QDir(testsupport::FixturesDir() + "/bad").entryList(QDir::Files, QDir::Name);
  // A missing or nearly empty folder would let the loop pass without testing anything.
  ASSERT_GE(bad.size(), 10);
  for (const QString& name : bad) {
    SCOPED_TRACE(name.toStdString());
    const QString path = testsupport::FixturesDir() + "/bad/" + name;
    // Delivers paints still pending from the round before, so that they are not counted against
    // this file.
    ProcessEvents();
    const Stored before = Now();
    const Integer paints = Canvas()._PaintCount();
    EXPECT_EQ(MessageDuring([&] { win->OpenPicture(File(path)); }), kUnsupported);
    ProcessEvents();
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Canvas()._PaintCount(), paints);  // not even a repaint was asked for
    // Dropped, the same file gives the same answer.
    EXPECT_EQ(MessageDuring([&] { EXPECT_TRUE(DragAndDrop(FilesData({path}))); }), kUnsupported);
    EXPECT_EQ(Now(), before);
    // A drag switches the focus ring on and off, so after the drop the pixels are compared and not
    // the paint count.
    EXPECT_EQ(Preview(), preview);
  }
}

// ---- Drops ----

TEST_F(PictureInput, FocusRingShowsWhileADragHoversAndGoesWhenItLeaves) {
  EXPECT_TRUE(Canvas().AllowFocus());  // as the window made it
  EXPECT_FALSE(Canvas().AllowFocusRing());
  // The test owns the data and keeps it alive until after Leave.
  std::unique_ptr<QMimeData> mime(FilesData({WritePicture("a.png", 10, 10)}));
  ASSERT_TRUE(Enter(mime.get()));
  EXPECT_TRUE(Canvas().AllowFocus());
  EXPECT_TRUE(Canvas().AllowFocusRing());
  EXPECT_EQ(CanvasWidget()->window()->focusWidget(), CanvasWidget());
  Leave();
  // Leaving turns both flags off; AllowFocus does not go back to the true it had before the drag.
  EXPECT_FALSE(Canvas().AllowFocus());
  EXPECT_FALSE(Canvas().AllowFocusRing());
  // Hovering alone stores no picture.
  EXPECT_EQ(win->pPictOriginal, nullptr);
}

TEST_F(PictureInput, FocusRingIsGoneAfterADropAlsoWhenItEndsInAMessage) {
  ASSERT_TRUE(DragAndDrop(FilesData({WritePicture("a.png", 10, 10)})));
  EXPECT_FALSE(Canvas().AllowFocus());
  EXPECT_FALSE(Canvas().AllowFocusRing());
  ASSERT_NE(win->pPictOriginal, nullptr);

  const QString bad = testsupport::FixturesDir() + "/bad/random.jpg";
  EXPECT_EQ(MessageDuring([&] { ASSERT_TRUE(DragAndDrop(FilesData({bad}))); }), kUnsupported);
  // The flags as they were while the message was up: the ring has to go before the message
  // appears, not after it is closed.
  EXPECT_EQ(ringWhileMessage, std::make_pair(false, false));
  EXPECT_FALSE(Canvas().AllowFocus());
  EXPECT_FALSE(Canvas().AllowFocusRing());
}

TEST_F(PictureInput, DroppingThreeFilesOpensOnlyTheFirstWithoutAMessage) {
  const QString first = WritePicture("first.png", 30, 20);
  // Opening this second file would bring up the unsupported message, so the absence of a message
  // shows that the files after the first are not tried.
  const QString bad = testsupport::FixturesDir() + "/bad/text.png";
  const QString third = WritePicture("third.png", 50, 40);
  NoMessageDuring([&] { ASSERT_TRUE(DragAndDrop(FilesData({first, bad, third}))); });
  ASSERT_NE(win->pOriginalFile, nullptr);
  EXPECT_EQ(win->pOriginalFile->NativePath(), fw::FromQ(first));
  EXPECT_EQ(win->pPictStamped->Width(), 30);
  EXPECT_EQ(win->pPictStamped->Height(), 20);
}

TEST_F(PictureInput, ADropOfPictureAndFileIsTakenAsThePicture) {
  win->OpenPicture(File(WritePicture("before.png", 12, 12)));
  // The picture is 25 x 15 and the file 30 x 20, so the size alone tells which of the two was
  // taken.
  auto* mime = PictureData(CardImage(25, 15, 300));
  mime->setUrls({QUrl::fromLocalFile(WritePicture("file.png", 30, 20, 300))});
  NoMessageDuring([&] { ASSERT_TRUE(DragAndDrop(mime)); });
  // The file remembered from before.png is cleared, because the new picture did not come from a
  // file.
  EXPECT_EQ(win->pOriginalFile, nullptr);
  ASSERT_NE(win->pPictOriginal, nullptr);
  EXPECT_EQ(win->pPictOriginal->Width(), 25);
  EXPECT_EQ(win->pPictStamped->Width(), 25);
  EXPECT_EQ(win->pPictStamped->Height(), 15);
  // As with a paste, a dropped picture gets the default resolution, unlike an opened file.
  EXPECT_EQ(win->pPictStamped->HorizontalResolution(), DefaultResolution());
  EXPECT_EQ(StampedPixels(), Straight(CardImage(25, 15)));
}

TEST_F(PictureInput, ASecondDropTakesTheNewPicturesSize) {
  ASSERT_TRUE(DragAndDrop(PictureData(CardImage(40, 30))));
  const Stored first = Now();
  // Narrower but taller than the 40 x 30 before it, so a width or a height left over from the
  // first drop would be noticed.
  ASSERT_TRUE(DragAndDrop(PictureData(CardImage(25, 60))));
  EXPECT_NE(win->pPictStamped.get(), first.stamped);
  EXPECT_NE(win->pPictOriginal.get(), first.original);
  EXPECT_EQ(win->pPictStamped->Width(), 25);
  EXPECT_EQ(win->pPictStamped->Height(), 60);
  EXPECT_EQ(StampedPixels(), Straight(CardImage(25, 60)));
}

TEST_F(PictureInput, DragsOfOtherThingsAreRefusedAndAnUnknownItemIsReported) {
  win->OpenPicture(File(WritePicture("before.png", 12, 12)));
  const Stored before = Now();
  QMimeData text;
  text.setText("some words");
  // Refused on entering, so an ordinary drag of text does not get as far as a drop; that is why
  // the handler is called directly below.
  EXPECT_FALSE(Enter(&text));
  std::unique_ptr<QMimeData> document(FilesData({temp.filePath("notes.txt")}));
  EXPECT_FALSE(Enter(document.get()));

  // Should an item of neither kind reach the drop handler, it says so and changes nothing.
  DragItem item = fw::MakeDragItem(&text);
  EXPECT_EQ(
      MessageDuring([&] { win->canvDisplay_DropObject(Canvas(), item, DesktopCanvas::Copy); }),
      kUnrecognised);
  EXPECT_EQ(ringWhileMessage, std::make_pair(false, false));
  EXPECT_EQ(Now(), before);
}

TEST_F(PictureInput, ADraggedPictureThatCannotBeReadChangesNothing) {
  win->OpenPicture(File(WritePicture("before.png", 12, 12)));
  const Stored before = Now();
  auto* mime = new QMimeData;
  // The format name is enough for the drag to be accepted; the bytes fail to decode only at the
  // drop, and unlike a bad file this gives no message.
  mime->setData("image/png", "not a picture at all");
  NoMessageDuring([&] { ASSERT_TRUE(DragAndDrop(mime)); });
  EXPECT_EQ(Now(), before);
}

}  // namespace

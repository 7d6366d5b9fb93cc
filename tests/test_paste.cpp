// Picture input of the main window by Paste: clipboard data as other applications offer it
// and as Copy leaves it, large pictures, a buffer that cannot be had, and the mark settings
// that a new picture is stamped with.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/InputTestKit.h"

namespace {

using namespace inputtest;

using Paste = InputWindow;

TEST_F(Paste, PasteClearsTheFileAndOpeningSetsItAgain) {
  const QString first = WritePicture("first.png", 30, 20);
  win->OpenPicture(File(first));
  ASSERT_NE(win->pOriginalFile, nullptr);
  PutOnClipboard("image/png", Encoded(CardImage(44, 33), "PNG"));
  EXPECT_TRUE(win->_EditPaste_Action());
  EXPECT_EQ(win->pOriginalFile, nullptr);
  EXPECT_EQ(win->pPictStamped->Width(), 44);
  EXPECT_EQ(StampedPixels(), Straight(CardImage(44, 33)));
  const QString second = WritePicture("second.png", 20, 10);
  win->OpenPicture(File(second));
  ASSERT_NE(win->pOriginalFile, nullptr);
  EXPECT_EQ(win->pOriginalFile->NativePath(), fw::FromQ(second));
}

TEST_F(Paste, PasteWithoutAPictureChangesNothing) {
  win->OpenPicture(File(WritePicture("before.png", 12, 12)));
  const Stored before = Now();
  QGuiApplication::clipboard()->setText("text only");
  NoMessageDuring([&] { EXPECT_TRUE(win->_EditPaste_Action()); });
  EXPECT_EQ(Now(), before);
  PutOnClipboard("image/png", "damaged");
  NoMessageDuring([&] { EXPECT_TRUE(win->_EditPaste_Action()); });
  EXPECT_EQ(Now(), before);
}

TEST_F(Paste, CopiedStampedPictureCanBePastedBack) {
  win->OpenPicture(File(WritePicture("card.png", 36, 24)));
  Clipboard().Picture(win->pPictStamped);
  const QImage copied = StampedPixels();
  EXPECT_TRUE(win->_EditPaste_Action());
  EXPECT_EQ(win->pOriginalFile, nullptr);
  EXPECT_EQ(StampedPixels(), copied);
}

TEST_F(Paste, AFiftyMegapixelPicturePastes) {
  QImage big(8000, 6250, QImage::Format_RGB32);
  big.fill(qRgb(200, 180, 20));
  PutOnClipboard("image/png", Encoded(big, "PNG", 11));
  big = QImage();
  EXPECT_TRUE(win->_EditPaste_Action());
  ASSERT_NE(win->pPictStamped, nullptr);
  EXPECT_EQ(win->pPictStamped->Width(), 8000);
  EXPECT_EQ(win->pPictStamped->Height(), 6250);
  EXPECT_EQ(fw::ImageOf(*win->pPictStamped).pixel(7999, 6249), qRgb(200, 180, 20));
}

// Caps the address space of the process a little above what it uses now.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(rlim_t headroom) {
    getrlimit(RLIMIT_AS, &saved_);
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    rlimit limit = saved_;
    limit.rlim_cur = pages * rlim_t(sysconf(_SC_PAGESIZE)) + headroom;
    setrlimit(RLIMIT_AS, &limit);
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

 private:
  rlimit saved_{};
};

// The stamped buffer is made before anything is stored: when it cannot be had, the failure
// leaves the earlier picture, file and buffer in place, never a mix of old and new.
TEST_F(Paste, ABufferThatCannotBeHadLeavesTheWindowAsItWas) {
  win->OpenPicture(File(WritePicture("before.png", 12, 12)));
  const Stored before = Now();
  QImage big(8000, 6250, QImage::Format_ARGB32_Premultiplied);
  big.fill(Qt::gray);
  QGuiApplication::clipboard()->setImage(big);  // in-process: pasting it allocates no pixels
  {
    AddressSpaceLimit limit(64 << 20);
    EXPECT_THROW(win->_EditPaste_Action(), OutOfMemoryException);
  }
  EXPECT_EQ(Now(), before);
  ASSERT_NE(win->pOriginalFile, nullptr);
  EXPECT_EQ(win->pPictStamped->Width(), 12);
}

// ---- The mark ----

TEST_F(Paste, MarkSettingsChosenBeforeThePictureApplyToIt) {
  DesktopPopupMenu& colours = *win->popmColorSelector();
  for (Integer row = 0; row < colours.RowCount(); ++row)
    if (!colours.RowIsSeparator(row) &&
        colours.RowTagAt(row).ColorValue() == Color::RGB(0xFF, 0, 0))
      colours.SelectedRowIndex(row);
  win->textMarkText()->Text("MARK");
  win->slidSize()->Value(60);
  win->slidTransparency()->Value(100);

  QImage white(300, 120, QImage::Format_RGB32);
  white.fill(Qt::white);
  ASSERT_TRUE(white.save(temp.filePath("white.png")));
  win->OpenPicture(File(temp.filePath("white.png")));
  ASSERT_NE(win->pPictStamped, nullptr);
  const QImage stamped = StampedPixels();
  int red = 0;
  for (int y = 0; y < stamped.height(); ++y)
    for (int x = 0; x < stamped.width(); ++x) {
      const QRgb p = stamped.pixel(x, y);
      if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60) ++red;
    }
  EXPECT_GT(red, 300);
  EXPECT_EQ(win->textMarkText()->Text(), "MARK");  // the controls are left as they were
  EXPECT_EQ(win->slidSize()->Value(), 60);
}

}  // namespace

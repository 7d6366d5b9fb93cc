// The export command through the main window: proposed name and folder, the settings
// dialog, the replace confirmation and the saved file, with real codecs and real files.
#include <gtest/gtest.h>

#include <QImageReader>
#include <QTest>

#include "tests/support/ExportTestKit.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace exporttest;
using testsupport::ModalScript;

// ---------------------------------------------------------------------------------------
// The proposed name.

TEST(ProposedExportName, PutsStampedBeforeTheLastPoint) {
  // Each row pairs a file name with the name proposed for it. The mark goes in front of the last
  // point, wherever that is: "archive.tar.gz" gives "archive.tar-Stamped.gz", ".hidden" has
  // nothing before its only point and so begins with the mark, and "passport" has no point and
  // gets it at the end.
  struct Case {
    const char* source;  // nullptr: no source file
    const char* proposed;
  };
  const Case cases[] = {
      {nullptr, "Untitled"},
      {"photo.jpg", "photo-Stamped.jpg"},
      {"ID card.jpeg", "ID card-Stamped.jpeg"},
      {"scan.page1.png", "scan.page1-Stamped.png"},
      {"archive.tar.gz", "archive.tar-Stamped.gz"},
      {"passport", "passport-Stamped"},
      {"name.", "name-Stamped."},
      {".hidden", "-Stamped.hidden"},
      {"a..b", "a.-Stamped.b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source ? c.source : "(no file)");
    // The folder in the path need not exist. It is there to show that the proposal holds the last
    // part of the path alone, since the expected names contain no folder.
    Ref<FolderItem> file =
        c.source ? std::make_shared<FolderItem>(String("/some/where/") + c.source) : nullptr;
    EXPECT_EQ(winMain::ProposedExportName(file), c.proposed);
  }
}

// ---------------------------------------------------------------------------------------
// One export run.

class ExportTest : public MainWindowFixture {};

TEST_F(ExportTest, ProposesTheFileNameOnTheDesktopAndUntitledAfterAPaste) {
  // The source lies in the temp folder, so the check on shownFolder proves that the proposed
  // folder does not follow the source. The check for an empty Desktop relies on this too.
  OpenSource(WriteSource(temp.filePath("scan.page1.png")));
  String shownName, shownFolder;
  // Reads the fields while the dialog is up and then cancels. The captures are references, so the
  // second run overwrites what the first one found.
  auto cancel = [&](winPictureExportSettings& d) {
    shownName = fw::FromQ(qobject_cast<QLineEdit*>(d.txtfFilename()->_Widget())->text());
    shownFolder = d.pSelectedFolder->NativePath();
    d.btnCancel()->Press();
  };
  // The result is true after a cancel as well, so it tells that the command was handled and not
  // that a file was written.
  EXPECT_TRUE(RunExport(cancel).returnedTrue);
  EXPECT_EQ(shownName, "scan.page1-Stamped.png");
  EXPECT_EQ(shownFolder, SpecialFolder::Desktop()->NativePath());

  // The paste follows an opened file on purpose: a name kept from that file would show as
  // "scan.page1-Stamped.png" instead of "Untitled".
  PasteSource(GradientImage(40, 30));
  EXPECT_TRUE(RunExport(cancel).returnedTrue);
  EXPECT_EQ(shownName, "Untitled");
  EXPECT_EQ(shownFolder, SpecialFolder::Desktop()->NativePath());
  EXPECT_TRUE(QDir(DesktopPath()).isEmpty()) << "a cancelled export wrote something";
  EXPECT_FALSE(win->pOriginalFile) << "the export changed the window";
}

// One row of the format popup with what its file must look like when read back. The row number
// also selects the format for a direct save through FormatOfRow.
struct FormatCase {
  int row;
  const char* fileName;
  const char* decodedAs;  // Qt's name of the format found in the file's content
  double minPsnr;         // 0: the pixels come back exactly
  // False for GIF, whose format has no field for dots per inch.
  bool keepsResolution;
};

// The rows stand in the order of the popup. JPEG is lossy and GIF is limited to 256 colours in a
// palette, so these two get a floor of 30 dB, while the others must match pixel for pixel.
const FormatCase kFormats[] = {
    {0, "out.jpg", "jpeg", 30, true}, {1, "out.png", "png", 0, true},
    {2, "out.tif", "tiff", 0, true},  {3, "out.bmp", "bmp", 0, true},
    {4, "out.gif", "gif", 30, false},
};

TEST_F(ExportTest, EachFormatDecodesBackToTheStampedPixelsAndResolution) {
  // The last argument is the resolution in dots per inch, which the check at the end of the loop
  // expects to find again in the written file.
  OpenSource(WriteSource(temp.filePath("source.png"), 160, 120, 300));
  const QImage stamped = StampedPixels();
  for (const auto& c : kFormats) {
    SCOPED_TRACE(c.fileName);
    ExportAs(c.fileName, c.row);
    const QString path = DesktopFile(c.fileName);
    QImageReader reader(path);
    // Makes Qt ignore the file suffix. Otherwise the suffix could steer the detection, and the
    // check would say less about what was really written.
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), c.decodedAs);
    const QImage written = reader.read();
    ASSERT_FALSE(written.isNull()) << reader.errorString().toStdString();
    ASSERT_EQ(written.size(), stamped.size());
    // Decoders deliver different pixel formats, such as indexed colours for GIF, and QImage's
    // comparison treats images of different formats as unequal. Both sides are therefore brought
    // to ARGB32.
    const QImage back = written.convertToFormat(QImage::Format_ARGB32);
    if (c.minPsnr == 0)
      EXPECT_EQ(back, stamped);
    else
      EXPECT_GE(Psnr(back, stamped), c.minPsnr);
    if (c.keepsResolution) {
      // Qt holds the resolution as whole dots per metre. 300 dots per inch are 11811.02 per metre,
      // stored as 11811, which gives 299.9994 when multiplied by 0.0254, so an exact comparison
      // would fail.
      EXPECT_NEAR(written.dotsPerMeterX() * 0.0254, 300, 0.5);
      EXPECT_NEAR(written.dotsPerMeterY() * 0.0254, 300, 0.5);
    }
  }
}

// The quality reaches the encoder only for JPEG: the bytes are those of a direct save with
// the quality of the chosen row, and -1 for every other format whatever the popup shows.
TEST_F(ExportTest, OnlyJpegSavesWithTheChosenQuality) {
  OpenSource(WriteSource(temp.filePath("source.png"), 160, 120));
  // Row 6 of the quality popup carries the value 0 and row 0 carries -1, the two values given to
  // DirectSave below.
  const int kMinimumRow = 6, kDefaultRow = 0;
  ExportAs("minimum.jpg", 0, kMinimumRow);
  ExportAs("default.jpg", 0, kDefaultRow);
  EXPECT_EQ(ReadBytes(DesktopFile("minimum.jpg")), DirectSave(Picture::JPEG, 0));
  EXPECT_EQ(ReadBytes(DesktopFile("default.jpg")), DirectSave(Picture::JPEG, -1));
  // Guards the two checks above: if both qualities gave the same bytes, a mix-up of the rows would
  // go unnoticed.
  EXPECT_NE(ReadBytes(DesktopFile("minimum.jpg")), ReadBytes(DesktopFile("default.jpg")));

  for (const auto& c : kFormats) {
    if (c.row == 0) continue;
    SCOPED_TRACE(c.fileName);
    // Selects the minimum so that a quality that leaks through would reach the encoder as 0 and
    // not as the expected -1.
    ExportAs(c.fileName, c.row, kMinimumRow);
    EXPECT_EQ(ReadBytes(DesktopFile(c.fileName)), DirectSave(FormatOfRow(c.row), -1));
  }
}

TEST_F(ExportTest, PngDataUnderAJpgNameKeepsTheName) {
  // The proposal for this source would be "photo.jpg-Stamped.png". The name given to ExportAs
  // takes its place, so suffix and chosen format disagree.
  OpenSource(WriteSource(temp.filePath("photo.jpg.png")));
  ExportAs("photo.jpg", 1);
  // Lists the whole folder, which also rules out a second file or an added ".png".
  EXPECT_EQ(QDir(DesktopPath()).entryList(QDir::Files), QStringList{"photo.jpg"});
  QImageReader reader(DesktopFile("photo.jpg"));
  reader.setDecideFormatFromContent(true);
  EXPECT_EQ(reader.format(), "png");
  EXPECT_EQ(reader.read().convertToFormat(QImage::Format_ARGB32), StampedPixels());
}

// ---------------------------------------------------------------------------------------
// Replacing an existing file.

TEST_F(ExportTest, ExportingTwiceAsksBeforeReplacing) {
  OpenSource(WriteSource(temp.filePath("card.png")));
  // Taken before the first export, so each comparison in the loop covers that export as well as
  // the later ones.
  const WindowState before = Snapshot();
  const QString target = DesktopFile("card-Stamped.png");
  EXPECT_TRUE(RunExport(PressOK).returnedTrue);
  const QByteArray first = ReadBytes(target);
  // Without a first file there would be nothing to replace, and the runs below would wait for a
  // question that never comes.
  ASSERT_FALSE(first.isEmpty());

  struct Answer {
    const char* how;
    std::function<void(QMessageBox*)> answer;
    bool replaces;
  };
  // The answer that replaces must stay last. It overwrites the target, and a refusing answer after
  // it would be compared with bytes that are gone.
  const Answer answers[] = {
      {"Cancel clicked", [](QMessageBox* b) { ButtonCaptioned(b, "Cancel")->click(); }, false},
      {"Return (Cancel is the default)", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); },
       false},
      {"Escape", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, false},
      // Ended with no button pressed, as when the application quits under it.
      {"no answer", [](QMessageBox* b) { b->done(0); }, false},
      {"Replace clicked", [](QMessageBox* b) { ButtonCaptioned(b, "Replace")->click(); }, true},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.how);
    // Another format, so that a replacement shows in the bytes.
    QString message, explanation;
    QStringList captions;
    // Row 3 is BMP. Changing the format leaves the proposed name alone, so the export still aims
    // at "card-Stamped.png" and meets the existing file.
    auto asBmp = [](winPictureExportSettings& d) {
      d.popmFormat()->SelectedRowIndex(3);
      d.btnOK()->Press();
    };
    const ExportResult result = RunExport(asBmp, [&](ModalScript& script) {
      // The texts are copied before the answer is given, because the answer ends the box.
      script.On<QMessageBox>("the replace confirmation", [&](QMessageBox* box) {
        message = box->text();
        explanation = box->informativeText();
        for (QAbstractButton* b : box->buttons()) captions << b->text();
        a.answer(box);
      });
    });
    EXPECT_TRUE(result.returnedTrue);
    // The character after the closing quote is a no-break space (U+00A0); an ordinary space there
    // would not match.
    EXPECT_EQ(message,
              QString::fromUtf8("The file \"card-Stamped.png\"\u00A0already exists in this "
                                "folder. Do you want to replace it?"));
    EXPECT_EQ(explanation, "This operation is undoable.");
    // Sorted so that the check does not depend on the order in which the box lists its buttons.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Cancel", "Replace"}));
    const QByteArray now = ReadBytes(target);
    if (a.replaces)
      EXPECT_EQ(now, DirectSave(Picture::BMP, -1));
    else
      EXPECT_EQ(now, first);
    EXPECT_TRUE(Snapshot() == before);
  }
}

TEST_F(ExportTest, TheConfirmationNamesTheTypedFileNotTheSource) {
  OpenSource(WriteSource(temp.filePath("source.png")));
  // The first export creates the file that the second one collides with. The name contains "^1",
  // the placeholder of the message itself, so substituting again in the finished text would damage
  // the name.
  ExportAs("typed^1name.png", 1);
  QString message;
  RunExport(TypeNameAndOK("typed^1name.png"), [&](ModalScript& script) {
    script.On<QMessageBox>("the replace confirmation", [&](QMessageBox* box) {
      message = box->text();
      ButtonCaptioned(box, "Cancel")->click();
    });
  });
  EXPECT_TRUE(message.startsWith("The file \"typed^1name.png\"")) << message.toStdString();
}

TEST_F(ExportTest, OnlyTheFirstPlaceholderOfATranslatedConfirmationIsReplaced) {
  OpenSource(WriteSource(temp.filePath("source.png")));
  // Runs before the translator is installed and meets no existing file, so no question appears
  // here.
  ExportAs("twice.png", 1);
  // The translated text has the placeholder twice. The name goes into the first one, and the
  // second must stay visible as "^1".
  testsupport::TableTranslator french(std::map<QString, QString>{
      {"winMain.kLocz_MessageDialogFilealreadyExists",
       QString::fromUtf8("\u00AB^1\u00BB : ^1 existe d\u00E9j\u00E0.")}});
  testsupport::ScopedTranslator installed(french);
  QString message;
  RunExport(TypeNameAndOK("twice.png"), [&](ModalScript& script) {
    script.On<QMessageBox>("the replace confirmation", [&](QMessageBox* box) {
      message = box->text();
      ButtonCaptioned(box, "Cancel")->click();
    });
  });
  EXPECT_EQ(message, QString::fromUtf8("\u00ABtwice.png\u00BB : ^1 existe d\u00E9j\u00E0."));
}

// ---------------------------------------------------------------------------------------
// Nothing of the source's metadata reaches the file.

TEST_F(ExportTest, ExifAndGpsOfTheSourceNeverReachTheFile) {
  const QString source = testsupport::FixturesDir() + "/good/gps.jpg";
  ASSERT_TRUE(QFile::exists(source));
  // Proves that the fixture really carries an EXIF block. Without one, the searches below would
  // succeed with nothing to find.
  ASSERT_TRUE(ReadBytes(source).contains("Exif"));
  OpenSource(source);
  for (const auto& c : kFormats) {
    SCOPED_TRACE(c.fileName);
    ExportAs(c.fileName, c.row);
    const QByteArray bytes = ReadBytes(DesktopFile(c.fileName));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.contains("Exif")) << "EXIF block";
    EXPECT_FALSE(bytes.contains("eXIf")) << "PNG EXIF chunk";
    // TIFF keeps EXIF and GPS data in directories reached through numeric tags, without a text
    // marker, so a search for "Exif" is not enough and the directories are examined.
    if (c.row == 2) {
      EXPECT_FALSE(TiffHasExifOrGpsDirectory(bytes));
    }
  }
}

// ---------------------------------------------------------------------------------------
// Failures: the user is told, nothing outside the folder is written, nothing is lost.

TEST_F(ExportTest, NamesThatCannotNameAFileAreRefusedWithAMessage) {
  OpenSource(WriteSource(temp.filePath("source.png")));
  const WindowState before = Snapshot();
  struct Case {
    const char* typed;
    const char* message;
  };
  // An empty name has its own message, while the others are quoted as typed. The slash alone rules
  // out "a/b" and "../escaped.png", even where the path could be written.
  const Case cases[] = {
      {"", "The picture was not exported because the file name is empty."},
      {".", "The name \u201C.\u201D cannot be used for a file in this folder."},
      {"..", "The name \u201C..\u201D cannot be used for a file in this folder."},
      {"a/b", "The name \u201Ca/b\u201D cannot be used for a file in this folder."},
      {"../escaped.png",
       "The name \u201C../escaped.png\u201D cannot be used for a file in this folder."},
  };
  // With this folder in place "a/b" is a path that could be created, so the refusal must come from
  // the name and not from a failed write.
  QDir(DesktopPath()).mkdir("a");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    QString told;
    const ExportResult result = RunExport(TypeNameAndOK(c.typed), [&](ModalScript& script) {
      script.On<QMessageBox>("the message", [&](QMessageBox* box) {
        told = box->text();
        box->accept();
      });
    });
    // A refused name is an ordinary outcome of the command, unlike the full disk below, where this
    // flag is expected to be false.
    EXPECT_TRUE(result.dispatchedCleanly);
    EXPECT_TRUE(result.returnedTrue);
    EXPECT_EQ(told, QString::fromUtf8(c.message));
    // The listing starts at the home folder, one level above the Desktop, so a file written
    // through "../escaped.png" would appear in it.
    EXPECT_EQ(TreeListing(home.path()), (QStringList{"Desktop", "Desktop/a"}));
    EXPECT_TRUE(Snapshot() == before);
  }
}

// A save that must fail. The folder is prepared first, then chosen in the dialog, and only then
// spoiled by beforeOK. A null beforeOK means that the folder stays as prepared, which allows its
// listing to be compared afterwards.
struct FailureCase {
  const char* what;
  // Prepares the target folder; returns the folder that is chosen in the dialog.
  std::function<QString(QTemporaryDir&)> prepare;
  // Runs in the dialog after the folder was chosen, before OK.
  std::function<void(const QString& folder)> beforeOK;
  const char* typedName;
  // True where the typed name already exists in the folder, even as a folder, so that the replace
  // question comes before the failure message.
  bool confirmsReplace;
};

TEST_F(ExportTest, FailedSavesAreReportedAndChangeNothing) {
  OpenSource(WriteSource(temp.filePath("source.png"), 160, 120));
  const WindowState before = Snapshot();
  const FailureCase cases[] = {
      {"the folder vanished",
       [](QTemporaryDir& t) {
         QDir(t.path()).mkdir("gone");
         return t.filePath("gone");
       },
       [](const QString& folder) { QDir(folder).removeRecursively(); }, "out.png", false},
      {"the folder became a regular file",
       [](QTemporaryDir& t) {
         QDir(t.path()).mkdir("file");
         return t.filePath("file");
       },
       [](const QString& folder) {
         // The folder has to go first, since a regular file cannot be written under the name of an
         // existing folder.
         QDir(folder).removeRecursively();
         WriteBytes(folder, "not a folder");
       },
       "out.png", false},
      {"the target is a folder",
       [](QTemporaryDir& t) {
         QDir(t.path()).mkpath("here/out.png");
         // Makes the folder non-empty, so that its loss or replacement would show in the listing.
         WriteBytes(t.filePath("here/out.png/keep.txt"), "kept");
         return t.filePath("here");
       },
       nullptr, "out.png", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir place;
    const QString folder = c.prepare(place);
    const QStringList listingBefore = TreeListing(place.path());
    QString told;
    // Starts as true so that the check fails if the failure message never appears.
    bool busyPointerLingered = true;
    // The order matters: the folder must still exist while the chooser is up and must be spoiled
    // before OK starts the save.
    auto chooseThenOK = [&](winPictureExportSettings& d) {
      qobject_cast<QLineEdit*>(d.txtfFilename()->_Widget())->setText(c.typedName);
      d.bvbtChoosePath()->Press();
      if (c.beforeOK) c.beforeOK(folder);
      d.btnOK()->Press();
    };
    RunExportFromMenu(chooseThenOK, [&](ModalScript& script) {
      script.On<QFileDialog>("the folder chooser", ChooseFolder(folder));
      if (c.confirmsReplace)
        script.On<QMessageBox>("the replace confirmation",
                               [](QMessageBox* b) { ButtonCaptioned(b, "Replace")->click(); });
      // The question and this message are both a QMessageBox, so the order in which the steps are
      // added tells them apart.
      script.On<QMessageBox>("the failure message", [&](QMessageBox* box) {
        told = box->text();
        // Looked up while the message is open, because a pointer restored only after it closes
        // would have hidden the fault from a later check.
        busyPointerLingered = QGuiApplication::overrideCursor() != nullptr;
        box->accept();
      });
    });
    EXPECT_TRUE(told.contains(QString::fromUtf8(c.typedName))) << told.toStdString();
    EXPECT_FALSE(busyPointerLingered);
    // Where beforeOK ran, the test itself changed the folder and the two listings differ anyway.
    if (!c.beforeOK) {
      EXPECT_EQ(TreeListing(place.path()), listingBefore);
    }
    EXPECT_TRUE(Snapshot() == before);
  }
}

// A disk that fills up during the save (here: a file-size limit, which stops root too)
// leaves the existing file as it was and no partial file behind.
TEST_F(ExportTest, AFullDiskKeepsTheExistingFile) {
  OpenSource(WriteSource(temp.filePath("source.png"), 400, 300));
  WriteBytes(DesktopFile("full.bmp"), "the old file");
  const WindowState before = Snapshot();
  QString told;
  ExportResult result;
  {
    // Even at one byte per pixel the image needs 120,000 bytes, against a limit of 16,384. The
    // inner block confines the limit to this run.
    FileSizeLimit limit(16 * 1024);  // a BMP of 400 x 300 needs far more
    result = RunExport(
        [](winPictureExportSettings& d) {
          qobject_cast<QLineEdit*>(d.txtfFilename()->_Widget())->setText("full.bmp");
          d.popmFormat()->SelectedRowIndex(3);
          d.btnOK()->Press();
        },
        [&](ModalScript& script) {
          script.On<QMessageBox>("the replace confirmation",
                                 [](QMessageBox* b) { ButtonCaptioned(b, "Replace")->click(); });
          script.On<QMessageBox>("the failure message", [&](QMessageBox* box) {
            told = box->text();
            box->accept();
          });
        });
  }
  EXPECT_FALSE(result.dispatchedCleanly);
  EXPECT_TRUE(told.contains("full.bmp")) << told.toStdString();
  EXPECT_EQ(ReadBytes(DesktopFile("full.bmp")), "the old file");
  // Hidden files are listed too, since a leftover partial file whose name begins with a point
  // would otherwise be missed.
  EXPECT_EQ(QDir(DesktopPath()).entryList(QDir::Files | QDir::Hidden), QStringList{"full.bmp"});
  EXPECT_TRUE(Snapshot() == before);
}

}  // namespace

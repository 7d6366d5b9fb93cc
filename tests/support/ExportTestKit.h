#pragma once
// What the export suites share: a main window with a picture, runs of the export command
// driven through its modal dialogs, and checks on the files it writes.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <csignal>

#include "export/winPictureExportSettings.h"
#include "framework/core/QtConvert.h"
#include "framework/gfx/GfxAccess.h"
#include "framework/ui/MenuAccess.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestApp.h"
#include "workspace/winMain.h"

namespace exporttest {

using testsupport::ModalScript;
using DialogAct = std::function<void(winPictureExportSettings&)>;

inline QString DesktopPath() { return fw::ToQ(SpecialFolder::Desktop()->NativePath()); }
inline QString DesktopFile(const QString& name) { return DesktopPath() + u'/' + name; }

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// Every entry below `root` (not hidden ones), relative and sorted.
inline QStringList TreeListing(const QString& root) {
  QStringList entries;
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) entries << QDir(root).relativeFilePath(it.next());
  entries.sort();
  return entries;
}

// An opaque picture with smooth gradients and a few hard edges, like a scanned card.
inline QImage GradientImage(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y,
                     qRgb(x * 255 / width, y * 255 / height, (x + y) * 127 / (width + height)));
  QPainter painter(&image);
  painter.fillRect(width / 8, height / 8, width / 4, height / 4, QColor(250, 240, 10));
  painter.fillRect(width / 2, height / 2, width / 3, height / 5, QColor(20, 30, 140));
  return image;
}

// Writes a PNG source picture of the given size and resolution; returns its path.
inline QString WriteSource(const QString& path, int width = 64, int height = 48, int dpi = 72) {
  QImage image = GradientImage(width, height);
  image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
  image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
  EXPECT_TRUE(image.save(path, "PNG"));
  return path;
}

inline double Psnr(const QImage& a, const QImage& b) {
  double squares = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
        squares += double(d) * d;
    }
  const double mse = squares / (3.0 * a.width() * a.height());
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

inline Picture::Formats FormatOfRow(int row) {
  const Picture::Formats formats[] = {Picture::JPEG, Picture::PNG, Picture::TIFF, Picture::BMP,
                                      Picture::GIF};
  return formats[row];
}

inline QAbstractButton* ButtonCaptioned(QMessageBox* box, const QString& caption) {
  for (QAbstractButton* button : box->buttons())
    if (button->text() == caption) return button;
  ADD_FAILURE() << "no button " << caption.toStdString();
  return box->buttons().value(0);
}

inline std::function<void(QFileDialog*)> ChooseFolder(const QString& folder) {
  return [folder](QFileDialog* chooser) {
    chooser->setDirectory(folder);
    static_cast<QDialog*>(chooser)->accept();
  };
}

inline DialogAct PressOK = [](winPictureExportSettings& d) { d.btnOK()->Press(); };

inline DialogAct TypeNameAndOK(const QString& name) {
  return [name](winPictureExportSettings& d) {
    qobject_cast<QLineEdit*>(d.txtfFilename()->_Widget())->setText(name);
    d.btnOK()->Press();
  };
}

// Whether the first directory of a TIFF file points to an EXIF or a GPS directory.
inline bool TiffHasExifOrGpsDirectory(const QByteArray& tiff) {
  if (tiff.size() < 8) return false;
  const bool little = tiff.startsWith("II");
  auto u16 = [&](qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(tiff.constData() + at);
    return little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
  };
  auto u32 = [&](qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(tiff.constData() + at);
    return little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
  };
  const qsizetype ifd = u32(4);
  if (ifd + 2 > tiff.size()) return false;
  const int count = u16(ifd);
  for (int i = 0; i < count && ifd + 2 + 12 * (i + 1) <= tiff.size(); ++i) {
    const quint16 tag = u16(ifd + 2 + 12 * i);
    if (tag == 34665 || tag == 34853) return true;
  }
  return false;
}

// Limits the size of files this process writes (which stops root too) while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

struct ExportResult {
  bool dispatchedCleanly = false;  // no exception reached the framework's handling
  bool returnedTrue = false;       // the menu action answered "handled"
};

// What an export must leave as it was in the main window.
struct WindowState {
  Picture* original = nullptr;
  Picture* stamped = nullptr;
  FolderItem* file = nullptr;
  QImage stampedPixels;
  String markText;
  Integer size = 0, transparency = 0, rotation = 0, font = 0, color = 0;
  bool doubled = false;
  std::vector<bool> menuEnabling;  // Open, Export, Copy, Paste, About
  bool operator==(const WindowState&) const = default;
};

// The application's one main window (each test brings in its own picture) and a clean
// Desktop.
class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartApplicationOnce();
    QDir(DesktopPath()).removeRecursively();
    QDir().mkpath(DesktopPath());
    win = ::winMain();
  }
  void TearDown() override {
    QDir(DesktopPath()).removeRecursively();
    QDir().mkpath(DesktopPath());
  }

  void OpenSource(const QString& path) {
    win->OpenPicture(std::make_shared<FolderItem>(fw::FromQ(QFileInfo(path).absoluteFilePath())));
    ASSERT_TRUE(win->pPictStamped) << "not opened: " << path.toStdString();
  }
  void PasteSource(const QImage& image) {
    Clipboard().Picture(fw::PictureFromImage(image));
    win->_EditPaste_Action();
    ASSERT_TRUE(win->pPictStamped);
    ASSERT_FALSE(win->pOriginalFile);
  }
  QImage StampedPixels() const {
    return fw::ImageOf(*win->pPictStamped).convertToFormat(QImage::Format_ARGB32);
  }
  // The bytes of the stamped picture saved directly, without the command.
  QByteArray DirectSave(Picture::Formats format, Integer quality) {
    const QString path = temp.filePath("direct.out");
    QFile::remove(path);
    win->pPictStamped->Save(std::make_shared<FolderItem>(fw::FromQ(path)), format, quality);
    return ReadBytes(path);
  }

  // One run of the export command: `act` drives the settings dialog, `more` adds the
  // steps for the modal runs that follow it.
  ExportResult RunExport(const DialogAct& act, const std::function<void(ModalScript&)>& more = {}) {
    ExportResult result;
    RunScripted(act, more, [&] {
      result.dispatchedCleanly =
          fw::Dispatch([&] { result.returnedTrue = win->_FileExportPicture_Action(); });
    });
    return result;
  }
  // The same, chosen from the menu bar as the user does.
  void RunExportFromMenu(const DialogAct& act, const std::function<void(ModalScript&)>& more) {
    RunScripted(act, more, [&] {
      fw::RefreshMenuEnabling();
      QAction* action = fw::ActionOf(*win->FileExportPicture());
      ASSERT_TRUE(action->isEnabled());
      action->trigger();
    });
  }
  void RunScripted(const DialogAct& act, const std::function<void(ModalScript&)>& more,
                   const std::function<void()>& run) {
    ModalScript script;
    script.Then(
        "the export settings",
        [](QWidget* w) {
          auto* dialog = dynamic_cast<winPictureExportSettings*>(DesktopWindow::_Frontmost());
          return dialog && dialog->_Widget() == w;
        },
        [&](QWidget*) {
          act(*dynamic_cast<winPictureExportSettings*>(DesktopWindow::_Frontmost()));
        });
    if (more) more(script);
    run();
    EXPECT_TRUE(script.AllStepsRan());
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
  }

  // Exports under `name` with the format row and, when given, the quality row.
  void ExportAs(const QString& name, int formatRow, int qualityRow = -1) {
    const ExportResult result = RunExport([&](winPictureExportSettings& d) {
      qobject_cast<QLineEdit*>(d.txtfFilename()->_Widget())->setText(name);
      if (qualityRow >= 0) d.popmQuality()->SelectedRowIndex(qualityRow);
      d.popmFormat()->SelectedRowIndex(formatRow);
      d.btnOK()->Press();
    });
    EXPECT_TRUE(result.dispatchedCleanly && result.returnedTrue) << name.toStdString();
  }

  WindowState Snapshot() const {
    WindowState s;
    s.original = win->pPictOriginal.get();
    s.stamped = win->pPictStamped.get();
    s.file = win->pOriginalFile.get();
    if (win->pPictStamped) s.stampedPixels = StampedPixels();
    s.markText = win->textMarkText()->Text();
    s.size = win->slidSize()->Value();
    s.transparency = win->slidTransparency()->Value();
    s.rotation = win->slidRotation()->Value();
    s.font = win->popmFontSelector()->SelectedRowIndex();
    s.color = win->popmColorSelector()->SelectedRowIndex();
    s.doubled = win->chbxDoubleSize()->Value();
    fw::RefreshMenuEnabling();
    const Ref<DesktopMenuItem> items[] = {win->FileOpenAPicture(), win->FileExportPicture(),
                                          win->EditCopy(), win->EditPaste(), win->HelpAbout()};
    for (const Ref<DesktopMenuItem>& item : items) s.menuEnabling.push_back(item->Enabled());
    return s;
  }

  QTemporaryDir temp;
  QDir home{QDir::homePath()};
  Ref<class winMain> win;
};

}  // namespace exporttest

#pragma once
// What the picture-input suites share: pictures and their encodings, drag and clipboard data,
// runs of modal message boxes, and a main window with its preview as a drop target.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>

#include "framework/core/QtConvert.h"
#include "framework/gfx/GfxAccess.h"
#include "shell/fgrpPictures.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestApp.h"
#include "tests/support/TestSupport.h"
#include "workspace/winMain.h"

namespace inputtest {

// The picture file types registered, for suites that test dialogs and drags without the
// whole start-up.
inline void EnsureFileTypes() {
  static const bool done = [] {
    fgrpPictures::_Initialize();
    return true;
  }();
  (void)done;
}

using testsupport::ModalScript;

// An opaque picture whose pixels differ from place to place, so that any shift or loss shows.
inline QImage CardImage(int width, int height, int dpi = 72) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] = qRgb(x * 7 % 256, y * 5 % 256, (x * y + 90) % 256);
  }
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  return image;
}

// Pixels in one comparable form.
inline QImage Straight(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

inline QByteArray Encoded(const QImage& image, const char* format, int compression = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setCompression(compression);
  EXPECT_TRUE(writer.write(image)) << format;
  return bytes;
}

inline QByteArray FixtureBytes(const QString& name) {
  QFile file(testsupport::FixturesDir() + "/" + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  return file.readAll();
}

// Clipboard data as another application would offer it: one encoded type.
inline void PutOnClipboard(const QString& type, const QByteArray& bytes) {
  auto* mime = new QMimeData;
  mime->setData(type, bytes);
  QGuiApplication::clipboard()->setMimeData(mime);
}

// Drag data: a picture as PNG, or files (a path with "://" is taken as a URL).
inline QMimeData* PictureData(const QImage& image) {
  auto* mime = new QMimeData;
  mime->setData("image/png", Encoded(image, "PNG"));
  return mime;
}
inline QMimeData* FilesData(const QStringList& paths) {
  auto* mime = new QMimeData;
  QList<QUrl> urls;
  for (const QString& path : paths)
    urls << (path.contains("://") ? QUrl(path) : QUrl::fromLocalFile(path));
  mime->setUrls(urls);
  return mime;
}

inline void ProcessEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Runs `run` while `script` drives the modal widgets it opens; every step must have run.
inline void Drive(ModalScript& script, const std::function<void()>& run) {
  run();
  EXPECT_TRUE(script.AllStepsRan());
  EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
}

// The main window's three stored properties, by identity.
struct Stored {
  Picture* original;
  Picture* stamped;
  FolderItem* file;
  bool operator==(const Stored&) const = default;
};

// A fresh main window per test, with an empty mark text so that a stamped picture equals its
// source, and an empty clipboard.
class InputWindow : public ::testing::Test {
 protected:
  // The application as the start-up builds it (application object, file types, menu bar);
  // each test then works on a main window of its own.
  static void SetUpTestSuite() { testsupport::StartApplicationOnce(); }
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    QGuiApplication::clipboard()->clear();
    win = DesktopWindow::Make<class winMain>();
    win->textMarkText()->Text("");
  }
  void TearDown() override {
    if (win) win->Close();
    win.reset();
  }

  QString WritePicture(const QString& name, int width, int height, int dpi = 72) {
    const QString path = temp.filePath(name);
    EXPECT_TRUE(CardImage(width, height, dpi).save(path));
    return path;
  }
  static Ref<FolderItem> File(const QString& path) {
    return std::make_shared<FolderItem>(fw::FromQ(path));
  }
  static double DefaultResolution() { return Picture(1, 1, 32).HorizontalResolution(); }

  Stored Now() const {
    return {win->pPictOriginal.get(), win->pPictStamped.get(), win->pOriginalFile.get()};
  }
  DesktopCanvas& Canvas() const { return *win->canvDisplay(); }
  QWidget* CanvasWidget() const { return win->canvDisplay()->_Widget(); }
  QImage Preview() const { return CanvasWidget()->grab().toImage(); }
  QImage StampedPixels() const { return Straight(fw::ImageOf(*win->pPictStamped)); }

  // Drag events as Qt delivers them to the preview.
  bool Enter(QMimeData* mime) {
    QDragEnterEvent event(QPoint(40, 40), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(CanvasWidget(), &event);
    return event.isAccepted();
  }
  void Leave() {
    QDragLeaveEvent event;
    QCoreApplication::sendEvent(CanvasWidget(), &event);
  }
  void Drop(QMimeData* mime) {
    QDropEvent event(QPointF(40, 40), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(CanvasWidget(), &event);
    QCoreApplication::processEvents();  // the program takes the drop on the loop's next turn
  }
  // A whole drag onto the preview that ends in a drop; false when the drag was refused.
  bool DragAndDrop(QMimeData* owned) {
    std::unique_ptr<QMimeData> mime(owned);
    if (!Enter(mime.get())) return false;
    Drop(mime.get());
    return true;
  }

  // Runs `run`, answering the one message box it shows; returns the message. The preview's
  // focus settings at that moment go to ringWhileMessage.
  QString MessageDuring(const std::function<void()>& run) {
    QString text;
    ModalScript script;
    script.On<QMessageBox>("a message box", [&](QMessageBox* box) {
      text = box->text();
      ringWhileMessage = {Canvas().AllowFocus(), Canvas().AllowFocusRing()};
      box->defaultButton()->click();
    });
    Drive(script, run);
    return text;
  }
  // Runs `run`, which must show no modal window at all.
  void NoMessageDuring(const std::function<void()>& run) {
    ModalScript script;
    Drive(script, run);
  }

  QTemporaryDir temp;
  Ref<class winMain> win;
  std::pair<bool, bool> ringWhileMessage{true, true};
};

}  // namespace inputtest

#pragma once
// Framework-internal: the Qt widgets behind a DesktopWindow. The top-level is a
// QMainWindow, so that a menu bar shows in its QMenuBar; the controls live in the central
// widget, the content area.
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

class DesktopWindow;

namespace fw {
class WindowWidget : public QMainWindow {
 public:
  explicit WindowWidget(DesktopWindow* owner);
  DesktopWindow* owner = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

class ContentWidget : public QWidget {
 public:
  explicit ContentWidget(DesktopWindow* owner);
  DesktopWindow* owner = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};
}  // namespace fw

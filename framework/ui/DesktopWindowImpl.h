#pragma once
// Framework-internal: the state of a DesktopWindow and the steps that apply it to Qt.
#include <QPointer>
#include <map>

#include "framework/ui/DesktopUIControl.h"
#include "framework/ui/DesktopWindow.h"
#include "framework/ui/WindowWidgets.h"

class QEventLoop;

struct DesktopWindow::Impl {
  QPointer<fw::WindowWidget> window;
  QPointer<fw::ContentWidget> content;
  std::vector<std::unique_ptr<DesktopUIControl>> controls;
  std::map<String, std::function<bool()>> menuHandlers;
  Ref<DesktopMenuBar> menuBar;

  double width = 300, height = 300;  // the content size
  double minWidth = 64, minHeight = 64, maxWidth = 32000, maxHeight = 32000;
  Integer type = DesktopWindow::Document, location = DesktopWindow::Default;
  bool hasTitleBar = true, hasCloseButton = true, hasMinimizeButton = true, hasMaximizeButton = true;
  bool hasFullScreenButton = false, fullScreen = false, resizeable = true, visible = true;
  ColorGroup background{Color::RGB(255, 255, 255)};
  bool hasBackground = false;

  bool constructed = false, open = false, closing = false, placed = false;
  double laidOutWidth = 300, laidOutHeight = 300;  // the content size the controls follow
  QEventLoop* modalLoop = nullptr;
  QPointer<QWidget> modalParent;
};

struct DesktopWindowHooks {
  static DesktopWindow::Impl& Of(DesktopWindow& w) { return *w.impl_; }
  static const DesktopWindow::Impl& Of(const DesktopWindow& w) { return *w.impl_; }

  static void ApplyFlags(DesktopWindow& w);
  static void ApplySizeLimits(DesktopWindow& w);
  static void ApplyBackground(DesktopWindow& w);
  static void ApplyTabOrder(DesktopWindow& w);
  // Sizes the Qt window so that its content area is Width x Height (the menu bar is extra).
  static void ResizeToContent(DesktopWindow& w);
  // Once shown, the menu bar's real height is known: fixes the window's height by it.
  static void CorrectMenuBarExtra(DesktopWindow& w);
  static void PlaceOnFirstShow(DesktopWindow& w);
  // The content area was resized: every control keeps its distances to its locked edges.
  static void FollowContentResize(DesktopWindow& w, double width, double height);
  static void CloseBoxPressed(DesktopWindow& w);
  static bool PressButton(DesktopWindow& w, bool cancelButton);
  static void ModalWindowHidden(DesktopWindow& w);
};

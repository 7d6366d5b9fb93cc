#pragma once
#include "framework/ui/DesktopUIControl.h"

class DragItem;
class Graphics;

// A control that the program paints itself, and a drop target.
class DesktopCanvas : public DesktopUIControl {
 public:
  DesktopCanvas();

  bool AllowFocus() const;
  void AllowFocus(bool v);  // can take the keyboard focus
  bool AllowFocusRing() const;
  void AllowFocusRing(bool v);  // a focus ring shows while it has the focus
  bool AllowTabs() const;
  void AllowTabs(bool v);

  // Drop acceptance: drags that carry a picture, and drags of files of the named types
  // (";"-separated registered names). A drag of anything else is refused before its drop.
  void AcceptPictureDrop();
  void AcceptFileDrop(const String& fileTypeNames);

  // Drag actions (DragItem.Types).
  enum DragActions : Integer { Default = 0, Copy = 1, Move = 2, Link = 3 };

  std::function<void(Graphics& g, const std::vector<Rect>& areas)> Paint;
  std::function<void()> ScaleFactorChanged;
  std::function<bool(DragItem& item, Integer action)> DragEnter;  // true refuses the drag
  std::function<void(DragItem& item, Integer action)> DragExit;
  std::function<void(DragItem& item, Integer action)> DropObject;
  virtual void Event_Paint(Graphics& g, const std::vector<Rect>& areas);
  virtual void Event_ScaleFactorChanged();
  virtual bool Event_DragEnter(DragItem& item, Integer action);
  virtual void Event_DragExit(DragItem& item, Integer action);
  virtual void Event_DropObject(DragItem& item, Integer action);

  // How many times the canvas has been painted (a repaint count, for diagnostics).
  Integer _PaintCount() const;

  // Framework-internal, for the canvas's Qt widget.
  bool _AcceptsPictures() const { return acceptPictures_; }
  const String& _AcceptedFileTypes() const { return acceptedFileTypes_; }
  void _CountPaint() { ++paintCount_; }

 private:
  void _UpdateDrops();
  bool allowFocus_ = false, allowFocusRing_ = true, allowTabs_ = false, acceptPictures_ = false;
  String acceptedFileTypes_;
  Integer paintCount_ = 0;
};

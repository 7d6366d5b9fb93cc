/*
 * Puts a control that the program paints itself onto a Qt widget. The widget turns paint, press
 * and drag events into calls of the canvas's Event_ methods, run through fw::Dispatch, and those
 * call the program's handler if one is set. A drag runs from enter over moves to a leave or a
 * drop; dragAccepted_ and dragItem_ carry the answer given at enter through to its end. What enter
 * accepts is collected beforehand by AcceptPictureDrop and AcceptFileDrop, which also switch the
 * widget's drops on.
 */
#include "framework/ui/DesktopCanvas.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "framework/gfx/GfxAccess.h"
#include "framework/ui/ControlAccess.h"
#include "framework/ui/DragAccess.h"
#include "framework/ui/Runtime.h"

namespace {
// An action outside the three, such as Qt::IgnoreAction, becomes Default (0).
Integer ActionCode(Qt::DropAction action) {
  switch (action) {
    case Qt::CopyAction: return DesktopCanvas::Copy;
    case Qt::MoveAction: return DesktopCanvas::Move;
    case Qt::LinkAction: return DesktopCanvas::Link;
    default: return DesktopCanvas::Default;
  }
}

// The canvas's widget: paints through the program's Paint event, takes drops.
class CanvasWidget : public QWidget, public fw::ControlLink {
 public:
  // Not opaque: Qt erases the area before a paint, so what the program leaves unpainted shows the
  // background.
  CanvasWidget() { setAttribute(Qt::WA_OpaquePaintEvent, false); }

 protected:
  DesktopCanvas* Canvas() const { return static_cast<DesktopCanvas*>(owner); }

  void paintEvent(QPaintEvent* event) override {
    DesktopCanvas* canvas = Canvas();
    if (!canvas) return;
    QPainter painter(this);
    QRect r = event->rect();
    // The handler gets one rectangle, the bounds of the whole dirty region, even when several
    // separate spots need painting.
    std::vector<Rect> areas{Rect{double(r.x()), double(r.y()), double(r.width()), double(r.height())}};
    // The handler may change pen, clip or transform. Restoring afterwards lets the focus ring be
    // drawn in plain widget coordinates, and the inner block drops this reference to the Graphics
    // before that.
    painter.save();
    {
      Ref<Graphics> g = fw::GraphicsOnPainter(painter, QSizeF(size()));
      fw::Dispatch([&] { canvas->Event_Paint(*g, areas); });
    }
    painter.restore();
    // The result of Dispatch is not looked at, so a paint counts even with no Paint handler set.
    canvas->_CountPaint();
    if (canvas->AllowFocusRing() && hasFocus()) DrawFocusRing(painter);
    CheckScaleFactor();
  }

  void DrawFocusRing(QPainter& painter) {
    QPen pen(palette().color(QPalette::Highlight), 2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen 2 wide reaches 1 to each side of its path. In a 100 by 40 widget the path runs from
    // (1, 1) to (99, 39), so the stroke ends exactly at the edges.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }

  // Runs at the end of a paint, so a new ratio is noticed at the first repaint after it. The first
  // paint only records the ratio; a later one that finds 2.0 where 1.0 was recorded raises the
  // event once.
  void CheckScaleFactor() {
    qreal ratio = devicePixelRatioF();
    if (lastRatio_ && *lastRatio_ != ratio && Canvas()) {
      DesktopCanvas* canvas = Canvas();
      fw::Dispatch([canvas] { canvas->Event_ScaleFactorChanged(); });
    }
    lastRatio_ = ratio;
  }

  // The ring is drawn in paintEvent, so gaining or losing the focus needs a repaint to show or
  // remove it.
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    update();
  }

  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    DesktopCanvas* canvas = Canvas();
    if (!canvas) return;
    // Taken before the event, so the handler runs with the focus already moved.
    if (canvas->AllowFocus()) setFocus(Qt::MouseFocusReason);
    QPoint p = event->position().toPoint();
    fw::Dispatch([canvas, p] { canvas->Event_MouseDown(p.x(), p.y()); });
  }

  void dragEnterEvent(QDragEnterEvent* event) override {
    dragAccepted_ = false;
    DesktopCanvas* canvas = Canvas();
    if (!canvas || !fw::DragAcceptable(event->mimeData(), canvas->_AcceptsPictures(), canvas->_AcceptedFileTypes())) {
      event->ignore();
      return;
    }
    bool refused = false;
    Integer action = ActionCode(event->proposedAction());
    bool ran = fw::Dispatch([&] {
      dragItem_.emplace(fw::MakeDragItem(event->mimeData()));
      refused = canvas->Event_DragEnter(*dragItem_, action);
    });
    // A false result of Dispatch counts as a refusal, just like true from the handler. No item is
    // kept then, and the later drag events see dragAccepted_ still false.
    if (!ran || refused) {
      dragItem_.reset();
      event->ignore();
      return;
    }
    dragAccepted_ = true;
    event->acceptProposedAction();
  }

  void dragMoveEvent(QDragMoveEvent* event) override {
    if (dragAccepted_) {
      event->acceptProposedAction();
    } else {
      event->ignore();
    }
  }

  void dragLeaveEvent(QDragLeaveEvent* event) override {
    event->accept();
    DesktopCanvas* canvas = Canvas();
    if (dragAccepted_ && canvas && dragItem_) {
      // A leave event carries neither data nor an action, so the handler gets the item kept since
      // the enter, and Default.
      fw::Dispatch([&] { canvas->Event_DragExit(*dragItem_, DesktopCanvas::Default); });
    }
    dragAccepted_ = false;
    dragItem_.reset();
  }

  void dropEvent(QDropEvent* event) override {
    DesktopCanvas* canvas = Canvas();
    if (!dragAccepted_ || !canvas) {
      event->ignore();
      return;
    }
    dragAccepted_ = false;
    dragItem_.reset();
    event->acceptProposedAction();
    Integer action = ActionCode(event->dropAction());
    // The item is built from the drop's own data now, because the event must not be touched once
    // this method returns. If that fails, the drop ends without a DropObject.
    std::optional<DragItem> item;
    if (!fw::Dispatch([&] { item.emplace(fw::MakeDragItem(event->mimeData())); })) return;
    // The program handles the drop on the loop's next turn: the drag's source is told the
    // drop is done first, instead of waiting while a message of the handler is up.
    QTimer::singleShot(0, this, [this, item = std::move(*item), action]() mutable {
      // The owner is asked for again, as it may have gone since the drop. With the widget as the
      // timer's context, the call is dropped if the widget is destroyed first.
      if (DesktopCanvas* target = Canvas()) fw::Dispatch([&] { target->Event_DropObject(item, action); });
    });
  }

 private:
  bool dragAccepted_ = false;
  std::optional<DragItem> dragItem_;
  std::optional<qreal> lastRatio_;
};
}  // namespace

DesktopCanvas::DesktopCanvas() {
  auto* widget = new CanvasWidget;
  widget->setFocusPolicy(Qt::NoFocus);
  _Adopt(widget);
}

bool DesktopCanvas::AllowFocus() const { return allowFocus_; }
void DesktopCanvas::AllowFocus(bool v) {
  allowFocus_ = v;
  // StrongFocus takes the focus by Tab and by click, ClickFocus by click alone. TabStop is read at
  // the moment of this call.
  if (_Widget()) _Widget()->setFocusPolicy(v ? (TabStop() ? Qt::StrongFocus : Qt::ClickFocus) : Qt::NoFocus);
}
bool DesktopCanvas::AllowFocusRing() const { return allowFocusRing_; }
void DesktopCanvas::AllowFocusRing(bool v) {
  allowFocusRing_ = v;
  Refresh(false);
}
bool DesktopCanvas::AllowTabs() const { return allowTabs_; }
void DesktopCanvas::AllowTabs(bool v) { allowTabs_ = v; }

void DesktopCanvas::AcceptPictureDrop() {
  acceptPictures_ = true;
  _UpdateDrops();
}
// Calls add up: "a" and then "b" gives "a;b". An empty name adds no separator, and a name given
// twice is listed twice.
void DesktopCanvas::AcceptFileDrop(const String& fileTypeNames) {
  if (!acceptedFileTypes_.empty() && !fileTypeNames.empty()) acceptedFileTypes_ += ";";
  acceptedFileTypes_ += fileTypeNames;
  _UpdateDrops();
}
void DesktopCanvas::_UpdateDrops() {
  if (_Widget()) _Widget()->setAcceptDrops(acceptPictures_ || !acceptedFileTypes_.empty());
}

void DesktopCanvas::Event_Paint(Graphics& g, const std::vector<Rect>& areas) {
  if (Paint) Paint(g, areas);
}
void DesktopCanvas::Event_ScaleFactorChanged() {
  if (ScaleFactorChanged) ScaleFactorChanged();
}
// Without a handler the answer is false, which lets the drag in.
bool DesktopCanvas::Event_DragEnter(DragItem& item, Integer action) { return DragEnter ? DragEnter(item, action) : false; }
void DesktopCanvas::Event_DragExit(DragItem& item, Integer action) {
  if (DragExit) DragExit(item, action);
}
void DesktopCanvas::Event_DropObject(DragItem& item, Integer action) {
  if (DropObject) DropObject(item, action);
}

Integer DesktopCanvas::_PaintCount() const { return paintCount_; }

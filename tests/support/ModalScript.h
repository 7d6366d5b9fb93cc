#pragma once
// Drives the modal runs that a test starts. Each step waits for the next modal widget to
// become active and acts on it; a modal widget that no step expects, or a step whose widget
// never comes, is recorded as a problem and the widget closed, so a test never hangs on a
// dialog it did not plan for. Steps may start nested modal runs (the next step then handles
// the nested widget while the outer step's action is still running).
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

class ModalScript {
 public:
  using Match = std::function<bool(QWidget*)>;
  using Act = std::function<void(QWidget*)>;

  explicit ModalScript(int timeoutMs = 10000) : timeoutMs_(timeoutMs) {
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
    timer_.start(5);
    sinceProgress_.start();
  }
  ~ModalScript() { timer_.stop(); }
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // Adds a step: the next new modal widget must satisfy `match`; `act` then runs on it.
  ModalScript& Then(QString what, Match match, Act act) {
    steps_.push_back({std::move(what), std::move(match), std::move(act)});
    return *this;
  }
  // A step for a modal widget of class W.
  template <class W>
  ModalScript& On(QString what, std::function<void(W*)> act) {
    return Then(
        std::move(what), [](QWidget* w) { return qobject_cast<W*>(w) != nullptr; },
        [act = std::move(act)](QWidget* w) { act(qobject_cast<W*>(w)); });
  }

  bool AllStepsRan() const { return next_ == steps_.size(); }
  const QStringList& Problems() const { return problems_; }

 private:
  struct Step {
    QString what;
    Match match;
    Act act;
  };

  void Poll() {
    QWidget* active = QApplication::activeModalWidget();
    if (active && !WasHandled(active) && active->isVisible()) {
      Handle(active);
    } else if (!AllStepsRan() && sinceProgress_.elapsed() > timeoutMs_) {
      problems_ << QStringLiteral("timed out waiting for: %1").arg(steps_[next_].what);
      next_ = steps_.size();
      if (active) Dismiss(active);
    }
  }

  // A widget that a step has acted on stays its step's, also while a nested run is above it.
  bool WasHandled(QWidget* widget) const {
    for (const QPointer<QWidget>& handled : handled_)
      if (handled == widget) return true;
    return false;
  }

  void Handle(QWidget* active) {
    handled_.emplace_back(active);
    sinceProgress_.restart();
    if (AllStepsRan()) {
      problems_ << QStringLiteral("unexpected modal %1 \"%2\"")
                       .arg(QString::fromLatin1(active->metaObject()->className()),
                            active->windowTitle());
      Dismiss(active);
      return;
    }
    Step& step = steps_[next_++];
    if (!step.match(active)) {
      problems_ << QStringLiteral("expected %1, got %2")
                       .arg(step.what, QString::fromLatin1(active->metaObject()->className()));
      Dismiss(active);
      return;
    }
    // Acted on from a timer of its own: a step that starts a nested modal run must not block
    // the polling timer, which Qt never re-enters.
    QPointer<QWidget> target = active;
    const std::size_t index = next_ - 1;
    QTimer::singleShot(0, active, [this, index, target] {
      if (target) steps_[index].act(target);
    });
  }

  static void Dismiss(QWidget* widget) {
    if (auto* dialog = qobject_cast<QDialog*>(widget))
      dialog->reject();
    else
      widget->close();
  }

  int timeoutMs_;
  QTimer timer_;
  QElapsedTimer sinceProgress_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::vector<QPointer<QWidget>> handled_;
  QStringList problems_;
};

}  // namespace testsupport

/*
 * Starts the application for a test process and gives tests a hold on two things around it: the
 * translations Qt looks up and the message boxes that would block a test. The answerer polls by
 * timer, so it acts only while an event loop is turning.
 */
#include "tests/support/TestApp.h"

#include <QApplication>
#include <QMessageBox>
#include <QEvent>
#include <QLocale>

#include "framework/Framework.h"
#include "shell/Startup.h"

namespace testsupport {

void StartApplicationOnce() {
  static bool started = false;
  if (started) return;
  // Set before the steps run, so a start that throws is not tried again by a later call.
  started = true;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  char name[] = "orvanel";
  char* argv[] = {name, nullptr};
  char* envp[] = {nullptr};
  RuntimeInit(1, argv, envp);
  _RegisterInitializers();
  RuntimePerformInitializers();
  _RuntimeSetExceptionHelper(_CallFunctionWithExceptionHandling);
  _RuntimeRegisterFrameworkRelease(_FrameworkReleaseBuiltWith());
  _EarlyStartup();
  _LateStartup();
  ProcessEvents();
}

QString TableTranslator::translate(const char* context, const char* /*sourceText*/, const char* disambiguation,
                                   int /*n*/) const {
  const QString key = QString::fromUtf8(context) + u'.' + QString::fromUtf8(disambiguation);
  if (onLookup) onLookup(key);
  auto it = table_.find(key);
  return it == table_.end() ? QString() : it->second;
}

ScopedTranslator::ScopedTranslator(QTranslator& translator) : translator_(translator) {
  QCoreApplication::installTranslator(&translator_);
}
ScopedTranslator::~ScopedTranslator() { QCoreApplication::removeTranslator(&translator_); }

ModalAnswerer::ModalAnswerer() : timer_(new QTimer) {
  // The timer is its own context object, so deleting it also ends the connection that captures
  // this.
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
      texts_ << box->text();
      box->accept();
    }
  });
  timer_->start(5);
}
ModalAnswerer::~ModalAnswerer() { delete timer_; }

void ProcessEvents(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    // Outside a running loop processEvents can leave deferred deletes pending, so they are sent
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

}  // namespace testsupport

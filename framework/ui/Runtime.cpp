/*
 * Keeps the run time's whole state in one object and carries the process from creating the Qt
 * application to its exit status. RuntimeInit must come first; it also queues the framework's own
 * initialisers, which run ahead of the registered ones. _RuntimeRun posts the late start-ups, runs
 * Qt's loop and records its code. Quit either ends that loop or leaves a pending code, depending
 * on the inLoop flag, and RuntimeExit turns whatever was recorded into the status. Exceptions from
 * dispatched code end in _UnhandledException, whose flag RuntimeExit also reads.
 */
#include "framework/ui/Runtime.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/codecs/Decode.h"
#include "framework/core/Exceptions.h"
#include "framework/core/QtConvert.h"
#include "framework/ui/DesktopWindow.h"
#include "framework/ui/MenuAccess.h"
#include "framework/ui/SystemAccess.h"
#include "framework/ui/WindowAccess.h"

namespace {
struct RuntimeState {
  std::unique_ptr<QApplication> ownedApp;
  std::vector<std::function<void()>> frameworkInitializers;
  std::vector<std::function<void()>> initializers;
  std::vector<std::function<void()>> finalizers;
  std::vector<String> classNames;
  std::vector<std::function<void()>> lateStartups;  // handed over, waiting for the loop
  ExceptionHelper exceptionHelper = nullptr;
  String release;
  std::optional<int> pendingQuit;  // Quit before the loop runs
  std::optional<int> exitCode;     // what the last loop run returned
  bool inLoop = false;
  bool quitting = false;
  bool unhandledReported = false;
  int loopEntries = 0;
};

// Built on first use, so a registration made during another file's static initialisation already
// finds it constructed.
RuntimeState& State() {
  static RuntimeState state;
  return state;
}

// QApplication keeps a reference to argc, so it must outlive the application object.
int gArgc = 0;

// The list is moved out before anything runs: a second call runs nothing again, and a function
// registered by a running one waits for the next call. An exception leaves at once and drops the
// functions after it.
void RunAll(std::vector<std::function<void()>>& list) {
  auto taken = std::move(list);
  list.clear();
  for (auto& f : taken) f();
}

// Rethrows the exception to find its type. A null pointer, an empty message or a type that is
// neither of the two caught by name gives the generic sentence.
QString SentenceFor(std::exception_ptr exception) {
  const QString generic = QStringLiteral("An unexpected problem occurred.");
  if (!exception) return generic;
  try {
    std::rethrow_exception(exception);
  } catch (const RuntimeException& e) {
    if (!e.Message().empty()) return QStringLiteral("An unexpected problem occurred: %1").arg(fw::ToQ(e.Message()));
  } catch (const std::exception& e) {
    if (*e.what()) return QStringLiteral("An unexpected problem occurred: %1").arg(QString::fromUtf8(e.what()));
  } catch (...) {
  }
  return generic;
}
}  // namespace

void RuntimeInit(int argc, char** argv, char** /*envp*/) {
  RuntimeState& s = State();
  // An application object that already exists is used but not owned, so RuntimeExit leaves it
  // alive.
  if (!QCoreApplication::instance()) {
    gArgc = argc;
    s.ownedApp = std::make_unique<QApplication>(gArgc, argv);
  }
  // Only the program decides when to quit (closing the main window asks for it).
  QApplication::setQuitOnLastWindowClosed(false);
  // Our own bound on picture sizes must be in place before Qt reads any image.
  fw::codecs::PrepareDecoding();
  // Qt accepts translators only once the application object exists, so this cannot move above its
  // creation.
  fw::LoadAppTranslations();
  fw::InstallMenuShortcutFilter();
  // Queued, not run: the names enter the registry when RuntimePerformInitializers is called,
  // before those that registered initialisers add.
  s.frameworkInitializers.push_back([] {
    for (const char* name : {"DesktopApplication", "DesktopWindow", "DesktopMenuBar", "DesktopMenuItem"})
      State().classNames.push_back(name);
  });
}

void RuntimeRegisterInitializer(std::function<void()> initializer) {
  State().initializers.push_back(std::move(initializer));
}

void RuntimeRegisterFinalizer(std::function<void()> finalizer) {
  State().finalizers.push_back(std::move(finalizer));
}

void RuntimePerformInitializers() {
  RunAll(State().frameworkInitializers);
  RunAll(State().initializers);
}

void RuntimePerformFinalizers() { RunAll(State().finalizers); }

int RuntimeExit() {
  RuntimeState& s = State();
  // Windows are Qt widgets and must be gone before the application object is destroyed below.
  fw::ReleaseAllWindows();
  // The first value present wins. Quit(3) with no loop run gives 3; a loop that returned 0 gives 0
  // even if an unhandled exception was reported meanwhile.
  int code = s.exitCode.value_or(s.pendingQuit.value_or(s.unhandledReported ? 1 : 0));
  s.pendingQuit.reset();
  s.exitCode.reset();
  s.ownedApp.reset();
  return code;
}

// The registry is a plain list: names are appended in call order and duplicates are kept.
void _RuntimeRegisterClass(const String& name) { State().classNames.push_back(name); }
const std::vector<String>& _RuntimeRegisteredClasses() { return State().classNames; }

// Unlike fw::Dispatch, this does not tell the caller about a failure, and an exception raised by
// the handling itself goes on to the caller.
void _CallFunctionWithExceptionHandling(const std::function<void()>& f) {
  try {
    f();
  } catch (...) {
    _UnhandledException(std::current_exception());
  }
}

void _RuntimeSetExceptionHelper(ExceptionHelper helper) { State().exceptionHelper = helper; }

void _RuntimeRegisterFrameworkRelease(const String& release) { State().release = release; }
String _RuntimeFrameworkRelease() { return State().release; }
// The two literals join at compile time, so this is the version of the Qt headers, not of the
// library loaded at run time.
String _FrameworkReleaseBuiltWith() { return "Qt " QT_VERSION_STR; }

void _RuntimeInitExternalClasses() {
  for (const char* name : {"DesktopCanvas", "DesktopLabel", "DesktopSlider", "DesktopPopupMenu",
                           "DesktopCheckBox", "DesktopTextArea", "DesktopTextField", "DesktopButton"})
    State().classNames.push_back(name);
}

// The bevel button and the separator are built into this framework: binding the plug-in
// entry points only makes their classes known.
void _RuntimeBindPluginEntryPoints() {
  for (const char* name : {"DesktopBevelButton", "DesktopSeparator"}) State().classNames.push_back(name);
}

void _RunFrameworkInitialization(std::function<void()> lateStartup) {
  State().lateStartups.push_back(std::move(lateStartup));
}

namespace {
// Delivered on the loop's first turn; without a loop a late start-up never runs.
void PostLateStartups() {
  // Exchanging the list for an empty one keeps a later loop run from starting the same callbacks
  // again.
  for (auto& callback : std::exchange(State().lateStartups, {})) {
    QTimer::singleShot(0, qApp, [callback = std::move(callback)] {
      // A failed start-up that still opened a window leaves the application running. The timer
      // fires inside the loop, so Quit takes its exit branch and code 1 comes back from exec.
      if (!fw::Dispatch(callback) && DesktopWindow::_OpenWindows().empty()) Quit(1);
    });
  }
}
}  // namespace

void _RuntimeRun() {
  RuntimeState& s = State();
  ++s.loopEntries;
  // After Quit(2) this records 2 and returns without entering Qt's loop. The run still counts as a
  // loop entry, and the late start-ups stay in their list.
  if (s.pendingQuit) {
    s.exitCode = *s.pendingQuit;
    s.pendingQuit.reset();
    return;
  }
  PostLateStartups();
  // Must be set before exec, because Quit decides by it whether there is a loop to end.
  s.inLoop = true;
  s.quitting = false;
  int code = 0;
  try {
    code = QCoreApplication::exec();
  } catch (...) {
    // Cleared on this path too; otherwise a later Quit would address a loop that is no longer
    // running instead of leaving a pending code.
    s.inLoop = false;
    throw;
  }
  s.inLoop = false;
  s.exitCode = code;
}

void _UnhandledException(std::exception_ptr exception) {
  // Set before the check for an application, so that the exit status can reflect the exception
  // even when no box can be shown.
  State().unhandledReported = true;
  if (!QCoreApplication::instance()) return;
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), SentenceFor(exception),
                  QMessageBox::Ok);
  box.setObjectName(QStringLiteral("fwUnhandledExceptionBox"));
  box.exec();
}

// QCoreApplication::exit has no effect before exec, so outside the loop the code is stored
// instead; a second such call replaces the first.
void Quit(int exitCode) {
  RuntimeState& s = State();
  if (s.inLoop) {
    s.quitting = true;
    QCoreApplication::exit(exitCode);
  } else {
    s.pendingQuit = exitCode;
  }
}

namespace fw {
// Qt does not support exceptions passing through its event delivery, so code called from event
// handlers and timers goes through here.
bool Dispatch(const std::function<void()>& f) {
  try {
    f();
    return true;
  } catch (...) {
    try {
      _UnhandledException(std::current_exception());
    } catch (...) {
      // The handling itself failed: there is nobody further to tell.
    }
    return false;
  }
}

int EventLoopEntries() { return State().loopEntries; }
bool EventLoopRunning() { return State().inLoop; }
// The quitting flag stays set after the loop has returned, until the next run clears it, so it
// counts only together with inLoop.
bool QuitInProgress() { return State().inLoop && State().quitting; }
}  // namespace fw

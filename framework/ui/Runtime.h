#pragma once
#include <exception>
#include <functional>

#include "framework/core/Types.h"

// The framework's run time: brought up by main, runs the event loop, and ends with the
// exit status that the shutdown reports.

// Brings the run time up (creates the Qt application unless one exists).
void RuntimeInit(int argc, char** argv, char** envp);
// Registered initialisers and finalisers, run in the order of registration.
void RuntimeRegisterInitializer(std::function<void()> initializer);
void RuntimeRegisterFinalizer(std::function<void()> finalizer);
void RuntimePerformInitializers();
void RuntimePerformFinalizers();
// Ends the run time: the windows still open are released, and so is the Qt application if
// RuntimeInit made it. The result is the process exit status: the event loop's code; when
// the loop never ran, the code of a Quit asked for before it, else 1 after an unhandled
// exception and 0 otherwise.
int RuntimeExit();

// The exception helper runs a function so that an exception it raises is handled.
using ExceptionHelper = void (*)(const std::function<void()>&);
void _CallFunctionWithExceptionHandling(const std::function<void()>& f);
void _RuntimeSetExceptionHelper(ExceptionHelper helper);
// The release of the framework the program was built with ("Qt 6.4.2").
void _RuntimeRegisterFrameworkRelease(const String& release);
String _RuntimeFrameworkRelease();
// The release this framework was built with, to hand to _RuntimeRegisterFrameworkRelease.
String _FrameworkReleaseBuiltWith();
// The class registry: initialisers register classes by name, in the order they run.
void _RuntimeRegisterClass(const String& name);
const std::vector<String>& _RuntimeRegisteredClasses();
void _RuntimeInitExternalClasses();
void _RuntimeBindPluginEntryPoints();
// Hands the late start-up callback to the framework; it runs once the framework is ready
// to create windows (on the event loop's first turn; never when the loop does not run).
// If it raises and leaves no window open, the application quits with code 1.
void _RunFrameworkInitialization(std::function<void()> lateStartup);
// Runs the event loop until the application quits.
void _RuntimeRun();
// Tells the user in one sentence about an exception nobody caught; the app keeps running.
void _UnhandledException(std::exception_ptr exception);
// Asks the application to quit with `exitCode` (the event loop returns). Before the loop
// runs, the next _RuntimeRun returns at once with that code.
void Quit(int exitCode = 0);

namespace fw {
// Runs `f` inside a framework dispatch: an exception is handed to _UnhandledException and
// never goes further. Returns false when `f` raised.
bool Dispatch(const std::function<void()>& f);
// How many times the event loop has been entered in this process.
int EventLoopEntries();
// Whether the event loop of _RuntimeRun is running now, and whether a Quit asked it to end
// (modal runs end at once then).
bool EventLoopRunning();
bool QuitInProgress();
}  // namespace fw

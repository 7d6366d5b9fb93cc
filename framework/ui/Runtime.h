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
// Ends the run time; its result is the process exit status.
int RuntimeExit();

// The exception helper runs a function so that an exception it raises is handled.
using ExceptionHelper = void (*)(const std::function<void()>&);
void _CallFunctionWithExceptionHandling(const std::function<void()>& f);
void _RuntimeSetExceptionHelper(ExceptionHelper helper);
// The release of the framework the program was built with ("Qt 6.4.2").
void _RuntimeRegisterFrameworkRelease(const String& release);
String _RuntimeFrameworkRelease();
void _RuntimeInitExternalClasses();
void _RuntimeBindPluginEntryPoints();
// Hands the late start-up callback to the framework; it runs once the framework is ready
// to create windows (on the event loop's first turn).
void _RunFrameworkInitialization(std::function<void()> lateStartup);
// Runs the event loop until the application quits.
void _RuntimeRun();
// Tells the user in one sentence about an exception nobody caught; the app keeps running.
void _UnhandledException(std::exception_ptr exception);
// Asks the application to quit with `exitCode` (the event loop returns).
void Quit(int exitCode = 0);

namespace fw {
// Runs `f` inside a framework dispatch: an exception is handed to _UnhandledException and
// never goes further. Returns false when `f` raised.
bool Dispatch(const std::function<void()>& f);
// How many times the event loop has been entered in this process.
int EventLoopEntries();
}  // namespace fw

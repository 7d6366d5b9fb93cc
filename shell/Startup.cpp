// The start-up sequence: main -> _Main -> _EarlyStartup -> (the loop's first turn)
// _LateStartup -> _MakeDefaultView; then the event loop, the finalisers and the exit.
#include "shell/Startup.h"

#include "shell/App.h"
#include "shell/BuildSettings.h"
#include "shell/MainMenuBar.h"
#include "shell/fgrpPictures.h"
#include "workspace/winMain.h"

namespace {
std::unique_ptr<class App> gApp;  // the one application object, alive until the process ends

void RegisterClassInitializer(const char* className) {
  RuntimeRegisterInitializer([className] { _RuntimeRegisterClass(className); });
}
}  // namespace

void _RegisterInitializers() {
  RegisterClassInitializer("App");
  RuntimeRegisterInitializer([] { MainMenuBar::_implicitInstance = nullptr; });
  RegisterClassInitializer("MainMenuBar");
  RegisterClassInitializer("winAbout");
  RegisterClassInitializer("winMain");
  RuntimeRegisterInitializer([] { fgrpPictures::pAllFileTypes = {}; });
  RuntimeRegisterInitializer([] {
    using namespace fgrpPictures;
    for (Ref<FileType>* slot : {&pImageGif, &pImagePict, &pImageTiff, &pImageXBmp, &pJpeg, &pPng}) *slot = nullptr;
  });
  RegisterClassInitializer("GfxLib.PictureFormatPicker");
  RegisterClassInitializer("GfxLib.PictureQualityPicker");
  RegisterClassInitializer("winPictureExportSettings");
}

int RunProgram(int argc, char** argv, char** envp) {
  try {
    RuntimeInit(argc, argv, envp);
    _RegisterInitializers();
    RuntimePerformInitializers();
    _Main();
  } catch (...) {
    // Either the run time could not come up, or the unhandled-exception handling itself
    // failed: nothing more can be told; the shutdown still runs.
  }
  RuntimePerformFinalizers();
  return RuntimeExit();
}

void _Main() {
  try {
    _RuntimeSetExceptionHelper(_CallFunctionWithExceptionHandling);
    _RuntimeRegisterFrameworkRelease(_FrameworkReleaseBuiltWith());
    _EarlyStartup();
    _RunFrameworkInitialization(_LateStartup);
    _RuntimeRun();
  } catch (...) {
    _UnhandledException(std::current_exception());
  }
}

void _EarlyStartup() {
  DesktopApplication::_SetSupportsHiDPI(true);
  DesktopApplication::_EnableDarkModeSupport();
  _RuntimeInitExternalClasses();
  _RuntimeBindPluginEntryPoints();
  _InitFileTypes();
  _NewAppInstance();
  _ApplicationAddMenuHandlers();
}

void _InitFileTypes() { fgrpPictures::_Initialize(); }

void _NewAppInstance() {
  gApp = std::make_unique<class App>();
  App()->_x_SetVersionData(1, 0, 0, 5, 3, BuildSettings::kCopyright, "Orvanel - v1.0.0",
                           "A simple and efficient tool designed to help protect your identity documents and "
                           "prevent misuse.");
  App()->MenuBar(MainMenuBar());
  DesktopColorPicker::Close();
}

void _ApplicationAddMenuHandlers() {}

void _LateStartup() { _MakeDefaultView(); }

void _MakeDefaultView() { (void)winMain(); }

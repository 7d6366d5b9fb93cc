// The process entry: the start-up sequence of the application.
#include "shell/Startup.h"

int main(int argc, char** argv, char** envp) { return RunProgram(argc, argv, envp); }

#pragma once
// The start-up sequence, in calling order.

// The whole program: run time up, initialisers, _Main, finalisers, run time down.
// Its result is the process exit status. main() only calls it.
int RunProgram(int argc, char** argv, char** envp);
// Registers the program's initialisers with the run time, in their fixed order.
void _RegisterInitializers();
void _Main();
void _EarlyStartup();
void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _LateStartup();
void _MakeDefaultView();

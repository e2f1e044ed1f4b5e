#pragma once

// Creates the program's windows in order and runs the event loop; returns the exit code.
int RunProgram(int argc, char** argv);

// Every window of the program once, in the order of creation, each set up as it is created,
// so that a window may rely on what the windows before it set up. The year window comes
// first and the what's-new window last.
void CreateProgramWindows();

// Tests only: removes the windows again and clears their globals.
void DestroyProgramWindowsForTesting();

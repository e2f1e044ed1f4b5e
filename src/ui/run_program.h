#pragma once

// Creates the program's windows in order and runs the event loop; returns the exit code.
int RunProgram(int argc, char** argv);

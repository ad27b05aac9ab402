// The program as main() runs it: the toolkit, the look, the services, the six windows and
// the message loop.
#pragma once

#include <functional>

namespace quendrix {

class Application;

// The font the windows' fixed rectangles were drawn for (a sans font 11 pixels high) and
// the one style for every platform, so that captions fit the same everywhere; and the
// program's own icon for every window.
void applyApplicationLook();

// What every host of the windows does once the toolkit exists and before the windows are
// built: the program, the scenario driver, the screenshot tool, the benchmarks.
void prepareProgram();

// Runs the whole program and returns its exit code. afterShown, when given, runs once the
// main window is shown, just before the loop starts.
int runProgram(char* programName, const std::function<void(Application&)>& afterShown = {});

}  // namespace quendrix

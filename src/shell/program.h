// SPDX-License-Identifier: MIT
// The program as main() runs it: the toolkit, the look, the services, the six windows and
// the message loop.
#pragma once

#include <functional>

class QFont;

namespace quendrix {

class Application;

// The look of the windows: Qt's Fusion style with the adjustments of the fixed layout (unless
// a style was chosen at start), the desktop's colours, the desktop's font family at the
// size the layout was drawn for.
void applyApplicationLook();
// The same with the given font as the desktop's.
void applyApplicationLook(const QFont& desktopFont);

// Notes whether the arguments the toolkit is about to read name a style (Qt's -style
// option): the choice is kept then. Called before QApplication takes its options out.
void noteStyleOption(int argc, const char* const* argv);

// What every host of the windows does once the toolkit exists and before the windows are
// built: the program, the scenario driver, the screenshot tool, the benchmarks.
void prepareProgram();

// Runs the whole program and returns its exit code. afterShown, when given, runs once the
// main window is shown, just before the loop starts.
// The command line has been read already: only the toolkit's own options (-style and the
// like) are left for Qt in it.
int runProgram(int argc, char** argv, const std::function<void(Application&)>& afterShown = {});

}  // namespace quendrix

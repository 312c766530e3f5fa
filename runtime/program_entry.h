// The program's start, which a backend's main calls once the platform is
// set up: the program's side of the contract, supplied by the program.
#pragma once

namespace app {

// Brings up the main window and runs it until the user closes it; ends the
// process with exit code 0.
[[noreturn]] void ProgramEntry();

}  // namespace app

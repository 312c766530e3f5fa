#pragma once

namespace app {

// Brings up the main window and runs it until the user closes it; ends the
// process with exit code 0.
[[noreturn]] void ProgramEntry();

}  // namespace app

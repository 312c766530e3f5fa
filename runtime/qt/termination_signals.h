// The system's request that the program end (SIGTERM at a logout or from a
// service manager, SIGHUP when its terminal goes, SIGINT from a keyboard)
// ends the event loop as a close of the window does, so that the saves on
// their way land before the process goes. A second such signal ends it at
// once, as without this.
#pragma once

namespace runtime::qt {

// Once the application object exists.
void EndEventLoopOnTerminationSignals();

}  // namespace runtime::qt

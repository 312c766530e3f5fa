// What a backend made for tests may ask of the run time beyond the contract.
// A real backend's window lives as long as the process; a test's does not.
#pragma once

namespace runtime {

// Forgets the loaded window and its events, so that the next LoadWindow
// starts afresh.
void ForgetWindowForTesting();

// Whether the loaded window has nothing on its way that could still change
// it or the settings file: no event left to deliver, no size report due, no
// size given that has not arrived, no save waiting for its retry, and
// nothing the backend has yet to apply or report. A test that expects
// nothing to change waits for this rather than for a time. True when no
// window is loaded.
bool WindowQuietForTesting();

// The backend's share of that, defined by each backend: its timers stopped
// and nothing of the window system's still to arrive (an X11 window
// manager's frame or size, a message in the queue).
bool BackendQuietForTesting();

}  // namespace runtime

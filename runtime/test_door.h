// What a backend made for tests may ask of the run time beyond the contract.
// A real backend's window lives as long as the process; a test's does not.
#pragma once

namespace runtime {

// Forgets the loaded window and its events, so that the next LoadWindow
// starts afresh.
void ForgetWindowForTesting();

}  // namespace runtime

// Start-up of the Windows program.
#include <windows.h>

#include "app/program_entry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { app::ProgramEntry(); }

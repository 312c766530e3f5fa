#pragma once

// The application icon group, as the layout of the executable's resources has it.
#define IDI_TAVRELLE 129

// Whether a file opens, and whether another program holds it: the one probe
// of the Windows file layer, which opens with every sharing mode so that
// only a program that shares nothing stands in the way.
#pragma once

#include <windows.h>

#include <string>

namespace runtime::windows {

enum class OpenProbe { kOpens, kHeld, kFails };

// An error of CreateFileW that means another program holds the file open
// without sharing it, or a range of it locked: it may let go soon.
bool HeldByAnotherProgram(DWORD error);
// Opens an existing file for `access` (GENERIC_READ, GENERIC_WRITE) and
// closes it again; nothing is read or written.
OpenProbe ProbeOpen(const std::wstring& path, DWORD access);

}  // namespace runtime::windows

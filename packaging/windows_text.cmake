# Writes a text file as Windows' Notepad reads it: CRLF line ends, and with
# BOM=ON a UTF-8 byte order mark (without one, Notepad before Windows 10
# takes UTF-8 for the ANSI code page).
# Usage: cmake -DIN=<file> -DOUT=<file> [-DBOM=ON] -P windows_text.cmake
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(BOM)
  string(ASCII 239 187 191 bom)
  set(text "${bom}${text}")
endif()
file(WRITE "${OUT}" "${text}")

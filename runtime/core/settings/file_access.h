// File access shared by the run time's commands.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Files larger than this are neither read nor rewritten: the run time hands
// a file to the program in one block whose count is 32 bits (ByteBlock).
// Below it, any file that fits in memory reads; one that does not counts as
// too large (ReadProblem tells the two apart only by this limit).
inline constexpr std::size_t kMaxFileBytes = 0xFFFFFFFFu;

// Another program (a virus scanner, a sync tool) may hold the file open
// without sharing it for a moment; opening it and replacing it are tried
// again for this long before the file counts as unreadable.
inline constexpr unsigned kHeldFileWaitMilliseconds = 2000;

// Whether a read or a save waits, up to kHeldFileWaitMilliseconds, for a
// file another program holds: a start does; a save from the running window
// does not, and is tried again later, so the window never freezes.
enum class HeldFileWait { kWait, kNoWait };

// The whole content of a regular file of at most kMaxFileBytes. Directories,
// FIFOs, devices and sockets give nullopt at once, without blocking.
std::optional<std::string> ReadRegularFile(const char* path,
                                           HeldFileWait wait = HeldFileWait::kWait);
// Whether another program holds the file open without sharing it now
// (Windows only; nothing holds a file so on Linux).
bool FileIsHeld(const char* path);

// Where a read puts the bytes: asked for room for `size` bytes in all, it
// gives memory that large that still holds the bytes placed so far. Asked
// once with the file's size, and again only if the file grows meanwhile.
// Nullptr refuses the room: the read then fails.
using ReadDestination = std::function<char*(std::size_t size)>;
// ReadRegularFile into memory of the caller's, without a copy; the number of
// bytes read, or nullopt as ReadRegularFile gives it.
std::optional<std::size_t> ReadRegularFileInto(const char* path, const ReadDestination& room,
                                               HeldFileWait wait = HeldFileWait::kWait);
// The same for a path given in UTF-16: on Windows it may name a file whose
// name the ANSI code page has no characters for.
std::optional<std::size_t> ReadRegularFileIntoUtf16(std::u16string_view path,
                                                    const ReadDestination& room);
// A read of that kind, into a string.
std::optional<std::string> ReadIntoString(
    const std::function<std::optional<std::size_t>(const ReadDestination&)>& read);

// A path as a person reads it in a message: in the system's own form, its
// separators the platform's.
std::u16string PathForPeople(const char* path);

// Alive around each handler (the run time keeps one there): the folder
// RunDirectory names is worked out, with the file accesses that takes, at
// the handler's first ask, and given again for the rest of that handler.
// Nested handlers (one run from a message box) each work it out anew.
class SettingsFolderPerHandler {
 public:
  SettingsFolderPerHandler();
  ~SettingsFolderPerHandler();
  SettingsFolderPerHandler(const SettingsFolderPerHandler&) = delete;
  SettingsFolderPerHandler& operator=(const SettingsFolderPerHandler&) = delete;
};

// Whether a folder stands at the path.
bool IsFolder(const char* path);
// The same for a path given by its characters, which the file layer's code
// page may not write (a Korean folder on a Chinese Windows): the folder's
// path as a person reads it, or nullopt.
std::optional<std::u16string> FolderByCharacters(std::u16string_view path);
// A relative path names a file beside the program, as Start.ini is, whatever
// folder the program was started from; an absolute one is itself.
std::string ResolvedBesideProgram(std::string_view path);

// The folder that holds the running executable, without a trailing separator.
std::optional<std::string> ExecutableDirectory();
// The same, or the folder tests put in its place; a relative path names a
// file there.
std::optional<std::string> ProgramFolder();

}  // namespace runtime

// The file and code-page layer's contract: what each platform's layer
// (runtime/posix/, runtime/windows/) implements beneath the core. The core
// and the backends call it; it knows nothing of the program's files.
//
// Paths are bytes in UTF-8 (file_path_text.h) and may use either
// separator. Real Windows, stricter than Wine, stops a path at MAX_PATH and
// often has no short names: the Windows layer hands the file API wide
// paths, in the \\?\ form near that length, and never a short name.
//
// Also of this layer, declared beside its callers for now: file_replace.h's
// ReplaceFileContentOnce (the core's ReplaceFileContent runs it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Files: reading.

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

// Where a read puts the bytes: asked for room for `size` bytes in all, it
// gives memory that large that still holds the bytes placed so far. Asked
// once with the file's size, and again only if the file grows meanwhile.
// Nullptr refuses the room: the read then fails.
using ReadDestination = std::function<char*(std::size_t size)>;
// One version of a file as the file system records it without a read:
// which file it is, its size, and when its content and its record last
// changed (nanoseconds since 1970, as fine as the file system keeps them).
// Another program's write changes it, but for one made within the same
// tick of the file system's clock as the version stamped (stamp_trust.h).
struct FileStamp {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  std::int64_t changed = 0;
  // Whether the file system keeps a change time of its own, which a writer
  // cannot set back: FAT and exFAT keep none (Linux gives the creation or
  // the modified time in its place, Windows 0), and a stamp of theirs misses
  // a write at the same size whose writer set the modified time back.
  bool change_time_kept = true;
  bool operator==(const FileStamp&) const = default;
};
// A regular file's stamp; nullopt for anything else, or no file. The file
// is opened to be stamped, so that a network share tells its newest stamp,
// not one it kept.
std::optional<FileStamp> StampOfFile(const char* path);
// A regular file's content handed to `piece` a piece at a time, from memory
// the size of one piece: the number of bytes read, or nullopt. A held file
// is not waited for. `stamp` as for ReadRegularFileInto.
std::optional<std::uint64_t> ReadRegularFileInPieces(
    const char* path, const std::function<void(std::string_view)>& piece, FileStamp* stamp);

// The whole content of a regular file of at most kMaxFileBytes, into memory
// of the caller's, without a copy: the number of bytes read, or nullopt.
// Directories, FIFOs, devices and sockets give nullopt at once, without
// blocking. `stamp`, where given, takes the file's stamp as it was opened,
// before a byte was read.
std::optional<std::size_t> ReadRegularFileInto(const char* path, const ReadDestination& room,
                                               HeldFileWait wait = HeldFileWait::kWait,
                                               FileStamp* stamp = nullptr);
// The same for a path given in UTF-16: on Windows it may name a file whose
// name the ANSI code page has no characters for.
std::optional<std::size_t> ReadRegularFileIntoUtf16(std::u16string_view path,
                                                    const ReadDestination& room);
// Whether another program holds the file open without sharing it now
// (Windows only; nothing holds a file so on Linux).
bool FileIsHeld(const char* path);
// A path as a person reads it in a message: in the system's own form, its
// separators the platform's.
std::u16string PathForPeople(const char* path);
// The folder that holds the running executable, without a trailing separator.
std::optional<std::string> ExecutableDirectory();

// Files: where they may be kept (file_redirect.h decides).

// Whether this process may create files in a folder.
bool FolderIsWritable(const std::string& folder);
bool FileExists(const std::string& path);
// Whether this process may write an existing file (not read-only).
bool FileIsWritable(const std::string& path);
// The user's own settings folder for the program ($XDG_CONFIG_HOME/tavrelle,
// %APPDATA%\Tavrelle), which need not exist yet.
std::optional<std::string> UserSettingsFolder();

// Code pages, converted by the platform's own converters. Each gives
// nullopt for bytes that are not valid in the source.

// Whether the run time's code page is UTF-8: always on Linux, on Windows
// where the ANSI code page is 65001.
bool CodePageIsUtf8();
std::optional<std::u16string> CodePageToUtf16(std::string_view text);
std::optional<std::string> Utf16ToCodePage(std::u16string_view text);
std::optional<std::u16string> GbkToUtf16(std::string_view text);
std::optional<std::string> GbkToCodePage(std::string_view text);
// GBK in the code page even where it cannot hold every character: those are
// written as the system's own conversion writes them.
std::string GbkToCodePageBestFit(std::string_view text);
// The legacy code page a stored text may be in instead of UTF-8: GBK, the
// settings format's own, or on Windows the ANSI code page unless that is
// UTF-8 itself.
std::optional<std::u16string> LegacyToUtf16(std::string_view text);
// Bytes the code page cannot decode show as U+FFFD.
std::u16string LegacyToUtf16Lenient(std::string_view text);
// nullopt when the code page cannot carry every character.
std::optional<std::string> Utf16ToLegacy(std::u16string_view text);
// Whether the legacy code page is GBK (on Linux always; on Windows where the
// ANSI code page is 936 or UTF-8).
bool LegacyIsGbk();
// Whether the system's ANSI code page is UTF-8 (Windows' 65001); where it
// is not, it is the legacy code page (on Linux, GBK).
bool AnsiIsUtf8();
// How other programs read a settings file without a byte order mark: on
// Windows its profile functions read it in the ANSI code page (and know no
// mark but UTF-16LE's); on Linux programs and editors read it as UTF-8.
bool OthersReadFilesInAnsi();

}  // namespace runtime

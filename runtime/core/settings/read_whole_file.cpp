#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/stored_path.h"
#include "runtime/core/values/values.h"
#include "runtime/support/file_path_text.h"

namespace runtime {

// Room beyond the file for a handler's edits: a value made a little longer
// then moves the bytes after it, not the whole file into a larger string
// (tens of milliseconds for a file of fifty megabytes). Memory never
// written costs nothing.
constexpr std::size_t kEditRoom = std::size_t{64} << 10;

std::optional<std::string> ReadIntoString(
    const std::function<std::optional<std::size_t>(const ReadDestination&)>& read) {
  std::string bytes;
  const std::optional<std::size_t> length = read([&](std::size_t size) {
    bytes.reserve(size + kEditRoom);
    bytes.resize(size);
    return bytes.data();
  });
  if (!length) return std::nullopt;
  bytes.resize(*length);
  return bytes;
}

std::optional<std::string> ReadRegularFile(const char* path, HeldFileWait wait, FileStamp* stamp) {
  return ReadIntoString(
      [&](const ReadDestination& room) { return ReadRegularFileInto(path, room, wait, stamp); });
}

namespace {

// In either form: the file layer's bytes or the path's characters.
template <typename Char>
bool IsAbsolute(std::basic_string_view<Char> path) {
  return path.starts_with(Char{'/'}) || path.starts_with(Char{'\\'}) ||
         (path.size() >= 2 && path[1] == Char{':'});
}

// A relative path read by its characters, joined the same way.
std::u16string ResolvedCharacters(std::u16string given) {
  if (given.empty() || IsAbsolute(std::u16string_view(given))) return given;
  const std::optional<std::string> folder = ProgramFolder();
  const std::optional<std::u16string> wide_folder =
      folder ? FilePathToUtf16(*folder) : std::nullopt;
  return wide_folder ? *wide_folder + u"\\" + given : given;
}

// Any other file the program reads whole is a picture for the window's
// icon, and none comes near this size (Qt decodes no more than it either).
// Refused before a byte is read, so a huge file costs nothing.
constexpr std::size_t kLargestIconFileBytes = std::size_t{64} * 1024 * 1024;

template <typename Read>
ByteBlock* ReadBlock(const Read& read, std::size_t largest) {
  ByteBlock* block = nullptr;
  std::size_t block_room = 0;
  const std::optional<std::size_t> length = read([&](std::size_t size) -> char* {
    if (size > largest) return nullptr;
    ByteBlock* larger = NewBlock(nullptr, size);
    if (block != nullptr) {
      std::memcpy(BlockBytes(larger), BlockBytes(block), block_room);
      ReleaseValue(block);
    }
    block = larger;
    block_room = size;
    return reinterpret_cast<char*>(BlockBytes(block));
  });
  if (!length) {
    ReleaseValue(block);
    return nullptr;
  }
  if (block == nullptr) block = NewBlock(nullptr, 0);
  block->count = static_cast<std::uint32_t>(*length);
  return block;
}

}  // namespace

std::string ResolvedBesideProgram(std::string_view given) {
  if (given.empty() || IsAbsolute(given)) return std::string(given);
  const std::optional<std::string> folder = ProgramFolder();
  return folder ? *folder + "\\" + std::string(given) : std::string(given);
}

// The bytes go straight into the block the program receives: a large file
// is held once, not twice. A path may be read in more than one code page;
// the first reading that names a readable file is taken. A name the file
// layer cannot write is read by its characters.
//
// A file the item calls use is read where they keep it, and may be as large
// as any file read; where it is there but cannot be read, the session's
// read found so, and it is not waited for again. Any other file is a
// picture for the window's icon.
ByteBlock* ReadWholeFile(const char* path, SettingsSession& session, const PlaceOfFile& place) {
  const TextReading path_reading = ReadingOfText(path);
  const std::vector<std::string> readings = PathReadings(OrEmpty(path), path_reading);
  const std::optional<std::string> item_file = place(readings.front());
  if (item_file) {
    // A save of it that has not landed holds what the file is about to: the
    // file may be between two contents, and on a Windows without renames of
    // open files a read now would hold up the save.
    if (const std::shared_ptr<const std::string> unlanded = session.UnlandedContent(*item_file)) {
      if (unlanded->size() > kMaxFileBytes) return nullptr;
      return NewBlock(reinterpret_cast<const unsigned char*>(unlanded->data()), unlanded->size());
    }
    const HeldFileWait wait =
        session.FoundUnreadableFile() ? HeldFileWait::kNoWait : session.held_file_wait();
    return ReadBlock(
        [&](const ReadDestination& room) {
          return ReadRegularFileInto(item_file->c_str(), room, wait);
        },
        kMaxFileBytes);
  }
  for (const std::string& reading : readings) {
    const std::string resolved = ResolvedBesideProgram(reading);
    if (ByteBlock* block = ReadBlock(
            [&](const ReadDestination& room) {
              return ReadRegularFileInto(resolved.c_str(), room, session.held_file_wait());
            },
            kLargestIconFileBytes)) {
      return block;
    }
  }
  // Only where the file layer cannot write the name (an unpaired surrogate,
  // which a Windows name may hold): otherwise the readings above named the
  // same file (a held file is not waited for twice).
  const std::u16string characters = ResolvedCharacters(Decode(OrEmpty(path), path_reading));
  if (characters.empty() || Utf16ToFilePath(characters).has_value()) return nullptr;
  return ReadBlock(
      [&](const ReadDestination& room) { return ReadRegularFileIntoUtf16(characters, room); },
      kLargestIconFileBytes);
}

}  // namespace runtime

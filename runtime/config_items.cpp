/*
 * Reads and writes single items of profile files, and can hold writes back to store them together.
 * Between BeginItemWriteBatch and CommitItemWriteBatch a write waits in one shared batch;
 * otherwise it goes straight to its file. Reads lay the waiting writes over the file's content, so
 * a caller sees them before they are stored. Reading and storing both edit through Apply.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "runtime/file_access.h"
#include "runtime/file_replace.h"
#include "runtime/profile_format.h"
#include "runtime/settings_batch.h"
#include "runtime/values.h"

namespace runtime {
namespace {

struct ItemWrite {
  std::string file, section, key, value;
};

struct Batch {
  bool open = false;
  std::vector<ItemWrite> writes;
};

Batch& TheBatch() {
  static Batch batch;
  return batch;
}

const char* OrEmpty(const char* text) { return text == nullptr ? "" : text; }

// Applies writes for `file` to its content; false if one cannot be stored.
bool Apply(std::string& content, const std::string& file, const std::vector<ItemWrite>& writes,
           bool& changed) {
  // Each write edits the result of the one before, so A=1 then A=2 leaves A=2. A false return can
  // leave `content` half edited, so callers pass a copy and drop it.
  for (const ItemWrite& write : writes) {
    if (write.file != file) continue;
    ProfileUpdate update = UpdateProfileItem(content, write.section, write.key, write.value);
    if (update.outcome == ProfileUpdate::Outcome::kImpossible) return false;
    if (update.outcome == ProfileUpdate::Outcome::kChanged) {
      content = std::move(update.file);
      changed = true;
    }
  }
  return true;
}

bool Store(const std::string& file, const std::vector<ItemWrite>& writes) {
  return ReplaceFileContent(file.c_str(), [&](std::string_view current) {
    std::string content(current);
    bool changed = false;
    // One impossible write keeps the file's other writes out too, just as writes that change
    // nothing leave it alone.
    if (!Apply(content, file, writes, changed) || !changed) return std::optional<std::string>();
    return std::optional<std::string>(std::move(content));
  });
}

}  // namespace

Text ReadConfigItem(const char* file, const char* section, const char* key,
                    const char* default_value) {
  std::optional<std::string> content = ReadRegularFile(OrEmpty(file));
  const std::vector<ItemWrite>& held = TheBatch().writes;
  bool changed = false;
  if (!held.empty()) {
    // A missing file starts as empty text, so an item held for it can already be read.
    std::string with_held = content.value_or("");
    if (Apply(with_held, OrEmpty(file), held, changed) && changed) content = std::move(with_held);
  }
  std::optional<std::string> value;
  if (content) value = ReadProfileItem(*content, OrEmpty(section), OrEmpty(key));
  if (value) return NewText(*value);
  return default_value == nullptr ? nullptr : NewText(default_value);
}

bool WriteConfigItem(const char* file, const char* section, const char* key, const char* value) {
  ItemWrite write{OrEmpty(file), OrEmpty(section), OrEmpty(key), OrEmpty(value)};
  Batch& batch = TheBatch();
  if (batch.open) {
    batch.writes.push_back(std::move(write));
    return true;
  }
  return Store(write.file, {write});
}

void BeginItemWriteBatch() { TheBatch().open = true; }

// Three writes to two files make two Store calls, each applying its own file's writes in order.
void CommitItemWriteBatch() {
  Batch& batch = TheBatch();
  batch.open = false;
  std::vector<ItemWrite> writes = std::move(batch.writes);
  batch.writes.clear();
  std::vector<std::string> files;
  for (const ItemWrite& write : writes) {
    if (std::find(files.begin(), files.end(), write.file) == files.end())
      files.push_back(write.file);
  }
  for (const std::string& file : files) Store(file, writes);
}

}  // namespace runtime

// The contract's calls on settings files and other files, served by the run
// time's settings session.
#include <optional>
#include <string>

#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/stored_path.h"
#include "runtime/runtime.h"

namespace runtime {

namespace {

// Where the item calls keep a file, which they are known to use from then on.
std::string PlaceOfItemFile(const char* file) {
  TheRunTime().item_files.insert(OrEmpty(file));
  return PlaceOfProgramFile(OrEmpty(file));
}

}  // namespace

OwnedText ReadConfigItem(const char* file, const char* section, const char* key,
                         const char* default_value) {
  const std::string place = PlaceOfItemFile(file);
  return TheRunTime().settings.ReadItem(place.c_str(), section, key, default_value);
}

bool WriteConfigItem(const char* file, const char* section, const char* key, const char* value) {
  const std::string place = PlaceOfItemFile(file);
  return TheRunTime().settings.WriteItem(place.c_str(), section, key, value);
}

ByteBlock* ReadWholeFile(const char* path) {
  // A file the item calls use is read whole where they keep it.
  const auto place = [](const std::string& file) -> std::optional<std::string> {
    if (!TheRunTime().item_files.contains(file)) return std::nullopt;
    return PlaceOfProgramFile(file);
  };
  ByteBlock* content = ReadWholeFile(path, TheRunTime().settings, place);
  // The file a withheld path names is withheld too.
  if (WindowModel* model = LoadedWindow(); model != nullptr && model->Withheld(path)) {
    model->Withhold(content);
  }
  return content;
}

}  // namespace runtime

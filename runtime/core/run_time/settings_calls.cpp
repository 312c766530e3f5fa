// The contract's calls on settings files and other files, served by the run
// time's settings session.
#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/stored_path.h"
#include "runtime/runtime.h"

namespace runtime {

OwnedText ReadConfigItem(const char* file, const char* section, const char* key,
                         const char* default_value) {
  return TheRunTime().settings.ReadItem(file, section, key, default_value);
}

bool WriteConfigItem(const char* file, const char* section, const char* key, const char* value) {
  return TheRunTime().settings.WriteItem(file, section, key, value);
}

ByteBlock* ReadWholeFile(const char* path) {
  ByteBlock* content = ReadWholeFile(path, TheRunTime().settings);
  // The file a withheld path names is withheld too.
  if (WindowModel* model = LoadedWindow(); model != nullptr && model->Withheld(path)) {
    model->Withhold(content);
  }
  return content;
}

}  // namespace runtime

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

ByteBlock* ReadWholeFile(const char* path) { return ReadWholeFile(path, TheRunTime().settings); }

}  // namespace runtime

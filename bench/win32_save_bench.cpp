// Under Wine: Tavrelle's save of four items (one atomic, flushed file
// replacement) against four WritePrivateProfileStringA calls, one per item,
// interleaved in one run. Prints milliseconds per save.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/core/run_time/run_time.h"
#include "runtime/runtime.h"

namespace {

double Milliseconds(LARGE_INTEGER start, LARGE_INTEGER end) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

void Report(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%s: min %.3f ms, median %.3f ms, max %.3f ms\n", what, times.front(),
              times[times.size() / 2], times.back());
}

}  // namespace

int main() {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string ours = std::string(folder) + "tavrelle-bench-ours.ini";
  const std::string classic = std::string(folder) + "tavrelle-bench-classic.ini";
  DeleteFileA(ours.c_str());
  DeleteFileA(classic.c_str());
  const char* keys[] = {"Name", "ICO", "-", "|"};
  std::vector<double> ours_changed, ours_unchanged, classic_changed;
  // One save as the program makes it: four item writes, one replacement.
  auto save = [&](const std::string& value) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    runtime::TheRunTime().settings.Open();
    for (const char* key : keys)
      runtime::WriteConfigItem(ours.c_str(), "Start", key, value.c_str());
    runtime::TheRunTime().settings.Close();
    QueryPerformanceCounter(&end);
    return Milliseconds(start, end);
  };
  for (int round = 0; round < 200; ++round) {
    const std::string value = std::to_string(round);
    ours_changed.push_back(save(value));
    ours_unchanged.push_back(save(value));  // the same values again: nothing to write
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (const char* key : keys) {
      WritePrivateProfileStringA("Start", key, value.c_str(), classic.c_str());
    }
    QueryPerformanceCounter(&end);
    classic_changed.push_back(Milliseconds(start, end));
  }
  Report("tavrelle save, four changed items", ours_changed);
  Report("tavrelle save, nothing changed", ours_unchanged);
  Report("classic profile functions, four changed items", classic_changed);
  DeleteFileA(ours.c_str());
  DeleteFileA(classic.c_str());
  return 0;
}

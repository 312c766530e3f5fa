// The settings engine on a large Start.ini: the item calls of a start and of
// a save, as the handlers make them, on a generated file whose [Start]
// section comes after millions of short lines of another section. On
// Windows it also times four reads and four writes by the classic profile
// functions on the same file. Prints milliseconds, one result per line.
//
// Usage: large_settings_bench MEGABYTES [ROUNDS] [--classic]
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/run_time/run_time.h"
#include "runtime/runtime.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string LargeFile(std::size_t bytes) {
  std::string file = "[Other]\r\n";
  file.reserve(bytes + 100);
  // Appended piece by piece: "k" + std::to_string(i) draws a false -Wrestrict
  // from GCC 12 at -O3.
  for (int i = 0; file.size() < bytes; ++i) {
    file += 'k';
    file += std::to_string(i);
    file += "=v\r\n";
  }
  return file + "[Start]\r\nName=Demo\r\nICO=\r\n-=300\r\n|=200\r\n";
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// What LoadSettings asks of the engine in one handler: the presence test's
// item call and whole read, then six item reads.
void Start(const std::string& path) {
  runtime::TheRunTime().settings.Open();
  runtime::ReleaseValue(runtime::ReadConfigItem(path.c_str(), "Start", "", nullptr));
  runtime::ReleaseValue(runtime::ReadWholeFile(path.c_str()));
  for (const char* key : {"Name", "ICO", "-", "|", "-", "|"}) {
    runtime::ReleaseValue(runtime::ReadConfigItem(path.c_str(), "Start", key, nullptr));
  }
  runtime::TheRunTime().settings.Close();
}

// What SaveSettings asks: four item writes in one handler, one replacement.
void Save(const std::string& path, const std::string& value) {
  runtime::TheRunTime().settings.Open();
  for (const char* key : {"Name", "ICO", "-", "|"}) {
    runtime::WriteConfigItem(path.c_str(), "Start", key, value.c_str());
  }
  runtime::TheRunTime().settings.Close();
}

// Writing the same bytes to a new file and flushing them, alone: the part
// of a save that the disk decides.
double WriteAndFlush(const std::string& path, const std::string& bytes) {
  const auto start = Clock::now();
#ifdef _WIN32
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  FlushFileBuffers(file);
  CloseHandle(file);
#else
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    std::fputs("write failed\n", stderr);
  }
  fsync(file);
  close(file);
#endif
  return MillisecondsSince(start);
}

#ifdef _WIN32
double Classic(const std::string& path) {
  const auto start = Clock::now();
  char buffer[256];
  for (const char* key : {"Name", "ICO", "-", "|"}) {
    GetPrivateProfileStringA("Start", key, "", buffer, sizeof buffer, path.c_str());
  }
  for (const char* key : {"Name", "ICO", "-", "|"}) {
    WritePrivateProfileStringA("Start", key, "400", path.c_str());
  }
  return MillisecondsSince(start);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: large_settings_bench MEGABYTES [ROUNDS] [--classic]\n", stderr);
    return 2;
  }
#ifndef _WIN32
  // A program starts with no freed memory to reuse: every large buffer comes
  // fresh from the system. glibc would keep buffers below 32 MiB for reuse
  // between rounds, making small files look cheaper than a real start finds
  // them; the fixed threshold keeps every round as a start is.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  const std::size_t megabytes = std::strtoul(argv[1], nullptr, 10);
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  const bool classic = argc > 3 && std::string(argv[3]) == "--classic";
  const auto folder = std::filesystem::temp_directory_path() / "tavrelle-large-bench";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "Start.ini").string();
  const std::string content = LargeFile(megabytes << 20);
  std::ofstream(path, std::ios::binary) << content;

  std::vector<double> starts, saves, flushes;
  for (int round = 0; round < rounds; ++round) {
    flushes.push_back(WriteAndFlush(path + ".flush", content));
    auto started = Clock::now();
    Start(path);
    starts.push_back(MillisecondsSince(started));
    started = Clock::now();
    Save(path, std::to_string(1000 + round));
    saves.push_back(MillisecondsSince(started));
  }
  std::printf("file: %.1f MB, %zu lines\n", static_cast<double>(content.size()) / 1e6,
              static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')));
  std::printf("start, presence test and six item reads: %.1f ms (median of %d)\n", Median(starts),
              rounds);
  std::printf("save, four changed items, flushed: %.1f ms (median of %d)\n", Median(saves), rounds);
  std::printf("writing and flushing the same bytes alone: %.1f ms (median of %d)\n",
              Median(flushes), rounds);
#ifdef _WIN32
  if (classic) {
    std::ofstream(path, std::ios::binary) << content;
    std::printf("classic profile functions, four reads and four writes: %.1f ms\n", Classic(path));
  }
#else
  (void)classic;
#endif
  std::filesystem::remove_all(folder);
  return 0;
}

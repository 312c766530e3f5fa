// Micro-benchmarks of the run time's hot spots: settings items, number
// texts, the reading of a large caption and icon decoding.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <QApplication>
#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/profile_format.h"
#include "runtime/core/text/stored_text.h"
#include "runtime/qt/qt_icon.h"
#include "runtime/runtime.h"
#include "tests/profile_items.h"

namespace {

// The "|" item that the read benchmarks look up is the last line, behind the other items of its
// section.
const std::string kTypicalFile =
    "[Start]\r\nName=Demo\r\nICO=D:\\icons\\app.ico\r\n-=300\r\n|=200\r\n";

// Puts at least 1 MiB of another section in front of the typical file, so the wanted section comes
// at the very end.
std::string LargeFile() {
  std::string file = "[Other]\r\n";
  for (int i = 0; file.size() < (1u << 20); ++i) file += "key" + std::to_string(i) + "=value\r\n";
  return file + kTypicalFile;
}

void ReadItemTypical(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(testing_support::ReadProfileItem(kTypicalFile, "Start", "|"));
}
BENCHMARK(ReadItemTypical);

// The text is built before the loop, so only the lookup is timed.
void ReadItemFromOneMebibyte(benchmark::State& state) {
  const std::string file = LargeFile();
  for (auto _ : state)
    benchmark::DoNotOptimize(testing_support::ReadProfileItem(file, "Start", "|"));
}
BENCHMARK(ReadItemFromOneMebibyte);

// A caption of 60 MiB valid in both GBK and UTF-8: the one pass that checks
// both code pages over all of it, then the rule on the part it judges.
void ReadingOfLargeCaption(benchmark::State& state) {
  std::string caption;
  while (caption.size() < (60u << 20)) caption += "中文x";
  for (auto _ : state) {
    benchmark::DoNotOptimize(runtime::ReadingOf(caption, runtime::FileMark::kNone));
  }
}
BENCHMARK(ReadingOfLargeCaption)->Unit(benchmark::kMillisecond);

void UpdateItemInMemory(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    // The values cycle through 0 to 999. Each update starts again from the unchanged constant,
    // where the item is 300, so one round in a thousand writes the value already there.
    benchmark::DoNotOptimize(
        testing_support::UpdateProfileItem(kTypicalFile, "Start", "-", std::to_string(i++ % 1000)));
  }
}
BENCHMARK(UpdateItemInMemory);

// Gives 0 when the file can't be examined, so a missing file still compares as different from an
// existing one.
ino_t Inode(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// A save as the program makes it: four item writes, one file replacement.
void SaveFourItems(benchmark::State& state) {
  const bool change = state.range(0) != 0;
  // A folder of the run's own: test suites may run at once.
  std::random_device random;
  const auto folder = std::filesystem::temp_directory_path() /
                      ("tavrelle-bench-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "Start.ini").string();
  std::ofstream(path, std::ios::binary) << kTypicalFile;
  int i = 0;
  double replacements = 0;
  for (auto _ : state) {
    const std::string value = std::to_string(i++);
    const auto inode_before = Inode(path);
    runtime::TheRunTime().settings.Open();
    // Without a change, the four values are the ones the file already holds.
    const std::pair<const char*, std::string> items[] = {
        {"Name", change ? value : "Demo"},
        {"ICO", change ? value : "D:\\icons\\app.ico"},
        {"-", change ? value : "300"},
        {"|", change ? value : "200"}};
    for (const auto& [key, item_value] : items) {
      runtime::WriteConfigItem(path.c_str(), "Start", key, item_value.c_str());
    }
    runtime::TheRunTime().settings.Close();
    // Each replacement of the file gives it a new inode.
    if (Inode(path) != inode_before) ++replacements;
  }
  state.counters["replacements_per_save"] = replacements / static_cast<double>(state.iterations());
  std::filesystem::remove_all(folder);
}
BENCHMARK(SaveFourItems)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void TextToNumber(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(runtime::TextToNumber("-1234.5678"));
}
BENCHMARK(TextToNumber);

void NumberToText(benchmark::State& state) {
  // The fixed seed gives the same sequence of numbers in each run, which keeps results comparable.
  // Drawing the number is part of the measured time.
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> numbers(-1e6, 1e6);
  for (auto _ : state) {
    runtime::OwnedText text = runtime::NumberToText(numbers(random));
    // The caller owns the text; without the release, memory would grow with each iteration.
    runtime::ReleaseValue(text);
  }
}
BENCHMARK(NumberToText);

void DecodeNineImageIcon(benchmark::State& state) {
  QFile file(QStringLiteral(TAVRELLE_ICON_FIXTURES "/nine-images.ico"));
  file.open(QIODevice::ReadOnly);
  // Read once, outside the loop, so disk access stays out of the decoding time.
  const QByteArray bytes = file.readAll();
  for (auto _ : state) {
    benchmark::DoNotOptimize(runtime::qt::IconFromBytes(
        reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size()));
  }
}
BENCHMARK(DecodeNineImageIcon)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a platform that the environment already names. Qt reads the variable
  // when the application object is built, so this must come first.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

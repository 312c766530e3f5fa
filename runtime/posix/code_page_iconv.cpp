// The Linux run time's code page is UTF-8; glibc's iconv does the converting.
#include <iconv.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "runtime/file_layer.h"
#include "runtime/support/unicode.h"

namespace runtime {
namespace {

bool OpenFailed(iconv_t converter) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): (iconv_t)-1 is iconv_open's failure, by its API
  return converter == reinterpret_cast<iconv_t>(-1);
}

template <typename Output, typename Input>
std::optional<Output> Convert(const char* to, const char* from, const Input& input) {
  iconv_t converter = iconv_open(to, from);
  if (OpenFailed(converter)) return std::nullopt;
  using Unit = typename Output::value_type;
  auto* in = const_cast<char*>(reinterpret_cast<const char*>(input.data()));
  std::size_t in_left = input.size() * sizeof(typename Input::value_type);
  // A guess at the output's size, grown whenever iconv runs out of room: a
  // GBK byte can take three in UTF-8 (0x80, the euro sign), and no bound is
  // assumed.
  std::vector<char> buffer(in_left * 2 + 16);
  std::size_t used = 0;
  bool failed = false;
  while (true) {
    char* out = buffer.data() + used;
    std::size_t out_left = buffer.size() - used;
    const std::size_t converted = iconv(converter, &in, &in_left, &out, &out_left);
    used = buffer.size() - out_left;
    if (converted != static_cast<std::size_t>(-1)) break;
    if (errno != E2BIG) {
      failed = true;
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  iconv_close(converter);
  if (failed || in_left != 0) return std::nullopt;
  Output output(used / sizeof(Unit), Unit{});
  std::copy(buffer.data(), buffer.data() + used, reinterpret_cast<char*>(output.data()));
  return output;
}

}  // namespace

std::optional<std::u16string> CodePageToUtf16(std::string_view text) {
  if (!IsValidUtf8(text)) return std::nullopt;
  return Convert<std::u16string>("UTF-16LE", "UTF-8", text);
}

std::optional<std::string> Utf16ToCodePage(std::u16string_view text) {
  return Convert<std::string>("UTF-8", "UTF-16LE", text);
}

std::optional<std::u16string> GbkToUtf16(std::string_view text) {
  return Convert<std::u16string>("UTF-16LE", "GBK", text);
}

std::optional<std::string> GbkToCodePage(std::string_view text) {
  return Convert<std::string>("UTF-8", "GBK", text);
}

std::optional<std::u16string> LegacyToUtf16(std::string_view text) { return GbkToUtf16(text); }

std::u16string LegacyToUtf16Lenient(std::string_view text) {
  if (auto exact = GbkToUtf16(text)) return *std::move(exact);
  std::u16string wide;
  iconv_t converter = iconv_open("UTF-16LE", "GBK");
  if (OpenFailed(converter)) return wide;
  auto* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  std::vector<char> buffer(4096);
  while (in_left > 0) {
    char* out = buffer.data();
    std::size_t out_left = buffer.size();
    const std::size_t converted = iconv(converter, &in, &in_left, &out, &out_left);
    const std::size_t bytes = buffer.size() - out_left;
    const auto* units = reinterpret_cast<const char16_t*>(buffer.data());
    wide.append(units, units + bytes / 2);
    if (converted != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    // A byte that starts no GBK character is shown as a substitute.
    wide.push_back(u'\uFFFD');
    ++in;
    --in_left;
  }
  iconv_close(converter);
  return wide;
}

// One character that GBK lacks, such as an emoji, makes the whole result nullopt.
std::optional<std::string> Utf16ToLegacy(std::u16string_view text) {
  return Convert<std::string>("GBK", "UTF-16LE", text);
}

std::string GbkToCodePageBestFit(std::string_view text) {
  // UTF-8 holds every character.
  return GbkToCodePage(text).value_or("");
}

// Linux writes settings as a Chinese Windows does.
bool LegacyIsGbk() { return true; }
bool OthersReadFilesInAnsi() { return false; }
bool AnsiIsUtf8() { return false; }
bool CodePageIsUtf8() { return true; }

}  // namespace runtime

// The Windows run time's code page is the system ANSI code page; the
// layout's texts are GBK (code page 936) whatever the system uses. Where
// the ANSI code page is UTF-8 (65001), stored texts that are not UTF-8 are
// taken as GBK.
#include <windows.h>

#include "runtime/file_layer.h"

namespace runtime {
namespace {

constexpr UINT kGbk = 936;

std::optional<std::u16string> ToWide(UINT code_page, std::string_view text) {
  if (text.empty()) return std::u16string();
  const int length = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::u16string wide(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                      reinterpret_cast<wchar_t*>(wide.data()), length);
  return wide;
}

// Strict: nullopt when the code page cannot carry a character. UTF-8 takes
// neither the best-fit flag nor the lossy-character check, and carries
// everything but an unpaired surrogate, which it rejects by itself.
std::optional<std::string> Narrow(UINT code_page, std::u16string_view text) {
  if (text.empty()) return std::string();
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const bool utf8 = code_page == CP_UTF8 || (code_page == CP_ACP && GetACP() == CP_UTF8);
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL lossy = FALSE;
  BOOL* lossy_out = utf8 ? nullptr : &lossy;
  const int length = WideCharToMultiByte(code_page, flags, wide, static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, lossy_out);
  if (length <= 0 || lossy) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(code_page, flags, wide, static_cast<int>(text.size()), bytes.data(), length,
                      nullptr, nullptr);
  return bytes;
}

UINT LegacyCodePage() { return GetACP() == CP_UTF8 ? kGbk : CP_ACP; }

}  // namespace

std::optional<std::u16string> CodePageToUtf16(std::string_view text) {
  return ToWide(CP_ACP, text);
}

std::optional<std::string> Utf16ToCodePage(std::u16string_view text) {
  return Narrow(CP_ACP, text);
}

std::optional<std::u16string> LegacyToUtf16(std::string_view text) {
  return ToWide(LegacyCodePage(), text);
}

std::u16string LegacyToUtf16Lenient(std::string_view text) {
  if (text.empty()) return {};
  const UINT code_page = LegacyCodePage();
  const int length =
      MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(length > 0 ? length : 0), u'\0');
  MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()),
                      reinterpret_cast<wchar_t*>(wide.data()), length);
  return wide;
}

std::optional<std::string> Utf16ToLegacy(std::u16string_view text) {
  return Narrow(LegacyCodePage(), text);
}

std::optional<std::u16string> GbkToUtf16(std::string_view text) { return ToWide(kGbk, text); }

std::optional<std::string> GbkToCodePage(std::string_view text) {
  const auto wide = GbkToUtf16(text);
  if (!wide) return std::nullopt;
  return Utf16ToCodePage(*wide);
}

std::string GbkToCodePageBestFit(std::string_view text) {
  const std::u16string wide = GbkToUtf16(text).value_or(u"");
  if (auto exact = Utf16ToCodePage(wide)) return *exact;
  const auto* units = reinterpret_cast<const wchar_t*>(wide.data());
  const int length = WideCharToMultiByte(CP_ACP, 0, units, static_cast<int>(wide.size()), nullptr,
                                         0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_ACP, 0, units, static_cast<int>(wide.size()), bytes.data(), length,
                      nullptr, nullptr);
  return bytes;
}

bool LegacyIsGbk() { return LegacyCodePage() == kGbk || GetACP() == kGbk; }
bool OthersReadFilesInAnsi() { return true; }
bool AnsiIsUtf8() { return GetACP() == CP_UTF8; }
bool CodePageIsUtf8() { return AnsiIsUtf8(); }

}  // namespace runtime

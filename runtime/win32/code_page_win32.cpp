// The Windows run time's code page is the system ANSI code page; the
// layout's texts are GBK (code page 936) whatever the system uses.
#include <windows.h>

#include "runtime/core/text/code_page.h"

namespace runtime {
namespace {

constexpr UINT kGbk = 936;

// Asks for the length with a null buffer first, then converts into a string of that size. Empty
// text is answered up front because MultiByteToWideChar treats a zero length as an error.
// MB_ERR_INVALID_CHARS makes malformed bytes fail the first call, so they give nullopt and not
// replacement characters.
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

}  // namespace

std::optional<std::u16string> CodePageToUtf16(std::string_view text) {
  return ToWide(CP_ACP, text);
}

// Strict: WC_NO_BEST_FIT_CHARS keeps Windows from picking look-alikes, and a character that had to
// become the default character sets lossy, which gives nullopt.
std::optional<std::string> Utf16ToCodePage(std::u16string_view text) {
  if (text.empty()) return std::string();
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  BOOL lossy = FALSE;
  const int length =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, static_cast<int>(text.size()),
                          nullptr, 0, nullptr, &lossy);
  if (length <= 0 || lossy) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, static_cast<int>(text.size()),
                      bytes.data(), length, nullptr, nullptr);
  return bytes;
}

std::optional<std::u16string> GbkToUtf16(std::string_view text) { return ToWide(kGbk, text); }

std::optional<std::string> GbkToCodePage(std::string_view text) {
  const auto wide = GbkToUtf16(text);
  if (!wide) return std::nullopt;
  return Utf16ToCodePage(*wide);
}

// For callers that need some text in any case. Bytes that are not valid GBK become an empty
// string, which converts exactly and returns early; otherwise flags of 0 let Windows use
// look-alikes or the default character.
std::string GbkToCodePageBestFit(std::string_view text) {
  const std::u16string wide = GbkToUtf16(text).value_or(u"");
  if (auto exact = Utf16ToCodePage(wide)) return *exact;
  const auto* units = reinterpret_cast<const wchar_t*>(wide.data());
  const int length = WideCharToMultiByte(CP_ACP, 0, units, static_cast<int>(wide.size()), nullptr,
                                         0, nullptr, nullptr);
  // A failed length call gives 0, so the result is then an empty string.
  std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_ACP, 0, units, static_cast<int>(wide.size()), bytes.data(), length,
                      nullptr, nullptr);
  return bytes;
}

}  // namespace runtime

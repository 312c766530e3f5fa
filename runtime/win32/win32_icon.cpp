/*
 * Makes a system icon from the bytes of an icon file, or of a bare PNG when no icon directory is
 * read; both paths share one helper that checks the image before decoding.
 */
#include "runtime/win32/win32_icon.h"

#include "runtime/support/icon_directory.h"

namespace runtime::win32 {
namespace {

constexpr DWORD kIconFormatVersion = 0x00030000;

HICON FromImage(const unsigned char* image, std::size_t size, int pixels) {
  // Headers are checked before the system decodes anything.
  if (!IconBitmapFits(image, size)) return nullptr;
  // TRUE asks for an icon, not a cursor; the cast only meets the API's non-const parameter.
  return CreateIconFromResourceEx(const_cast<PBYTE>(image), static_cast<DWORD>(size), TRUE,
                                  kIconFormatVersion, pixels, pixels, LR_DEFAULTCOLOR);
}

}  // namespace

HICON IconFromBytes(const unsigned char* bytes, std::size_t count, int pixels) {
  if (bytes == nullptr || count == 0 || pixels <= 0) return nullptr;
  if (const auto entries = ReadIconDirectory(bytes, count)) {
    const auto best = BestIconEntry(*entries, static_cast<std::uint32_t>(pixels));
    // Once a directory is read, the bytes are not tried as a bare PNG.
    if (!best) return nullptr;
    const IconEntry& entry = (*entries)[*best];
    return FromImage(bytes + entry.offset, entry.size, pixels);
  }
  if (PngFits(bytes, count)) return FromImage(bytes, count, pixels);
  return nullptr;
}

}  // namespace runtime::win32

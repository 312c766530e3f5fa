#include "runtime/qt/qt_icon.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <array>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

namespace runtime::qt {
namespace {

// Larger pictures are no window icon; refusing them early bounds the cost.
constexpr std::uint32_t kLargestPicture = 1024;

std::uint32_t Little16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t Little32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint32_t Big32(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

bool IsPng(const unsigned char* bytes, std::size_t count) {
  static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return count >= 24 && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

bool PngFits(const unsigned char* bytes, std::size_t count) {
  if (!IsPng(bytes, count) || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
  const std::uint32_t width = Big32(bytes + 16), height = Big32(bytes + 20);
  return width >= 1 && height >= 1 && width <= kLargestPicture && height <= kLargestPicture;
}

QImage Decode(const unsigned char* bytes, std::size_t count, const char* format) {
  QByteArray data(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(count));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setAutoTransform(false);
  return reader.read();
}

struct IconEntry {
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t bit_count;
  std::uint32_t size;
  std::uint32_t offset;
};

// One image of an icon file, decoded on its own.
QImage DecodeEntry(const unsigned char* bytes, const IconEntry& entry) {
  const unsigned char* image = bytes + entry.offset;
  if (IsPng(image, entry.size)) {
    return PngFits(image, entry.size) ? Decode(image, entry.size, "png") : QImage();
  }
  // A device-independent bitmap: check its header, then let Qt's ICO reader
  // decode it as a one-image icon file.
  if (entry.size < 40 || Little32(image) < 40) return {};
  const auto width = static_cast<std::int32_t>(Little32(image + 4));
  const auto height = static_cast<std::int32_t>(Little32(image + 8));
  if (width <= 0 || width > 256 || height == 0 || std::abs(height) > 512) return {};
  std::vector<unsigned char> single(22 + entry.size);
  const unsigned char header[22] = {0,
                                    0,
                                    1,
                                    0,
                                    1,
                                    0,
                                    static_cast<unsigned char>(entry.width & 0xFF),
                                    static_cast<unsigned char>(entry.height & 0xFF),
                                    0,
                                    0,
                                    1,
                                    0,
                                    static_cast<unsigned char>(entry.bit_count),
                                    0,
                                    static_cast<unsigned char>(entry.size & 0xFF),
                                    static_cast<unsigned char>((entry.size >> 8) & 0xFF),
                                    static_cast<unsigned char>((entry.size >> 16) & 0xFF),
                                    static_cast<unsigned char>(entry.size >> 24),
                                    22,
                                    0,
                                    0,
                                    0};
  std::memcpy(single.data(), header, sizeof header);
  std::memcpy(single.data() + 22, image, entry.size);
  return Decode(single.data(), single.size(), "ico");
}

std::optional<std::vector<IconEntry>> IconDirectory(const unsigned char* bytes, std::size_t count) {
  if (count < 6 || Little16(bytes) != 0 || Little16(bytes + 2) != 1) return std::nullopt;
  const std::size_t declared = Little16(bytes + 4);
  const std::size_t present = std::min(declared, (count - 6) / 16);
  std::vector<IconEntry> entries;
  for (std::size_t i = 0; i < present; ++i) {
    const unsigned char* raw = bytes + 6 + 16 * i;
    IconEntry entry{raw[0] == 0 ? 256u : raw[0], raw[1] == 0 ? 256u : raw[1], Little16(raw + 6),
                    Little32(raw + 8), Little32(raw + 12)};
    if (entry.size == 0 || entry.offset > count || entry.size > count - entry.offset) continue;
    entries.push_back(entry);
  }
  return entries;
}

// For each size a window or task bar asks for, the entry that fits it best:
// the smallest at least that large, else the largest; deeper colours first.
std::set<std::size_t> ChooseEntries(const std::vector<IconEntry>& entries) {
  std::set<std::size_t> chosen;
  for (std::uint32_t wanted : {16u, 24u, 32u, 48u, 64u, 128u, 256u}) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (!best) {
        best = i;
        continue;
      }
      const IconEntry& candidate = entries[i];
      const IconEntry& current = entries[*best];
      const bool candidate_fits = candidate.width >= wanted, current_fits = current.width >= wanted;
      if (candidate_fits != current_fits) {
        if (candidate_fits) best = i;
      } else if (candidate.width != current.width) {
        if (candidate_fits ? candidate.width < current.width : candidate.width > current.width) {
          best = i;
        }
      } else if (candidate.bit_count > current.bit_count) {
        best = i;
      }
    }
    if (best) chosen.insert(*best);
  }
  return chosen;
}

bool BitmapFits(const unsigned char* bytes, std::size_t count) {
  if (count < 26 || bytes[0] != 'B' || bytes[1] != 'M' || Little32(bytes + 14) < 12) return false;
  std::int64_t width = 0, height = 0;
  if (Little32(bytes + 14) == 12) {
    width = Little16(bytes + 18);
    height = Little16(bytes + 20);
  } else if (count >= 26) {
    width = static_cast<std::int32_t>(Little32(bytes + 18));
    height = static_cast<std::int32_t>(Little32(bytes + 22));
  }
  return width >= 1 && width <= kLargestPicture && height != 0 &&
         std::abs(height) <= kLargestPicture;
}

}  // namespace

QIcon IconFromBytes(const unsigned char* bytes, std::size_t count) {
  if (bytes == nullptr || count == 0) return {};
  QIcon icon;
  if (const auto entries = IconDirectory(bytes, count)) {
    for (std::size_t index : ChooseEntries(*entries)) {
      const QImage image = DecodeEntry(bytes, (*entries)[index]);
      if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
  } else if (PngFits(bytes, count) || BitmapFits(bytes, count)) {
    const QImage image = Decode(bytes, count, IsPng(bytes, count) ? "png" : "bmp");
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

QIcon DefaultIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 256}) {
    icon.addFile(QStringLiteral(":/tavrelle/tavrelle-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace runtime::qt

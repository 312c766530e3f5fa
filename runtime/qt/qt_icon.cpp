#include "runtime/qt/qt_icon.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <cstring>
#include <set>
#include <vector>

#include "resources/default_icon_pixels.h"
#include "runtime/support/icon_directory.h"

namespace runtime::qt {
namespace {

QImage Decode(const unsigned char* bytes, std::size_t count, const char* format) {
  QByteArray data(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(count));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setAutoTransform(false);
  return reader.read();
}

// One image of an icon file, decoded on its own: a PNG as a PNG, a bitmap by
// Qt's ICO reader as a one-image icon file.
QImage DecodeEntry(const unsigned char* bytes, const IconEntry& entry) {
  const unsigned char* image = bytes + entry.offset;
  if (!IconBitmapFits(image, entry.size)) return {};
  if (IsPng(image, entry.size)) return Decode(image, entry.size, "png");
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

}  // namespace

QIcon IconFromBytes(const unsigned char* bytes, std::size_t count) {
  if (bytes == nullptr || count == 0) return {};
  QIcon icon;
  if (const auto entries = ReadIconDirectory(bytes, count)) {
    // Only the images a window or task bar can use are decoded.
    std::set<std::size_t> chosen;
    for (std::uint32_t pixels : {16u, 24u, 32u, 48u, 64u, 128u, 256u}) {
      if (auto best = BestIconEntry(*entries, pixels)) chosen.insert(*best);
    }
    for (std::size_t index : chosen) {
      const QImage image = DecodeEntry(bytes, (*entries)[index]);
      if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
  } else if (PngFits(bytes, count) || BmpFileFits(bytes, count)) {
    const QImage image = Decode(bytes, count, IsPng(bytes, count) ? "png" : "bmp");
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

QIcon DefaultIcon() {
  // Compiled-in pixels: showing the icon at start-up loads no image decoder.
  // A window's icon is drawn at 48 pixels at most; menus take larger
  // pictures from the icon theme.
  static const QIcon icon = [] {
    QIcon pictures;
    const auto add = [&](const unsigned char* pixels, int size) {
      pictures.addPixmap(QPixmap::fromImage(QImage(pixels, size, size, QImage::Format_RGBA8888)));
    };
    add(kDefaultIcon16, 16);
    add(kDefaultIcon32, 32);
    add(kDefaultIcon48, 48);
    return pictures;
  }();
  return icon;
}

}  // namespace runtime::qt

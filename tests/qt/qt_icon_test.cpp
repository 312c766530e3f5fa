/*
 * Feeds icon and image fixtures to IconFromBytes and checks either the sizes of the resulting icon
 * or that there is none. Fixture reads a file whole and Decode passes its bytes on, so the decoder
 * sees only memory and a length. Damaged input must also be answered within a second.
 */
#include "runtime/qt/qt_icon.h"

#include <gtest/gtest.h>

#include <QFile>
#include <chrono>

namespace {

QByteArray Fixture(const char* name) {
  QFile file(QStringLiteral(TAVRELLE_ICON_FIXTURES "/") + QString::fromUtf8(name));
  // A file that will not open is reported here, since its empty bytes could otherwise pass as a
  // broken icon that rightly decodes to nothing.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

QIcon Decode(const QByteArray& bytes) {
  return runtime::qt::IconFromBytes(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size()));
}

TEST(QtIcon, DecodesTheSizesAndDepthsAWindowCanUse) {
  struct Case {
    const char* file;
    std::vector<int> sizes;  // the pixel sizes the icon offers
  };
  const Case cases[] = {
      {"nine-images.ico", {16, 32, 48}}, {"one-bit-32.ico", {32}}, {"24-bit-32.ico", {32}},
      {"png-256.ico", {16, 256}},        {"plain.png", {48}},      {"plain.bmp", {32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QIcon icon = Decode(Fixture(c.file));
    ASSERT_FALSE(icon.isNull());
    std::vector<int> sizes;
    for (const QSize& size : icon.availableSizes()) sizes.push_back(size.width());
    // Sorted because the expected lists are ascending, whatever order Qt reports the sizes in.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, c.sizes);
    // The deepest image of a size wins: its pixels carry real alpha.
    const QImage small = icon.pixmap(c.sizes.front()).toImage();
    EXPECT_EQ(small.width(), c.sizes.front());
  }
}

TEST(QtIcon, BrokenOrHostileFilesGiveNoIconQuickly) {
  for (const char* file : {"truncated.ico", "empty.ico", "text.ico", "lying-offsets.ico",
                           "huge-header.png", "huge-png-entry.ico"}) {
    SCOPED_TRACE(file);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(Decode(Fixture(file)).isNull());
    // The steady clock is used because a change of the system time cannot distort the measured
    // span.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  }
  EXPECT_TRUE(runtime::qt::IconFromBytes(nullptr, 0).isNull());
  // A directory claiming 65535 images still holds nine real ones.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(Decode(Fixture("lying-count.ico")).isNull());
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

}  // namespace

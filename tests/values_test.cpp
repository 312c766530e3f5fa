#include "runtime/core/values/values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "runtime/core/values/text_reading.h"

namespace {

TEST(Values, TextsAndBlocksAreCountedUntilReleased) {
  const std::size_t before = runtime::LiveValueCount();
  // The explicit length keeps the embedded zero: without it the view would end after "ab".
  runtime::OwnedText text = runtime::NewText(std::string_view("ab\0c", 4));
  const unsigned char bytes[] = {0, 1, 255};
  runtime::ByteBlock* block = runtime::NewBlock(bytes, sizeof bytes);
  EXPECT_EQ(runtime::LiveValueCount(), before + 2);

  EXPECT_EQ(text[4], '\0');
  EXPECT_EQ(block->marker, 1u);
  EXPECT_EQ(runtime::BlockCount(block), 3u);
  EXPECT_EQ(std::memcmp(runtime::BlockBytes(block), bytes, 3), 0);
  EXPECT_EQ(runtime::BlockCount(nullptr), 0u);

  runtime::ReleaseValue(text);
  runtime::ReleaseValue(block);
  // Releasing null must not lower the count, or it would end below `before`.
  runtime::ReleaseValue(nullptr);
  EXPECT_EQ(runtime::LiveValueCount(), before);
}

// A long text handed out more than once shares its bytes: each hand-out
// keeps them, and its own reading, until it is released, whatever became of
// the holder they came from. A hand-out made a text of its own (a value to
// be withheld by its address) shares its address with no other.
TEST(Values, ALongTextHandedOutAgainLastsUntilItsLastRelease) {
  using runtime::TextReading;
  const auto address = [](const char* text) { return static_cast<const void*>(text); };
  const std::size_t before = runtime::LiveValueCount();
  const std::string long_text(runtime::kSharedTextFrom, 'x');
  auto held = std::make_shared<const std::string>(long_text);
  runtime::OwnedText first = runtime::ShareText(held, TextReading::kUtf8);
  runtime::OwnedText second = runtime::ShareText(held, TextReading::kUtf8);
  runtime::OwnedText other_reading = runtime::ShareText(held, TextReading::kLegacy);
  runtime::OwnedText own = runtime::TextOfItsOwn(runtime::ShareText(held, TextReading::kUtf8));
  EXPECT_EQ(runtime::LiveValueCount(), before + 4);
  EXPECT_EQ(address(first), address(second));
  EXPECT_NE(address(first), address(other_reading));
  EXPECT_NE(address(first), address(own));
  held.reset();

  runtime::ReleaseValue(first);
  EXPECT_EQ(runtime::LiveValueCount(), before + 3);
  for (const char* text : {second, other_reading, own}) EXPECT_EQ(text, long_text);
  EXPECT_EQ(runtime::NotedReading(second), TextReading::kUtf8);
  EXPECT_EQ(runtime::NotedReading(other_reading), TextReading::kLegacy);
  EXPECT_EQ(runtime::NotedReading(own), TextReading::kUtf8);
  for (runtime::OwnedText text : {second, other_reading, own}) runtime::ReleaseValue(text);
  EXPECT_EQ(runtime::LiveValueCount(), before);
}

}  // namespace

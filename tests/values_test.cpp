/*
 * Follows the live value count up by two and back as a text and a block are made, checked and
 * released.
 */
#include "runtime/core/values/values.h"

#include <gtest/gtest.h>

#include <cstring>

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

}  // namespace

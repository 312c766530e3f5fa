/*
 * Builds the texts and byte blocks handed to the program, choosing by length how a text is stored.
 * One shorter than kSharedTextFrom is copied into a value of its own, and its reading, if known,
 * is noted here; any other goes to HandOutShared, which notes the reading itself. TextOfItsOwn
 * turns a shared hand-out back into a private copy.
 */
#include "runtime/core/values/values.h"

#include <cstring>
#include <optional>
#include <utility>

#include "runtime/core/values/shared_values.h"

namespace runtime {
namespace {

OwnedText CopiedText(std::string_view bytes) {
  auto* text = static_cast<char*>(AllocateValue(bytes.size() + 1));
  if (!bytes.empty()) std::memcpy(text, bytes.data(), bytes.size());
  text[bytes.size()] = '\0';
  return text;
}

}  // namespace

OwnedText NewText(std::string_view bytes) {
  if (bytes.size() < kSharedTextFrom) return CopiedText(bytes);
  return HandOutShared(std::make_shared<const std::string>(bytes), std::nullopt);
}

OwnedText NewText(std::string_view bytes, TextReading reading) {
  if (bytes.size() >= kSharedTextFrom) {
    return HandOutShared(std::make_shared<const std::string>(bytes), reading);
  }
  OwnedText text = CopiedText(bytes);
  NoteReading(text, reading);
  return text;
}

// Inside the function the named parameter is an lvalue, so a short string is copied and the
// caller's stays as it was; from 65536 bytes on, its contents are moved into the shared string.
OwnedText TakeText(std::string&& bytes, TextReading reading) {
  if (bytes.size() < kSharedTextFrom) return NewText(bytes, reading);
  return HandOutShared(std::make_shared<const std::string>(std::move(bytes)), reading);
}

OwnedText ShareText(const std::shared_ptr<const std::string>& bytes, TextReading reading) {
  if (bytes->size() < kSharedTextFrom) return NewText(*bytes, reading);
  return HandOutShared(bytes, reading);
}

OwnedText TextOfItsOwn(OwnedText text) {
  const std::shared_ptr<const std::string> shared = SharedBytesOf(text);
  if (!shared) return text;
  OwnedText own = CopiedText(*shared);
  if (const std::optional<TextReading> reading = NotedReading(text)) NoteReading(own, *reading);
  // Comes after the copy and the lookup: if this was the last hand-out, the reading noted for the
  // old address is forgotten with it.
  ReleaseValue(text);
  return own;
}

ByteBlock* NewBlock(const unsigned char* bytes, std::size_t count) {
  auto* block = static_cast<ByteBlock*>(AllocateValue(sizeof(ByteBlock) + count));
  block->marker = 1;
  block->count = static_cast<std::uint32_t>(count);
  if (count != 0 && bytes != nullptr) std::memcpy(BlockBytes(block), bytes, count);
  return block;
}

const unsigned char* BlockBytes(const ByteBlock* block) {
  // The bytes start right after the header, in the same allocation.
  return reinterpret_cast<const unsigned char*>(block + 1);
}

unsigned char* BlockBytes(ByteBlock* block) { return reinterpret_cast<unsigned char*>(block + 1); }

std::uint32_t BlockCount(const ByteBlock* block) { return block == nullptr ? 0 : block->count; }

PropertyValue IntegerValue(std::int32_t integer) {
  PropertyValue value;
  value.integer = integer;
  return value;
}

PropertyValue TextValue(const char* text) {
  PropertyValue value;
  value.text = text;
  return value;
}

PropertyValue BlockValue(const ByteBlock* block) {
  PropertyValue value;
  value.block = block;
  return value;
}

}  // namespace runtime

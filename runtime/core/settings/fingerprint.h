// A fingerprint of bytes, to tell whether another process changed a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace runtime {

std::uint64_t Fingerprint(std::string_view bytes);

// The same fingerprint of bytes given piece by piece (a file read a piece
// at a time), whose size is known before the first piece.
class FingerprintOfPieces {
 public:
  explicit FingerprintOfPieces(std::uint64_t size) : a_(size) {}
  void Add(std::string_view piece);
  std::uint64_t Finish() const;

 private:
  void AddBlock(const char* block);
  std::uint64_t a_, b_ = 1, c_ = 2, d_ = 3;
  char partial_[32] = {};
  std::size_t partial_size_ = 0;
};

}  // namespace runtime

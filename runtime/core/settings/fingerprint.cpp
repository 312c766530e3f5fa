/*
 * Hashes bytes given in pieces of any size to 64 bits. Add gathers bytes in partial_ until a block
 * is full and mixes each block into four lanes; Finish folds the lanes and the leftover bytes
 * together. How the bytes are cut into pieces does not change the result.
 */
#include "runtime/core/settings/fingerprint.h"

#include <algorithm>
#include <cstring>

namespace runtime {
namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t Mix(std::uint64_t lane, const char* at) {
  std::uint64_t word;
  // Copied because the address may be unaligned; the word's value follows the machine's byte
  // order.
  std::memcpy(&word, at, sizeof word);
  lane = (lane ^ word) * kMultiplier;
  return lane ^ (lane >> 29);
}

}  // namespace

// Four independent lanes of 8-byte words keep it near memory speed.
void FingerprintOfPieces::AddBlock(const char* block) {
  a_ = Mix(a_, block);
  b_ = Mix(b_, block + 8);
  c_ = Mix(c_, block + 16);
  d_ = Mix(d_, block + 24);
}

void FingerprintOfPieces::Add(std::string_view piece) {
  if (partial_size_ > 0) {
    const std::size_t taken = std::min(piece.size(), sizeof partial_ - partial_size_);
    std::memcpy(partial_ + partial_size_, piece.data(), taken);
    partial_size_ += taken;
    piece.remove_prefix(taken);
    // With 10 bytes held, a 5-byte piece leaves 15 here and mixes nothing yet.
    if (partial_size_ < sizeof partial_) return;
    AddBlock(partial_);
    partial_size_ = 0;
  }
  for (; piece.size() >= sizeof partial_; piece.remove_prefix(sizeof partial_)) {
    AddBlock(piece.data());
  }
  std::memcpy(partial_, piece.data(), piece.size());
  partial_size_ = piece.size();
}

std::uint64_t FingerprintOfPieces::Finish() const {
  std::uint64_t hash = ((a_ ^ b_) * kMultiplier ^ c_) * kMultiplier ^ d_;
  for (std::size_t at = 0; at < partial_size_; ++at) {
    hash = (hash ^ static_cast<unsigned char>(partial_[at])) * kMultiplier;
  }
  return hash ^ (hash >> 31);
}

std::uint64_t Fingerprint(std::string_view bytes) {
  FingerprintOfPieces fingerprint(bytes.size());
  fingerprint.Add(bytes);
  return fingerprint.Finish();
}

}  // namespace runtime

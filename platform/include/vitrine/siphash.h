#pragma once
// SipHash with the number of compression and finalization rounds as
// parameters: SipHash-2-4 is the reference form whose published vectors check
// the code; SipHash-1-3 is the faster form the asset table hashes with.
// Not used as a MAC here, only as a well-mixed keyed hash of short paths.

#include <cstdint>
#include <string_view>

namespace vitrine {

struct SipHash128 {
  std::uint64_t first;   // the first eight output bytes, read little-endian
  std::uint64_t second;  // the last eight
};

namespace siphash_detail {

constexpr std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct State {
  std::uint64_t v0, v1, v2, v3;

  constexpr void round() {
    v0 += v1;
    v1 = rotl(v1, 13);
    v1 ^= v0;
    v0 = rotl(v0, 32);
    v2 += v3;
    v3 = rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotl(v1, 17);
    v1 ^= v2;
    v2 = rotl(v2, 32);
  }
  template <int Rounds>
  constexpr void rounds() {
    for (int i = 0; i < Rounds; ++i) round();
  }
  constexpr std::uint64_t fold() const { return v0 ^ v1 ^ v2 ^ v3; }
};

constexpr std::uint64_t load_le(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < count; ++i)
    word |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return word;
}

// Initialisation and compression; `wide` selects the 128-bit output form,
// which differs from the 64-bit one already in its initial state.
template <int CRounds>
constexpr State absorb(std::uint64_t k0, std::uint64_t k1, std::string_view bytes, bool wide) {
  State s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
          k1 ^ 0x7465646279746573ULL};
  if (wide) s.v1 ^= 0xee;
  const std::size_t whole = bytes.size() - bytes.size() % 8;
  for (std::size_t at = 0; at < whole; at += 8) {
    const std::uint64_t m = load_le(bytes, at, 8);
    s.v3 ^= m;
    s.template rounds<CRounds>();
    s.v0 ^= m;
  }
  const std::uint64_t last =
      (static_cast<std::uint64_t>(bytes.size()) << 56) | load_le(bytes, whole, bytes.size() - whole);
  s.v3 ^= last;
  s.template rounds<CRounds>();
  s.v0 ^= last;
  return s;
}

}  // namespace siphash_detail

// The 64-bit output form of SipHash-CRounds-DRounds under the key (k0, k1).
template <int CRounds, int DRounds>
constexpr std::uint64_t siphash64(std::uint64_t k0, std::uint64_t k1, std::string_view bytes) {
  siphash_detail::State s = siphash_detail::absorb<CRounds>(k0, k1, bytes, false);
  s.v2 ^= 0xff;
  s.template rounds<DRounds>();
  return s.fold();
}

// The 128-bit output form of SipHash-CRounds-DRounds under the key (k0, k1).
template <int CRounds, int DRounds>
constexpr SipHash128 siphash128(std::uint64_t k0, std::uint64_t k1, std::string_view bytes) {
  siphash_detail::State s = siphash_detail::absorb<CRounds>(k0, k1, bytes, true);
  s.v2 ^= 0xee;
  s.template rounds<DRounds>();
  const std::uint64_t first = s.fold();
  s.v1 ^= 0xdd;
  s.template rounds<DRounds>();
  return SipHash128{first, s.fold()};
}

}  // namespace vitrine

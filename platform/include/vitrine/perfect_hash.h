#pragma once
// A read-only map whose layout is fixed when the program is built: every key
// has a slot of its own, so a lookup costs one hash and one comparison.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "vitrine/siphash.h"

namespace vitrine {

// One displacement pair, chosen at build time so that keys land in distinct slots.
struct Displacement {
  std::uint32_t d1;
  std::uint32_t d2;
};

// The three numbers a key's hash gives: g picks the displacement pair,
// f1 and f2 place the key with it.
struct PerfectHashParts {
  std::uint32_t g;
  std::uint32_t f1;
  std::uint32_t f2;
};

// SipHash-1-3, 128-bit form, under the keys (0, hash_key), over the key's
// bytes alone (no terminator, no length prefix).
constexpr PerfectHashParts perfect_hash_parts(std::uint64_t hash_key, std::string_view key) {
  const SipHash128 h = siphash128<1, 3>(0, hash_key, key);
  return PerfectHashParts{static_cast<std::uint32_t>(h.first >> 32), static_cast<std::uint32_t>(h.first),
                          static_cast<std::uint32_t>(h.second)};
}

// The slot of a key with these parts. `displacements` and the slot count
// must not be empty. The sum wraps in 32 bits by design: the generator
// computes it the same way.
constexpr std::size_t perfect_hash_slot(PerfectHashParts parts, std::span<const Displacement> displacements,
                                        std::size_t slot_count) {
  const Displacement& d = displacements[parts.g % displacements.size()];
  const std::uint32_t mixed = d.d2 + parts.f1 * d.d1 + parts.f2;
  return mixed % slot_count;
}

// `Entry` has a `path` (std::string_view): the key it is stored under.
template <class Entry>
struct PerfectHashMap {
  std::uint64_t hash_key = 0;
  std::span<const Displacement> displacements;
  std::span<const Entry> slots;

  // The entry stored under exactly `key`, or null.
  constexpr const Entry* find(std::string_view key) const {
    // A map without displacement pairs is empty (its hash key means nothing);
    // one without slots cannot hold the key either and must not be divided by.
    if (displacements.empty() || slots.empty()) return nullptr;
    const std::size_t slot = perfect_hash_slot(perfect_hash_parts(hash_key, key), displacements, slots.size());
    const Entry& entry = slots[slot];
    return entry.path == key ? &entry : nullptr;
  }
};

}  // namespace vitrine

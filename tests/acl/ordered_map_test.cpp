/*
 * Checks OrderedMap and its comparator. Keys iterate in unsigned byte order, and a key comes
 * before every longer key it prefixes. Inserting a present key replaces the value in place and
 * returns the old one. Lookups match whole keys only. keys_of collects the iteration order so it
 * can be compared with an expected list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vitrine/acl/ordered_map.h"

namespace vitrine {
namespace {

std::vector<std::string> keys_of(const OrderedMap<int>& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

TEST(OrderedMap, OrdersByUnsignedBytesWithPrefixesFirst) {
  OrderedMap<int> map;
  for (const char* key : {"deny-emit", "allow-emit-to", "allow-emit", "\xc3\xa9", "Z", "allow-", ""}) {
    // Every key is new, so insert reports no earlier value.
    EXPECT_FALSE(map.insert(key, 1).has_value());
  }
  // "\xc3\xa9" is above every ASCII byte even where char is signed.
  EXPECT_EQ(keys_of(map),
            (std::vector<std::string>{"", "Z", "allow-", "allow-emit", "allow-emit-to", "deny-emit", "\xc3\xa9"}));
}

TEST(OrderedMap, ComparatorTreatsHighBytesAsLarge) {
  UnsignedByteLess less;
  EXPECT_TRUE(less("a", "\x80"));
  EXPECT_FALSE(less("\xff", "a"));
  EXPECT_TRUE(less("core", "core:app"));
  EXPECT_FALSE(less("core:app", "core"));
  EXPECT_FALSE(less("same", "same"));
  // Length counts, not a terminating zero: "a" as one byte sorts before "a" followed by a zero
  // byte.
  EXPECT_TRUE(less(std::string_view("a\0", 1), std::string_view("a\0", 2)));
}

TEST(OrderedMap, InsertingAPresentKeyReplacesTheValueAndReturnsTheEarlierOne) {
  OrderedMap<std::string> map;
  EXPECT_FALSE(map.insert("allow-emit", "first").has_value());
  EXPECT_FALSE(map.insert("allow-listen", "other").has_value());
  const std::string* stored_key = map.find_key("allow-emit");
  ASSERT_NE(stored_key, nullptr);

  auto earlier = map.insert("allow-emit", "second");
  ASSERT_TRUE(earlier.has_value());
  EXPECT_EQ(*earlier, "first");
  EXPECT_EQ(map.size(), 2u);
  const std::string* value = map.find("allow-emit");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(*value, "second");
  // The key keeps its place and its stored text.
  EXPECT_EQ(map.find_key("allow-emit"), stored_key);
  // "allow-emit" sorts before "allow-listen", so it is still first after the replacement.
  EXPECT_EQ(map.begin()->first, "allow-emit");
}

TEST(OrderedMap, LooksUpWholeKeysOnly) {
  OrderedMap<int> map;
  (void)map.insert("allow-emit-to", 1);
  EXPECT_NE(map.find("allow-emit-to"), nullptr);
  for (const char* near_miss : {"allow-emit", "allow-emit_to", "allow-emit-to ", "allow-emit-t", "ALLOW-EMIT-TO", ""}) {
    EXPECT_EQ(map.find(near_miss), nullptr) << near_miss;
  }
}

}  // namespace
}  // namespace vitrine

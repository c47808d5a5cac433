#pragma once
// The ordered text-keyed map of the access-control tables.

#include <cstddef>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vitrine {

// Orders texts byte by byte as unsigned bytes; a text that is a prefix of
// another sorts first ("allow-emit" before "allow-emit-to"). Never depends on
// the locale or on whether plain char is signed.
struct UnsignedByteLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    if (common != 0) {
      const int order = std::memcmp(a.data(), b.data(), common);
      if (order != 0) return order < 0;
    }
    return a.size() < b.size();
  }
};

// A map from text to V in unsigned-byte order. Lookups compare the whole key.
template <class V>
class OrderedMap {
 public:
  using Storage = std::map<std::string, V, UnsignedByteLess>;
  using const_iterator = typename Storage::const_iterator;

  // Inserts `value` under `key`. When the key is already present it keeps its
  // place and its stored text, the value is replaced, and the earlier value is
  // handed back; otherwise nothing is.
  std::optional<V> insert(std::string key, V value) {
    auto found = items_.find(std::string_view(key));
    if (found != items_.end()) {
      std::optional<V> earlier(std::move(found->second));
      found->second = std::move(value);
      return earlier;
    }
    items_.emplace(std::move(key), std::move(value));
    return std::nullopt;
  }

  const V* find(std::string_view key) const {
    auto found = items_.find(key);
    return found == items_.end() ? nullptr : &found->second;
  }
  // The stored key text of `key`, for callers that need the map's own copy.
  const std::string* find_key(std::string_view key) const {
    auto found = items_.find(key);
    return found == items_.end() ? nullptr : &found->first;
  }
  bool contains(std::string_view key) const { return items_.find(key) != items_.end(); }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  Storage items_;
};

}  // namespace vitrine

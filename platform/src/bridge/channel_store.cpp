/*
 * Keeps one queue of JSON texts per channel behind a single mutex; a channel whose queue empties
 * on fetch is removed, so pending reports 0 for it as for one never used.
 */
#include "channel_store.h"

namespace vitrine::bridge {

bool ChannelStore::push(ChannelId id, std::string json) {
  std::lock_guard lock(mutex_);
  auto& queue = channels_[id];
  // A full channel refuses the new piece without dropping older ones.
  if (queue.size() >= max_pending) return false;
  queue.push_back(std::move(json));
  return true;
}

std::optional<std::string> ChannelStore::fetch(ChannelId id) {
  std::lock_guard lock(mutex_);
  auto found = channels_.find(id);
  if (found == channels_.end() || found->second.empty()) return std::nullopt;
  std::string piece = std::move(found->second.front());
  found->second.pop_front();
  if (found->second.empty()) channels_.erase(found);
  return piece;
}

std::size_t ChannelStore::pending(ChannelId id) const {
  std::lock_guard lock(mutex_);
  auto found = channels_.find(id);
  return found == channels_.end() ? 0 : found->second.size();
}

}  // namespace vitrine::bridge

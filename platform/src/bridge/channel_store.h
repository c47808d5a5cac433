#pragma once
// The platform's channel group: data a command streams to the page waits
// here until the page fetches it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace vitrine::bridge {

// The command a page sends to fetch the next piece of a channel. It is the
// platform's own and passes without a grant: it can only hand a page what a
// command it was allowed to run has put there.
inline constexpr const char* channel_fetch_command = "plugin:__vitrine_channel__|fetch";

class ChannelStore {
 public:
  using ChannelId = std::uint32_t;

  // Queues `json` (a JSON text) for the channel; refuses when the channel
  // already holds max_pending pieces.
  bool push(ChannelId id, std::string json);
  // The oldest piece of the channel, or nothing.
  std::optional<std::string> fetch(ChannelId id);
  std::size_t pending(ChannelId id) const;

  static constexpr std::size_t max_pending = 1024;

 private:
  mutable std::mutex mutex_;
  std::map<ChannelId, std::deque<std::string>> channels_;
};

}  // namespace vitrine::bridge

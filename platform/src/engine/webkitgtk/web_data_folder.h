#pragma once
// The web engine's profile: where it lives, and the lock that gives it to one
// running instance at a time.

#include <string>
#include <string_view>

#include "vitrine/result.h"

namespace vitrine::webkitgtk {

struct WebDataFolder {
  std::string data;   // cookies, local storage, databases: $XDG_DATA_HOME/<identifier>
  std::string cache;  // the engine's caches: $XDG_CACHE_HOME/<identifier>
};

// The folders of `identifier` (not created). An error when the identifier
// cannot name a folder.
Result<WebDataFolder> web_data_folder_of(std::string_view identifier);

// Creates both folders with their parents (owner-only permissions).
Result<void> create_web_data_folder(const WebDataFolder& folder);

// An exclusive lock on the profile, held until this object goes (or the
// process ends, however it ends: the kernel drops the lock with the file).
class ProfileLock {
 public:
  ProfileLock() = default;
  explicit ProfileLock(int fd) : fd_(fd) {}
  ProfileLock(ProfileLock&& other) noexcept;
  ProfileLock& operator=(ProfileLock&& other) noexcept;
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;
  ~ProfileLock();

 private:
  int fd_ = -1;
};

// Takes the lock of the profile in `data_folder`; an error when another
// running instance holds it.
Result<ProfileLock> lock_profile(const std::string& data_folder);

}  // namespace vitrine::webkitgtk

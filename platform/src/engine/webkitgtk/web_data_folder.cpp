/*
 * Turns an application identifier into the engine's data and cache folders, creates them, and
 * takes an exclusive lock in the data folder. Callers go in that order: web_data_folder_of checks
 * the identifier and builds both paths, create_web_data_folder makes them, and lock_profile opens
 * its lock file inside the data folder, which must already exist. ProfileLock owns the open
 * descriptor, and the flock lasts exactly as long as that descriptor stays open; a move hands it
 * over and leaves -1 behind.
 */
#include "web_data_folder.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vitrine::webkitgtk {

namespace {

constexpr const char* lock_file_name = "profile.lock";

Error web_view_error(const std::string& what) {
  return Error(ErrorKind::WebView, "failed to create the web view: " + what);
}

}  // namespace

Result<WebDataFolder> web_data_folder_of(std::string_view identifier) {
  // The identifier is one path component: never empty, never "." or "..",
  // never holding a separator.
  if (identifier.empty() || identifier == "." || identifier == ".." || identifier.find('/') != std::string_view::npos ||
      identifier.find('\0') != std::string_view::npos)
    return web_view_error("the identifier `" + std::string(identifier) + "` cannot name a profile folder");
  // GLib reads XDG_DATA_HOME and XDG_CACHE_HOME, falling back to
  // ~/.local/share and ~/.cache as the XDG base-directory convention says.
  const std::string name(identifier);
  // g_build_filename joins with separators, so identifier "app" under a data directory of
  // ~/.local/share gives ~/.local/share/app.
  g_autofree char* data = g_build_filename(g_get_user_data_dir(), name.c_str(), nullptr);
  g_autofree char* cache = g_build_filename(g_get_user_cache_dir(), name.c_str(), nullptr);
  return WebDataFolder{data, cache};
}

Result<void> create_web_data_folder(const WebDataFolder& folder) {
  // Data first, then cache; the first failure returns at once, and a folder that already exists
  // counts as success.
  for (const std::string* path : {&folder.data, &folder.cache}) {
    if (g_mkdir_with_parents(path->c_str(), 0700) != 0) {
      // errno is saved before strerror or the string building can change it.
      const int code = errno;
      return Error(
          ErrorKind::WebView,
          "failed to create the web view: cannot create the profile folder " + *path + ": " + std::strerror(code),
          code);
    }
  }
  return Ok{};
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
  if (this != &other) {
    // Closing the old descriptor drops the lock it held before taking the other's.
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

ProfileLock::~ProfileLock() {
  if (fd_ >= 0) close(fd_);
}

Result<ProfileLock> lock_profile(const std::string& data_folder) {
  g_autofree char* path = g_build_filename(data_folder.c_str(), lock_file_name, nullptr);
  // O_CLOEXEC: the engine's helper processes must not inherit the lock, or
  // it would outlive this process in an orphaned helper.
  int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    const int code = errno;
    return Error(
        ErrorKind::WebView,
        std::string("failed to create the web view: cannot open the profile lock ") + path + ": " + std::strerror(code),
        code);
  }
  // Wrapped before locking, so every error return below closes the descriptor; on success the
  // descriptor moves out with the result.
  ProfileLock lock(fd);
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting; an interrupted
  // call is simply tried again.
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int code = errno;
    if (code == EINTR) continue;
    if (code == EWOULDBLOCK)
      return web_view_error("the profile folder " + data_folder + " is in use by another running instance");
    return Error(
        ErrorKind::WebView,
        std::string("failed to create the web view: cannot lock the profile ") + path + ": " + std::strerror(code),
        code);
  }
  return lock;
}

}  // namespace vitrine::webkitgtk

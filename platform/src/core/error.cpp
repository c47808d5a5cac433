/*
 * Names error kinds and builds an Error from an errno value; detailed renders an Os error with its
 * code, a short errno category and the message, and any other kind as its name with the message in
 * quotes.
 */
#include <cstring>
#include <string>

#include "vitrine/result.h"

namespace vitrine {

const char* error_kind_name(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Os: return "Os";
    case ErrorKind::Runtime: return "Runtime";
    case ErrorKind::WebView: return "WebView";
    case ErrorKind::Window: return "Window";
    case ErrorKind::Url: return "Url";
    case ErrorKind::Version: return "Version";
    case ErrorKind::InvalidInput: return "InvalidInput";
    case ErrorKind::ThreadFailed: return "ThreadFailed";
  }
  return "Unknown";
}

namespace {
// The short name of an errno value, as the detailed form shows it.
const char* errno_kind(int code) {
  switch (code) {
    case EAGAIN: return "WouldBlock";
    case ENOMEM: return "OutOfMemory";
    // EPERM and EACCES share one name; codes not listed here fall to Uncategorized.
    case EPERM:
    case EACCES: return "PermissionDenied";
    case ENOENT: return "NotFound";
    case EEXIST: return "AlreadyExists";
    case EINVAL: return "InvalidInput";
    case ENOTDIR: return "NotADirectory";
    case EROFS: return "ReadOnlyFilesystem";
    case ENOSPC: return "StorageFull";
    default: return "Uncategorized";
  }
}
}  // namespace

Error Error::from_errno(int code) {
  char buffer[256];
  // GNU strerror_r returns the text, which may or may not be in buffer.
  const char* text = strerror_r(code, buffer, sizeof buffer);
  return Error(ErrorKind::Os, text, code);
}

std::string Error::detailed() const {
  // An Os error whose code is ENOENT gives Os { code: <its number>, kind: NotFound, message:
  // "<text>" }; other kinds give, for example, Url("<text>").
  if (kind_ == ErrorKind::Os) {
    return std::string("Os { code: ") + std::to_string(os_code_) + ", kind: " + errno_kind(os_code_) + ", message: \"" +
           message_ + "\" }";
  }
  return std::string(error_kind_name(kind_)) + "(\"" + message_ + "\")";
}

}  // namespace vitrine

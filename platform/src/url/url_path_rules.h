#pragma once
// The path rules of the URL Standard that look at single segments: Windows
// drive letters (for file URLs) and dot segments.

#include <string_view>

#include "url_detail.h"

namespace vitrine::url_detail {

// A Windows drive letter: an ASCII alpha and ":" or "|".
inline bool is_windows_drive_letter(std::string_view s) {
  return s.size() == 2 && is_ascii_alpha(static_cast<unsigned char>(s[0])) && (s[1] == ':' || s[1] == '|');
}

inline bool is_normalized_windows_drive_letter(std::string_view s) { return is_windows_drive_letter(s) && s[1] == ':'; }

// Starts with a Windows drive letter: one, then the end or one of "/\?#".
inline bool starts_with_windows_drive_letter(std::string_view s) {
  if (s.size() < 2 || !is_windows_drive_letter(s.substr(0, 2))) return false;
  if (s.size() == 2) return true;
  const char c = s[2];
  return c == '/' || c == '\\' || c == '?' || c == '#';
}

inline bool is_percent_2e(std::string_view s) {
  return s.size() == 3 && s[0] == '%' && s[1] == '2' && (s[2] | 0x20) == 'e';
}

// "." or "%2e", case-insensitively.
inline bool is_single_dot_segment(std::string_view s) { return s == "." || is_percent_2e(s); }

// "..", ".%2e", "%2e." or "%2e%2e", case-insensitively.
inline bool is_double_dot_segment(std::string_view s) {
  switch (s.size()) {
    case 2: return s == "..";
    case 4: return (s[0] == '.' && is_percent_2e(s.substr(1))) || (s[3] == '.' && is_percent_2e(s.substr(0, 3)));
    case 6: return is_percent_2e(s.substr(0, 3)) && is_percent_2e(s.substr(3));
    default: return false;
  }
}

}  // namespace vitrine::url_detail

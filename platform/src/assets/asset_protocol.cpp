// Threat model: request addresses come from any page in any web view that
// can reach the built-in origin. They only ever select a key of the
// AssetSource, which is a closed set of constant entries: "..", "%2e%2e",
// "%2f", NUL bytes and the like are just bytes of a key that is not there,
// so no request reaches the file system or anything beyond the table.

#include "vitrine/asset_protocol.h"

#include <array>
#include <optional>

namespace vitrine {

namespace {

std::optional<int> hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Percent-decoding as the URL Standard defines it: a "%" not followed by two
// hex digits stays as it is.
std::string percent_decode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const auto high = hex_value(text[i + 1]);
      const auto low = hex_value(text[i + 2]);
      if (high && low) {
        decoded.push_back(static_cast<char>(*high * 16 + *low));
        i += 2;
        continue;
      }
    }
    decoded.push_back(text[i]);
  }
  return decoded;
}

// The part of the address after scheme and host ("" when there is none).
std::string_view without_scheme_and_host(std::string_view address) {
  const std::size_t scheme_end = address.find("://");
  if (scheme_end == std::string_view::npos) return address;
  const std::size_t path_start = address.find('/', scheme_end + 3);
  return path_start == std::string_view::npos ? std::string_view{} : address.substr(path_start);
}

}  // namespace

std::string asset_request_path(std::string_view address) {
  std::string_view path = address.substr(0, address.find_first_of("?#"));
  path = without_scheme_and_host(path);
  if (path.ends_with('/')) path.remove_suffix(1);
  std::string decoded = percent_decode(path);
  if (decoded.empty()) decoded = "index.html";
  if (decoded.starts_with('/')) decoded.erase(0, 1);
  return decoded;
}

Result<ResolvedAsset> resolve_asset(const AssetSource& assets, std::string_view path) {
  const std::string base = "/" + std::string(path);
  const std::array<std::string, 4> tries = {base, base + ".html", base + "/index.html", "/index.html"};
  for (const std::string& candidate : tries) {
    if (auto bytes = assets.decompress_asset(candidate)) return ResolvedAsset{candidate, std::move(*bytes)};
  }
  return Error(ErrorKind::InvalidInput, "asset not found: " + std::string(path));
}

std::string_view asset_content_type(std::string_view path) {
  struct Type {
    std::string_view extension;
    std::string_view content_type;
  };
  static constexpr std::array<Type, 14> types = {{
      {".html", "text/html"},
      {".htm", "text/html"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".ico", "image/x-icon"},
      {".wasm", "application/wasm"},
      {".woff2", "font/woff2"},
      {".txt", "text/plain"},
      {".map", "application/json"},
  }};
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (const Type& type : types) {
    if (name.size() > type.extension.size() && name.ends_with(type.extension)) return type.content_type;
  }
  return "application/octet-stream";
}

AssetResponse answer_asset_request(const AssetSource& assets, std::string_view address,
                                   std::string_view window_origin) {
  AssetResponse response;
  auto resolved = resolve_asset(assets, asset_request_path(address));
  if (resolved.has_error()) {
    const std::string text = resolved.error().text();
    response.status = 500;
    response.content_type = "text/plain";
    response.body.assign(text.begin(), text.end());
  } else {
    response.content_type = std::string(asset_content_type(resolved.value().path));
    response.body = std::move(resolved.value().bytes);
  }
  // The origin of the window's own start address, fixed when its web view was
  // made: a page the window shows may read the built-in files, other origins'
  // pages may not. No Content-Security-Policy: the application configures none.
  response.headers = {{"Content-Type", response.content_type},
                      {"Access-Control-Allow-Origin", std::string(window_origin)}};
  return response;
}

}  // namespace vitrine

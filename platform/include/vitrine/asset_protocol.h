#pragma once
// The engine-independent half of the built-in asset protocol: from a
// request's address to the answer, over an AssetSource.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vitrine/assets.h"
#include "vitrine/result.h"

namespace vitrine {

// The path a request names, in the form resolve_asset takes: the address cut
// at the first "?" or "#", without scheme and host, one trailing "/" dropped,
// percent-decoded, "index.html" when empty, one leading "/" dropped.
std::string asset_request_path(std::string_view address);

struct ResolvedAsset {
  std::string path;  // the key that matched, with its leading "/"
  std::vector<std::uint8_t> bytes;
};

// Looks up "/" + path, then with ".html", then with "/index.html", then
// "/index.html" itself; an error when none of them decodes.
Result<ResolvedAsset> resolve_asset(const AssetSource& assets, std::string_view path);

// The Content-Type of a served file, from its extension.
std::string_view asset_content_type(std::string_view path);

struct AssetResponse {
  int status = 200;
  std::string content_type;
  // Header names and values, in the order they are sent (Content-Type among them).
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<std::uint8_t> body;
};

// The whole answer to a request for `address` from a web view whose window
// origin is `window_origin`: 200 with the file, or 500 with the error text.
AssetResponse answer_asset_request(const AssetSource& assets, std::string_view address, std::string_view window_origin);

}  // namespace vitrine

#include "asset_protocol.h"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <string_view>
#include <utility>

#include "gobject_ptr.h"
#include "vitrine/asset_protocol.h"

namespace vitrine::webkitgtk {

namespace {

constexpr const char* window_origin_key = "vitrine-window-origin";

// A web view without a window origin of its own (made outside the platform's
// window builder) gets the opaque origin: no real page origin matches it.
std::string_view window_origin_of(WebKitWebView* view) {
  if (view == nullptr) return "null";
  const auto* origin = static_cast<const char*>(g_object_get_data(G_OBJECT(view), window_origin_key));
  return origin == nullptr ? std::string_view("null") : std::string_view(origin);
}

void answer_request(WebKitURISchemeRequest* request, gpointer user_data) {
  const auto& assets = *static_cast<const vitrine::AssetSource*>(user_data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  AssetResponse response = answer_asset_request(assets, uri == nullptr ? "" : uri,
                                                window_origin_of(webkit_uri_scheme_request_get_web_view(request)));

  // The body is copied once into GLib's keeping; the stream and the
  // response hold it for as long as the engine reads.
  GBytes* bytes = g_bytes_new(response.body.data(), response.body.size());
  auto stream = glib::GObjectPtr<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes));
  g_bytes_unref(bytes);
  auto answer = glib::GObjectPtr<WebKitURISchemeResponse>::adopt(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(response.body.size())));
  webkit_uri_scheme_response_set_status(answer.get(), static_cast<guint>(response.status), nullptr);
  webkit_uri_scheme_response_set_content_type(answer.get(), response.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : response.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(answer.get(), headers);  // takes the headers over
  webkit_uri_scheme_request_finish_with_response(request, answer.get());
}

}  // namespace

void register_builtin_asset_protocol(WebKitWebContext* context, const vitrine::AssetSource& assets) {
  // Secure, like http on a localhost name: its pages are secure contexts and
  // may load it without mixed-content blocking. CORS-enabled, so pages of
  // other origins can fetch it under Access-Control-Allow-Origin; it is not
  // registered as local, so it grants no file-like access either way.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, builtin_asset_scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, builtin_asset_scheme);
  // The source is the application context's and outlives the context.
  webkit_web_context_register_uri_scheme(context, builtin_asset_scheme, answer_request,
                                         const_cast<vitrine::AssetSource*>(&assets), nullptr);
}

void set_web_view_window_origin(WebKitWebView* view, std::string origin) {
  g_object_set_data_full(G_OBJECT(view), window_origin_key, g_strndup(origin.data(), origin.size()), g_free);
}

}  // namespace vitrine::webkitgtk

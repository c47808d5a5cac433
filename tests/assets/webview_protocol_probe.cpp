// The built-in asset protocol through real WebKitGTK web views: pages fetch
// vitrine://localhost/... and the answers are checked as the engine delivers
// them (status, headers, body, and whether CORS lets the page read them).
// Run under the end-to-end harness (webview_protocol_test.py): it needs a
// display and a private session bus.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "asset_protocol.h"
#include "embedded_assets.h"
#include "gobject_ptr.h"
#include "vitrine/assets.h"

namespace {

using vitrine::glib::GObjectPtr;
using json = nlohmann::json;

constexpr auto wait_limit = std::chrono::seconds(30);

std::string page_file(std::string_view name) {
  std::ifstream in(std::string(QUORVANE_PAGE_FOLDER) + "/" + std::string(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs the default main context until `done` holds; false after the limit.
bool spin_until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + wait_limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// One web context with the protocol registered over `assets`.
struct Engine {
  std::unique_ptr<vitrine::AssetSource> assets;
  GObjectPtr<WebKitWebContext> context;
  GObjectPtr<WebKitNetworkSession> session;

  explicit Engine(std::unique_ptr<vitrine::AssetSource> source)
      : assets(std::move(source)),
        context(GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new())),
        // Nothing of these probes is kept on disk.
        session(GObjectPtr<WebKitNetworkSession>::adopt(webkit_network_session_new_ephemeral())) {
    vitrine::webkitgtk::register_builtin_asset_protocol(context.get(), *assets);
  }
};

Engine& embedded_engine() {
  static Engine engine(vitrine::make_asset_source(quorvane::lay_out_embedded_asset_table()));
  return engine;
}

// A source with no files at all: every request fails.
Engine& empty_engine() {
  static Engine engine(vitrine::make_asset_source(vitrine::EmbeddedAssetTable{}));
  return engine;
}

// A web view in a window of its own, destroyed with the probe.
class Probe {
 public:
  Probe(Engine& engine, const char* window_origin) {
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", engine.context.get(),
                                              "network-session", engine.session.get(), nullptr));
    view_ = GObjectPtr<WebKitWebView>::ref_sink(view);
    if (window_origin != nullptr) vitrine::webkitgtk::set_web_view_window_origin(view, window_origin);
    window_ = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window_), 400, 300);
    gtk_window_set_child(GTK_WINDOW(window_), GTK_WIDGET(view));
    gtk_window_present(GTK_WINDOW(window_));
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;
  ~Probe() { gtk_window_destroy(GTK_WINDOW(window_)); }

  WebKitWebView* view() const { return view_.get(); }

  // Loads `uri` and waits until the load has finished (or failed).
  ::testing::AssertionResult load(const std::string& uri) {
    struct State {
      bool finished = false;
      std::string failure;
    } state;
    auto finished = vitrine::glib::connect_signal(
        view(), "load-changed",
        +[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
          if (event == WEBKIT_LOAD_FINISHED) static_cast<State*>(data)->finished = true;
        },
        &state);
    auto failed = vitrine::glib::connect_signal(
        view(), "load-failed",
        +[](WebKitWebView*, WebKitLoadEvent, char* failing_uri, GError* error, gpointer data) {
          static_cast<State*>(data)->failure = std::string(failing_uri) + ": " + error->message;
          return FALSE;
        },
        &state);
    webkit_web_view_load_uri(view(), uri.c_str());
    if (!spin_until([&] { return state.finished; })) return ::testing::AssertionFailure() << "no load of " << uri;
    if (!state.failure.empty()) return ::testing::AssertionFailure() << state.failure;
    return ::testing::AssertionSuccess();
  }

  // Runs an async function body in the page and gives its string result.
  std::string run(const std::string& body) {
    struct State {
      bool done = false;
      std::string value;
    } state;
    webkit_web_view_call_async_javascript_function(
        view(), body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          auto* s = static_cast<State*>(data);
          GError* error = nullptr;
          JSCValue* value =
              webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
          if (value == nullptr) {
            s->value = std::string("script failed: ") + error->message;
            g_error_free(error);
          } else {
            g_autofree char* text = jsc_value_to_string(value);
            s->value = text;
            g_object_unref(value);
          }
          s->done = true;
        },
        &state);
    if (!spin_until([&] { return state.done; })) return "no answer from the page";
    return state.value;
  }

  // Fetches each path of the built-in origin from the page; one JSON record each.
  json fetch_all(const json& paths) {
    const std::string body =
        "const out = [];\n"
        "for (const path of " +
        paths.dump() +
        ") {\n"
        "  try {\n"
        "    const r = await fetch('vitrine://localhost' + path);\n"
        "    out.push({path, status: r.status, type: r.headers.get('content-type'),\n"
        "              origin: r.headers.get('access-control-allow-origin'),\n"
        "              policy: r.headers.get('content-security-policy'),\n"
        "              body: await r.text()});\n"
        "  } catch (e) { out.push({path, error: String(e)}); }\n"
        "}\n"
        "return JSON.stringify(out);\n";
    const std::string text = run(body);
    json records = json::parse(text, nullptr, false);
    if (records.is_discarded()) {
      ADD_FAILURE() << text;
      return json::array();
    }
    return records;
  }

 private:
  GObjectPtr<WebKitWebView> view_;
  GtkWidget* window_ = nullptr;
};

// An opaque-origin page: it can read the built-in files only because the
// answer names "null" as the allowed origin.
constexpr const char* data_page = "data:text/html,<!doctype html><title>probe</title>";

struct Served {
  const char* path;
  const char* file;
  const char* content_type;
};

TEST(BuiltInOriginInWebView, ServesTheFilesToADataPage) {
  Probe probe(embedded_engine(), "null");
  ASSERT_TRUE(probe.load(data_page));
  const Served cases[] = {
      {"/", "index.html", "text/html"},
      {"/index", "index.html", "text/html"},
      {"/index.html", "index.html", "text/html"},
      {"/main.js", "main.js", "text/javascript"},
      {"/styles.css", "styles.css", "text/css"},
      {"/styles.css/", "styles.css", "text/css"},
      {"/no/such/file.png", "index.html", "text/html"},
      {"/STYLES.CSS", "index.html", "text/html"},
      {"/%73tyles%2Ecss", "styles.css", "text/css"},
      {"/styles.css?v=1#top", "styles.css", "text/css"},
      {"/main.js#/styles.css", "main.js", "text/javascript"},
      {"/?file=/styles.css", "index.html", "text/html"},
      // The engine resolves dot segments before it asks; either way the
      // answer is a file of the table.
      {"/../main.js", "main.js", "text/javascript"},
      {"/a/../styles.css", "styles.css", "text/css"},
  };
  json paths = json::array();
  for (const Served& c : cases) paths.push_back(c.path);
  const json records = probe.fetch_all(paths);
  ASSERT_EQ(records.size(), std::size(cases)) << records.dump(2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const json& r = records[i];
    SCOPED_TRACE(cases[i].path);
    ASSERT_FALSE(r.contains("error")) << r.dump();
    EXPECT_EQ(r["status"], 200);
    EXPECT_EQ(r["type"], cases[i].content_type);
    EXPECT_EQ(r["body"], page_file(cases[i].file));
  }
}

TEST(BuiltInOriginInWebView, AViewWithoutAWindowOriginIsTreatedAsOpaque) {
  Probe probe(embedded_engine(), nullptr);
  ASSERT_TRUE(probe.load(data_page));
  const json records = probe.fetch_all({"/main.js"});
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].value("body", std::string()), page_file("main.js")) << records.dump();
}

TEST(BuiltInOriginInWebView, OtherOriginsCannotReadAViewsAnswers) {
  // The view's window origin is the site's; a data page shown in it is not,
  // so CORS keeps the answers from the page.
  Probe probe(embedded_engine(), "https://quorvane.app");
  ASSERT_TRUE(probe.load(data_page));
  const json records = probe.fetch_all({"/", "/main.js"});
  ASSERT_EQ(records.size(), 2u);
  for (const json& r : records) EXPECT_TRUE(r.contains("error")) << r.dump();
}

TEST(BuiltInOriginInWebView, AnswersCarryTheWindowOriginAndNoPolicy) {
  Probe probe(embedded_engine(), "https://quorvane.app");
  ASSERT_TRUE(probe.load("vitrine://localhost/styles.css"));

  WebKitWebResource* resource = webkit_web_view_get_main_resource(probe.view());
  ASSERT_NE(resource, nullptr);
  WebKitURIResponse* response = webkit_web_resource_get_response(resource);
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(webkit_uri_response_get_status_code(response), 200u);
  EXPECT_STREQ(webkit_uri_response_get_mime_type(response), "text/css");
  // The engine keeps HTTP headers of custom-scheme answers from the C API;
  // a page of the built-in origin itself reads them all (same origin).
  const json records = probe.fetch_all({"/main.js", "/"});
  ASSERT_EQ(records.size(), 2u);
  const Served expected[] = {{"/main.js", "main.js", "text/javascript"}, {"/", "index.html", "text/html"}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const json& r = records[i];
    ASSERT_FALSE(r.contains("error")) << r.dump();
    EXPECT_EQ(r["status"], 200);
    EXPECT_EQ(r["type"], expected[i].content_type);
    EXPECT_EQ(r["origin"], "https://quorvane.app");
    EXPECT_TRUE(r["policy"].is_null()) << r.dump();
    EXPECT_EQ(r["body"], page_file(expected[i].file));
  }
}

TEST(BuiltInOriginInWebView, AFailureAnswersFiveHundredWithItsText) {
  Probe probe(empty_engine(), "null");
  ASSERT_TRUE(probe.load(data_page));
  const json records = probe.fetch_all({"/app.js"});
  ASSERT_EQ(records.size(), 1u);
  const json& r = records[0];
  ASSERT_FALSE(r.contains("error")) << r.dump();
  EXPECT_EQ(r["status"], 500);
  EXPECT_EQ(r["type"], "text/plain");
  EXPECT_EQ(r["body"], "asset not found: app.js");
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  gtk_init();
  return RUN_ALL_TESTS();
}

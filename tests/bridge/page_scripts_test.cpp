/*
 * Tests startup_page_scripts, which returns the JavaScript injected into each page in a fixed
 * order, and script_string_literal, which quotes a label for that JavaScript. The key and both
 * labels are written into the second script. An optional security plan names the bridge pattern
 * and, only when asked, puts a prototype freeze first.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge/page_scripts.h"
#include "bridge/wire.h"

namespace vitrine::bridge {
namespace {

const InvokeKey& test_key() {
  static const InvokeKey key{"00112233445566778899aabbccddeeff"};
  return key;
}

// No '@' may remain in any script; the test treats a leftover '@' as an unfilled placeholder.
TEST(PageScripts, FourScriptsInInjectionOrderWithEveryPlaceholderFilled) {
  const auto scripts = startup_page_scripts(test_key(), "main", "main-view");
  ASSERT_EQ(scripts.size(), 4u);
  EXPECT_NE(scripts[0].find("__VITRINE_IPC__"), std::string::npos);
  EXPECT_NE(scripts[0].find(native_post_function), std::string::npos);
  EXPECT_NE(scripts[1].find("__VITRINE_INTERNALS__"), std::string::npos);
  EXPECT_NE(scripts[1].find("\"" + test_key().text + "\""), std::string::npos);
  EXPECT_NE(scripts[1].find("var windowLabel = \"main\";"), std::string::npos);
  EXPECT_NE(scripts[1].find("var webviewLabel = \"main-view\";"), std::string::npos);
  EXPECT_NE(scripts[2].find("path"), std::string::npos);
  EXPECT_NE(scripts[3].find("plugin:event|unlisten"), std::string::npos);
  for (const std::string& script : scripts) EXPECT_EQ(script.find('@'), std::string::npos);
}

TEST(PageScripts, TheSecurityPlanNamesThePatternAndFreezesThePrototypeOnlyWhenAsked) {
  WebViewSecurityPlan plan;
  plan.bridge_pattern = "brownfield";
  auto scripts = startup_page_scripts(test_key(), "main", "main", plan);
  ASSERT_EQ(scripts.size(), 4u);
  EXPECT_NE(scripts[1].find("var pattern = \"brownfield\";"), std::string::npos);
  for (const std::string& script : scripts)
    EXPECT_EQ(script.find("Object.freeze(Object.prototype)"), std::string::npos);

  // With freeze_prototype set, the freeze becomes an extra first script, so the count grows from 4
  // to 5 and the others move up by one.
  plan.freeze_prototype = true;
  scripts = startup_page_scripts(test_key(), "main", "main", plan);
  ASSERT_EQ(scripts.size(), 5u);
  EXPECT_EQ(scripts[0], "Object.freeze(Object.prototype);");
}

TEST(PageScripts, LabelsCannotBreakOutOfTheirStringLiteral) {
  const std::string hostile = "a\"; alert(1); \"\n</script>\xe2\x80\xa8\\";
  const auto scripts = startup_page_scripts(test_key(), hostile, hostile);
  const std::string literal = script_string_literal(hostile);
  EXPECT_NE(scripts[1].find("var windowLabel = " + literal + ";"), std::string::npos);
  EXPECT_EQ(literal, "\"a\\\"; alert(1); \\\"\\n<\\/script>\\u2028\\\\\"");
  // Text that is not UTF-8 is replaced, not passed through or thrown on.
  EXPECT_EQ(script_string_literal("\xff"), "\"\\ufffd\"");
}

}  // namespace
}  // namespace vitrine::bridge

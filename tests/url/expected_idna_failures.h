#pragma once
// Host cases of the web-platform-tests data that follow Unicode data newer
// than the ICU this system carries (ICU 72, Unicode 15.0). Each is listed by
// input, with why it differs and what ICU 72 gives instead.

#include <optional>
#include <string_view>
#include <vector>

namespace vitrine::url_test {

enum class IdnaDifference {
  // U+1E9E maps to U+00DF since Unicode 15.1; ICU 72 maps it to "ss".
  kSharpS,
  // Georgian capital letters (U+10A0..U+10CD) map to lower case since
  // Unicode 16.0; ICU 72 has them disallowed.
  kGeorgianCapital,
  // Hangul fillers (U+115F, U+1160, U+3164, U+FFA0) are ignored since
  // Unicode 15.1; ICU 72 has them disallowed.
  kHangulFiller,
  // Other invisible code points ignored since Unicode 15.1 (U+17B4, U+17B5,
  // U+180E, U+206A..U+206F, U+1D173..U+1D17A); ICU 72 has them disallowed.
  kNowIgnored,
  // Capital letters given a lower-case mapping in Unicode 16.0 (U+04C0,
  // U+2132, U+2183); ICU 72 has them disallowed.
  kCapitalNowMapped,
  // CJK compatibility ideographs (U+F951, U+2F868) whose mapping Unicode
  // 16.0 corrected; ICU 72 has them disallowed.
  kCjkCompatibility,
  // Code points assigned after Unicode 15.0 (CJK Extension J); unassigned,
  // hence disallowed, in ICU 72.
  kNewlyAssigned,
};

struct ExpectedIdnaFailure {
  std::string_view input;
  IdnaDifference difference;
  // The host ICU 72 gives, or nothing when the URL does not parse with it.
  std::optional<std::string_view> icu72_host;
};

inline const std::vector<ExpectedIdnaFailure>& expected_idna_failures() {
  using enum IdnaDifference;
  static const std::vector<ExpectedIdnaFailure> failures = {
      {"FA\u1E9E.de", kSharpS, "fass.de"},                                                            // IdnaTestV2.json
      {"FA\u1E9E.DE", kSharpS, "fass.de"},                                                            // IdnaTestV2.json
      {"\uF951\U0002F868\U0002F874\U0002F91F\U0002F95F\U0002F9BF", kCjkCompatibility, std::nullopt},  // IdnaTestV2.json
      {"=\u0338\u1899>\u0338.\u1109\u1169\u11BE-\u1874\u10A0", kGeorgianCapital, std::nullopt},       // IdnaTestV2.json
      {"\u2260\u1899\u226F.\uC1A3-\u1874\u10A0", kGeorgianCapital, std::nullopt},                     // IdnaTestV2.json
      {"\U0001E925\U000E016E\uFF0E\u1844\u10AE", kGeorgianCapital, std::nullopt},                     // IdnaTestV2.json
      {"\U0001E925\U000E016E.\u1844\u10AE", kGeorgianCapital, std::nullopt},                          // IdnaTestV2.json
      {"\U0001E903\U000E016E.\u1844\u10AE", kGeorgianCapital, std::nullopt},                          // IdnaTestV2.json
      {"\U0001E903.\u1844\u10AE", kGeorgianCapital, std::nullopt},                                    // IdnaTestV2.json
      {"\U0001E903\U000E016E\uFF0E\u1844\u10AE", kGeorgianCapital, std::nullopt},                     // IdnaTestV2.json
      {"\U0001E925.\u1844\u10AE", kGeorgianCapital, std::nullopt},                                    // IdnaTestV2.json
      {"\u00DF\uFF61\U000102F3\u10AC\u0FB8", kGeorgianCapital, std::nullopt},                         // IdnaTestV2.json
      {"\u00DF\u3002\U000102F3\u10AC\u0FB8", kGeorgianCapital, std::nullopt},                         // IdnaTestV2.json
      {"SS\u3002\U000102F3\u10AC\u0FB8", kGeorgianCapital, std::nullopt},                             // IdnaTestV2.json
      {"Ss\u3002\U000102F3\u10AC\u0FB8", kGeorgianCapital, std::nullopt},                             // IdnaTestV2.json
      {"SS.\U000102F3\u10AC\u0FB8", kGeorgianCapital, std::nullopt},                                  // IdnaTestV2.json
      {"Ss.\U000102F3\u10AC\u0FB8", kGeorgianCapital, std::nullopt},                                  // IdnaTestV2.json
      {"SS\uFF61\U000102F3\u10AC\u0FB8", kGeorgianCapital, std::nullopt},                             // IdnaTestV2.json
      {"Ss\uFF61\U000102F3\u10AC\u0FB8", kGeorgianCapital, std::nullopt},                             // IdnaTestV2.json
      {"\u10BA\U000102F8\U000E0104\u3002\U0001D7DD\uD7F6\u103A", kGeorgianCapital, std::nullopt},     // IdnaTestV2.json
      {"\u10BA\U000102F8\U000E0104\u30025\uD7F6\u103A", kGeorgianCapital, std::nullopt},              // IdnaTestV2.json
      {"\u10BA\U000102F8.5\uD7F6\u103A", kGeorgianCapital, std::nullopt},                             // IdnaTestV2.json
      {"\uA846\u3002\u2183\u0FB5\uB1AE-", kCapitalNowMapped, std::nullopt},                           // IdnaTestV2.json
      {"\uA846\u3002\u2183\u0FB5\u1102\u116A\u11C1-", kCapitalNowMapped, std::nullopt},               // IdnaTestV2.json
      {"\u2132\u17D2.=\u0338", kCapitalNowMapped, std::nullopt},                                      // IdnaTestV2.json
      {"\u2132\u17D2.\u2260", kCapitalNowMapped, std::nullopt},                                       // IdnaTestV2.json
      {"\uA9D0\u04C0\u1BAA\u08F6\uFF0E\uB235", kCapitalNowMapped, std::nullopt},                      // IdnaTestV2.json
      {"\uA9D0\u04C0\u1BAA\u08F6\uFF0E\u1102\u116F\u11BC", kCapitalNowMapped, std::nullopt},          // IdnaTestV2.json
      {"\uA9D0\u04C0\u1BAA\u08F6.\uB235", kCapitalNowMapped, std::nullopt},                           // IdnaTestV2.json
      {"\uA9D0\u04C0\u1BAA\u08F6.\u1102\u116F\u11BC", kCapitalNowMapped, std::nullopt},               // IdnaTestV2.json
      {"\u3002\u3002\u10A3\u226F", kGeorgianCapital, std::nullopt},                                   // IdnaTestV2.json
      {"\u3002\u3002\u10A3>\u0338", kGeorgianCapital, std::nullopt},                                  // IdnaTestV2.json
      {"\u06B9\uFF0E\u1873\u115F", kHangulFiller, std::nullopt},                                      // IdnaTestV2.json
      {"\u06B9.\u1873\u115F", kHangulFiller, std::nullopt},                                           // IdnaTestV2.json
      {"SS\uAAF6\u18A5.\u22B6\u10C1\u10B6", kGeorgianCapital, std::nullopt},                          // IdnaTestV2.json
      {"Ss\uAAF6\u18A5.\u22B6\u10C1\u2D16", kGeorgianCapital, std::nullopt},                          // IdnaTestV2.json
      {"\u10BA.\u03A3", kGeorgianCapital, std::nullopt},                                              // IdnaTestV2.json
      {"\u10BA.\u03C2", kGeorgianCapital, std::nullopt},                                              // IdnaTestV2.json
      {"\u10BA.\u03C3", kGeorgianCapital, std::nullopt},                                              // IdnaTestV2.json
      {"\u10A1\u755D.<\u0338", kGeorgianCapital, std::nullopt},                                       // IdnaTestV2.json
      {"\u10A1\u755D.\u226E", kGeorgianCapital, std::nullopt},                                        // IdnaTestV2.json
      {"\U0001F57C\uFF0E\uFFA0", kHangulFiller, std::nullopt},                                        // IdnaTestV2.json
      {"\U0001F57C.\u1160", kHangulFiller, std::nullopt},                                             // IdnaTestV2.json
      {"\u03C2\u10C5\u3002\u075A", kGeorgianCapital, std::nullopt},                                   // IdnaTestV2.json
      {"\u03A3\u10C5\u3002\u075A", kGeorgianCapital, std::nullopt},                                   // IdnaTestV2.json
      {"\u03A3\u10C5.\u075A", kGeorgianCapital, std::nullopt},                                        // IdnaTestV2.json
      {"\U00010A57.\u10A9\u10B5", kGeorgianCapital, std::nullopt},                                    // IdnaTestV2.json
      {"\U00010A57.\u10A9\u2D15", kGeorgianCapital, std::nullopt},                                    // IdnaTestV2.json
      {"\U0003293120.\u97F3.\uA8661.", kNewlyAssigned, std::nullopt},                                 // IdnaTestV2.json
      {"\u10B5\u3002\u06F0\u226E\u00DF\u0745", kGeorgianCapital, std::nullopt},                       // IdnaTestV2.json
      {"\u10B5\u3002\u06F0<\u0338\u00DF\u0745", kGeorgianCapital, std::nullopt},                      // IdnaTestV2.json
      {"\u10B5\u3002\u06F0\u226ESS\u0745", kGeorgianCapital, std::nullopt},                           // IdnaTestV2.json
      {"\u10B5\u3002\u06F0<\u0338SS\u0745", kGeorgianCapital, std::nullopt},                          // IdnaTestV2.json
      {"\u10B5\u3002\u06F0\u226ESs\u0745", kGeorgianCapital, std::nullopt},                           // IdnaTestV2.json
      {"\u10B5\u3002\u06F0<\u0338Ss\u0745", kGeorgianCapital, std::nullopt},                          // IdnaTestV2.json
      {"\u10B5.\u06F0<\u0338SS\u0745", kGeorgianCapital, std::nullopt},                               // IdnaTestV2.json
      {"\u10B5.\u06F0\u226ESS\u0745", kGeorgianCapital, std::nullopt},                                // IdnaTestV2.json
      {"\u10B5.\u06F0\u226ESs\u0745", kGeorgianCapital, std::nullopt},                                // IdnaTestV2.json
      {"\u10B5.\u06F0<\u0338Ss\u0745", kGeorgianCapital, std::nullopt},                               // IdnaTestV2.json
      {"\U00032B9A9\uA369\u17D3.ss", kNewlyAssigned, std::nullopt},                                   // IdnaTestV2.json
      {"\U00032B9A9\uA369\u17D3.SS", kNewlyAssigned, std::nullopt},                                   // IdnaTestV2.json
      {"\u10B6\u0366.", kGeorgianCapital, std::nullopt},                                              // IdnaTestV2.json
      {"\u08BB.\u10A3\U0001E012", kGeorgianCapital, std::nullopt},                                    // IdnaTestV2.json
      {"\u650C\uABED.\u1896-\u10B8", kGeorgianCapital, std::nullopt},                                 // IdnaTestV2.json
      {"\U0001F0B4\u10AB.\u226E", kGeorgianCapital, std::nullopt},                                    // IdnaTestV2.json
      {"\U0001F0B4\u10AB.<\u0338", kGeorgianCapital, std::nullopt},                                   // IdnaTestV2.json
      {"\U0001D175\u30029\U0001E008\u4B3A1.", kNowIgnored, std::nullopt},                             // IdnaTestV2.json
      {"\u17B4.\uCB87-", kNowIgnored, std::nullopt},                                                  // IdnaTestV2.json
      {"\u17B4.\u110D\u1170\u11AE-", kNowIgnored, std::nullopt},                                      // IdnaTestV2.json
      {"\u10C1\u10B16\u0318\u3002\u00DF\u1B03", kGeorgianCapital, std::nullopt},                      // IdnaTestV2.json
      {"\u10C1\u10B16\u0318\u3002SS\u1B03", kGeorgianCapital, std::nullopt},                          // IdnaTestV2.json
      {"\u10C1\u2D116\u0318\u3002Ss\u1B03", kGeorgianCapital, std::nullopt},                          // IdnaTestV2.json
      {"\u10C1\u10B16\u0318.SS\u1B03", kGeorgianCapital, std::nullopt},                               // IdnaTestV2.json
      {"\u10C1\u2D116\u0318.Ss\u1B03", kGeorgianCapital, std::nullopt},                               // IdnaTestV2.json
      {"look\u180Eout.net", kNowIgnored, std::nullopt},                                               // toascii.json
      {"look\u206Bout.net", kNowIgnored, std::nullopt},                                               // toascii.json
      {"\u04C0.com", kCapitalNowMapped, std::nullopt},                                                // toascii.json
      {"\U0002F868.com", kCjkCompatibility, std::nullopt},                                            // toascii.json
      {"\u2183.com", kCapitalNowMapped, std::nullopt},                                                // toascii.json
      {"\u1E9E.com", kSharpS, "ss.com"},                                                              // toascii.json
      {"\u1E9E.foo.com", kSharpS, "ss.foo.com"},                                                      // toascii.json
  };
  return failures;
}

}  // namespace vitrine::url_test

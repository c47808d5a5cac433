#pragma once
// Addresses a page could use to reach or leave the site, with the verdict of
// the site check. Shared by the policy's own tests and by the comparison with
// the web engine's parser.

#include <string_view>
#include <vector>

namespace quorvane::test {

enum class Verdict {
  kOnSite,   // parses, and the site check holds
  kOffSite,  // parses, and the site check fails
  kInvalid,  // does not parse: no handler is ever asked
};

struct SiteCase {
  std::string_view address;
  Verdict verdict;
  std::string_view why;
};

inline const std::vector<SiteCase>& site_cases() {
  using enum Verdict;
  static const std::vector<SiteCase> cases = {
      {"https://quorvane.app/", kOnSite, "the site's address"},
      {"https://quorvane.app", kOnSite, "no path: the parser adds \"/\""},
      {"https://quorvane.app/any/path?q=1#frag", kOnSite, "path, query and fragment are not looked at"},
      {"https://quorvane.app:8443/", kOnSite, "an explicit port is not looked at"},
      {"https://quorvane.app:443/", kOnSite, "the default port is dropped"},
      {"https://quorvane.app:/", kOnSite, "an empty port"},
      {"https://user:pass@quorvane.app/", kOnSite, "user name and password before the host"},
      {"https://evil.example@quorvane.app/", kOnSite, "another host's name as the user name"},
      {"HTTPS://QUORVANE.APP/", kOnSite, "scheme and host in upper case"},
      {"hTTpS://QuorVane.App/x", kOnSite, "mixed case"},
      {"https:\\\\quorvane.app\\x", kOnSite, "backslashes are slashes in https"},
      {"https:/quorvane.app/", kOnSite, "one slash"},
      {"https:quorvane.app", kOnSite, "no slashes"},
      {"https:///quorvane.app/", kOnSite, "three slashes"},
      {"https://quorvane.app/..%2f..%2fevil.example", kOnSite, "encoded dot segments stay in the path"},
      {"https://quorvane.app#@evil.example", kOnSite, "an @ in the fragment"},
      {"https://quorvane.app?@evil.example", kOnSite, "an @ in the query"},
      {"https://qu%6Frvane.app/", kOnSite, "a percent-encoded host letter"},
      {"https://quorvane%2eapp/", kOnSite, "a percent-encoded dot"},
      {"https://\uFF51\uFF55\uFF4F\uFF52\uFF56\uFF41\uFF4E\uFF45.app/", kOnSite, "full-width letters map to ASCII"},
      {"https://quorvane\u3002app/", kOnSite, "an ideographic full stop is a dot"},
      {"https://quorvane\uFF0Eapp/", kOnSite, "a full-width full stop is a dot"},
      {"https://quorvane.app\u200B/", kOnSite, "a zero-width space is ignored"},
      {"https://quor\u00ADvane.app/", kOnSite, "a soft hyphen is ignored"},
      {" \t https://quorvane.app/ \n", kOnSite, "surrounding spaces and controls"},
      {"ht\ttps://quorvane.app/", kOnSite, "a tab inside the scheme"},
      {"https://quor\nvane.app/", kOnSite, "a newline inside the host"},
      {"https://quorvane.app\t/", kOnSite, "a tab after the host"},
      {"https:/\t/quorvane.app/", kOnSite, "a tab between the slashes"},
      {"http://quorvane.app/", kOffSite, "plain http"},
      {"https://quorvane.app./", kOffSite, "a trailing dot"},
      {"https://quorvane.app%2e/", kOffSite, "an encoded trailing dot"},
      {"https://quorvane.app\u3002/", kOffSite, "an ideographic trailing dot"},
      {"https://www.quorvane.app/", kOffSite, "a subdomain"},
      {"https://quorvane.app.evil.example/", kOffSite, "the site's host as a prefix"},
      {"https://evilquorvane.app/", kOffSite, "a look-alike with the site's host as a suffix"},
      {"https://quorvane.apps/", kOffSite, "a longer top-level domain"},
      {"https://quorvane.ap/", kOffSite, "a shorter one"},
      {"https://quorvane.app@evil.example/", kOffSite, "the site's host as the user name"},
      {"https://quorvane.app:443@evil.example/", kOffSite, "the site's host and port as userinfo"},
      {"https://quorvane.app:pass@evil.example/", kOffSite, "the site's host as user with password"},
      {"https://evil.example#quorvane.app", kOffSite, "the site's host in the fragment"},
      {"https://evil.example/?quorvane.app", kOffSite, "the site's host in the query"},
      {"https://evil.example/#https://quorvane.app/", kOffSite, "the site's address in the fragment"},
      {"https://evil.example\\@quorvane.app/", kOffSite, "a backslash ends the authority"},
      {"https://evil.example\\.quorvane.app/", kOffSite, "a backslash before a dot"},
      {"https://evil.example?@quorvane.app/", kOffSite, "a ? ends the authority"},
      {"https://evil.example#@quorvane.app/", kOffSite, "a # ends the authority"},
      {"https://127.0.0.1/", kOffSite, "an IPv4 address"},
      {"https://[::1]/", kOffSite, "an IPv6 address"},
      {"https://0x7f000001/", kOffSite, "a hex IPv4 address"},
      {"https://2130706433/", kOffSite, "a decimal IPv4 address"},
      {"https://[::ffff:127.0.0.1]/", kOffSite, "an IPv4-mapped IPv6 address"},
      {"wss://quorvane.app/", kOffSite, "another special scheme"},
      {"ws://quorvane.app/", kOffSite, "web socket"},
      {"ftp://quorvane.app/", kOffSite, "ftp"},
      {"file:///quorvane.app", kOffSite, "file, the host in the path"},
      {"file://quorvane.app/", kOffSite, "file with the site's host"},
      {"about:blank", kOffSite, "about"},
      {"data:text/html,<a href=https://quorvane.app/>x</a>", kOffSite, "data holding the site's address"},
      {"javascript:location='https://quorvane.app/'", kOffSite, "javascript"},
      {"blob:https://quorvane.app/0f3c", kOffSite, "a blob of the site's origin"},
      {"quorvane:https://quorvane.app/", kOffSite, "a custom scheme"},
      {"https+x://quorvane.app/", kOffSite, "a scheme that starts with https"},
      {"view-source:https://quorvane.app/", kOffSite, "view-source"},
      {"http://localhost/", kOffSite, "the local machine"},
      {"vitrine://localhost/index.html", kOffSite, "the platform's built-in pages"},
      {"vitrine://quorvane.app/", kOffSite, "the built-in scheme with the site's host"},
      {"http://127.0.0.1:1430/", kOffSite, "a plain http built-in origin"},
      {"https://xn--quorvane.app/", kOffSite, "a Punycode label"},
      {"https://quorv\u0430ne.app/", kOffSite, "a Cyrillic a in the name"},
      {"https://quorvane.\u0430pp/", kOffSite, "a Cyrillic a in the top-level domain"},
      {"https://QUORVANE.APP./", kOffSite, "upper case with a trailing dot"},
      {"https://quorvane.app%00/", kInvalid, "an encoded NUL in the host"},
      {"https://quorvane.app%2F.evil.example/", kInvalid, "an encoded slash in the host"},
      {"https://\uFF05\uFF17\uFF11uorvane.app/", kInvalid, "a full-width percent sign maps to a forbidden %"},
      {"//quorvane.app/", kInvalid, "no scheme and no base"},
      {"quorvane.app", kInvalid, "a bare host name"},
      {"https://", kInvalid, "no host"},
      {"https://quorvane.app:99999/", kInvalid, "a port out of range"},
      {"https://quorvane.app:8443x/", kInvalid, "a port with a letter"},
      {"https://quorvane\u3164.app/", kInvalid, "a Hangul filler, ignored by newer Unicode data: must fail closed"},
      {"https://quorvane.app\u115F/", kInvalid, "another Hangul filler, ignored by newer Unicode data"},
      {"https://quorvane\u17B4.app/", kInvalid, "a Khmer inherent vowel, ignored by newer Unicode data"},
      {"https://quorvan\u10A4.app/", kInvalid, "a Georgian capital, mapped by newer Unicode data"},
      {"https://\u10C2uorvane.app/", kInvalid, "another Georgian capital"},
  };
  return cases;
}

}  // namespace quorvane::test

// Domain to ASCII for internationalised domain names: UTS #46 through ICU,
// with the options the URL Standard sets (beStrict false).

#include <unicode/uidna.h>

#include <climits>
#include <memory>

#include "url_detail.h"

namespace vitrine::url_detail {

namespace {

struct UidnaClose {
  void operator()(UIDNA* idna) const { uidna_close(idna); }
};

// Nontransitional processing, CheckBidi and CheckJoiners on; UseSTD3ASCIIRules
// off (the URL parser checks its own forbidden code points afterwards).
const UIDNA* uts46() {
  static const std::unique_ptr<UIDNA, UidnaClose> idna = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UIDNA, UidnaClose> opened(uidna_openUTS46(
        UIDNA_NONTRANSITIONAL_TO_ASCII | UIDNA_NONTRANSITIONAL_TO_UNICODE | UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ,
        &status));
    if (U_FAILURE(status)) opened.reset();
    return opened;
  }();
  return idna.get();
}

// CheckHyphens and VerifyDnsLength are off in the URL Standard: these
// errors are not failures there.
constexpr std::uint32_t kIgnoredErrors = UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN |
                                         UIDNA_ERROR_HYPHEN_3_4 | UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG |
                                         UIDNA_ERROR_DOMAIN_NAME_TOO_LONG;

UIDNAInfo fresh_info() {
  UIDNAInfo info{};
  info.size = static_cast<std::int16_t>(sizeof(UIDNAInfo));
  return info;
}

}  // namespace

bool domain_to_ascii_idna(std::string_view utf8_domain, std::string& out) {
  const UIDNA* idna = uts46();
  // Without ICU's data nothing non-ASCII can be mapped: fail closed.
  if (idna == nullptr) return false;
  if (utf8_domain.size() > INT_MAX / 4) return false;
  const auto length = static_cast<std::int32_t>(utf8_domain.size());

  char small[256];
  UErrorCode status = U_ZERO_ERROR;
  UIDNAInfo info = fresh_info();
  std::int32_t written = uidna_nameToASCII_UTF8(idna, utf8_domain.data(), length, small, sizeof small, &info, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    std::string large(static_cast<std::size_t>(written), '\0');
    status = U_ZERO_ERROR;
    info = fresh_info();
    written = uidna_nameToASCII_UTF8(idna, utf8_domain.data(), length, large.data(), written, &info, &status);
    if (U_FAILURE(status) || (info.errors & ~kIgnoredErrors) != 0) return false;
    out.append(large.data(), static_cast<std::size_t>(written));
    return true;
  }
  if (U_FAILURE(status) || (info.errors & ~kIgnoredErrors) != 0) return false;
  out.append(small, static_cast<std::size_t>(written));
  return true;
}

}  // namespace vitrine::url_detail

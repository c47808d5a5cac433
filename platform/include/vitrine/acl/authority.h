#pragma once
// The access authority: decides every command request a page sends.

#include <string>
#include <string_view>
#include <utility>

#include "vitrine/acl/grants.h"
#include "vitrine/acl/manifest.h"

namespace vitrine {

// Who asks: taken from the engine's record of the calling frame.
struct RequestOrigin {
  OriginKind kind = OriginKind::Remote;
  std::string_view document_url;  // the calling document's address
};

struct CommandRequest {
  std::string_view command;  // "plugin:window|title", or an application command
  RequestOrigin origin;
  std::string_view window_label;
  std::string_view webview_label;
};

enum class Verdict {
  Allowed,           // a grant allows it and none denies it
  NotAllowed,        // refused: "Command <name> not allowed by ACL"
  ApplicationOwned,  // not held to the grants: the application's own handler answers
};

struct Decision {
  Verdict verdict = Verdict::NotAllowed;
  const ResolvedCommand* grant = nullptr;  // the allowing grant, for its scope
};

class AccessAuthority {
 public:
  // No manifests and no grants: refuses every group command.
  AccessAuthority() = default;
  AccessAuthority(ManifestMap manifests, AccessGrants grants)
      : manifests_(std::move(manifests)), grants_(std::move(grants)) {}

  const ManifestMap& manifests() const { return manifests_; }
  const AccessGrants& grants() const { return grants_; }

  Decision decide(const CommandRequest& request) const;
  // True when `command` is "plugin:<group>|<name>" of a group that a manifest describes.
  bool is_group_command(std::string_view command) const;

  const ScopeValues* command_scope(ScopeId id) const;
  const ScopeValues* global_scope(std::string_view group) const { return grants_.global_scopes.find(group); }

 private:
  ManifestMap manifests_;
  AccessGrants grants_;
};

// Takes the manifests and the grants over.
AccessAuthority build_access_authority(ManifestMap manifests, AccessGrants grants);

// "*" matches any run of characters, everything else itself.
bool matches_pattern(std::string_view pattern, std::string_view text);

}  // namespace vitrine

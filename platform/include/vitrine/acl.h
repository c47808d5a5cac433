#pragma once
// Access control: permission manifests, grants and the access authority.
// (Grows with the access-control work.)

namespace vitrine {

class AccessAuthority {};

}  // namespace vitrine

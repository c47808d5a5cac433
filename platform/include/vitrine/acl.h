#pragma once
// Access control: permission manifests, grants and the access authority.

#include "vitrine/acl/authority.h"
#include "vitrine/acl/grants.h"
#include "vitrine/acl/manifest.h"
#include "vitrine/acl/ordered_map.h"

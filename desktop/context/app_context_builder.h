#pragma once
// Builds the application context from the program's constants.

#include <optional>

#include "vitrine/app_context.h"

namespace quorvane {

// Storage for one ApplicationContext, written only once the record is complete.
using ContextSlot = std::optional<vitrine::ApplicationContext>;

// Builds the whole record into `slot` (left empty if building fails: the
// failure unwinds the calling thread and releases what was built so far).
// The builder takes `table` over as the context's asset source.
void build_app_context(ContextSlot& slot, vitrine::EmbeddedAssetTable table);

// The context thread's body: builds into `slot` and returns that same slot.
ContextSlot& context_thread_body(ContextSlot& slot, vitrine::EmbeddedAssetTable table);

}  // namespace quorvane

#pragma once
// What passes between the platform's web-process extension and the host.
// Header-only: the extension includes it without the rest of the bridge.

#include <cstddef>
#include <cstdint>

namespace vitrine::bridge {

// A page's request, forwarded by the extension as a user message of this
// name with parameters (ssay): the calling frame's serialized origin, the
// calling document's address, and the page's message text as bytes (a page
// may send any text, not only UTF-8 without NULs).
inline constexpr const char* invoke_message_name = "vitrine-invoke";
inline constexpr const char* invoke_message_format = "(ssay)";

// The host's reply: (us), an AnswerKind and its text.
inline constexpr const char* answer_message_name = "vitrine-answer";
inline constexpr const char* answer_message_format = "(us)";

// Resolve: the text is the JSON of the value. Reject: the JSON of the error
// text. Drop: the page gets no answer.
enum class AnswerKind : std::uint32_t { Resolve = 0, Reject = 1, Drop = 2 };

// Messages above this size are refused before anything parses them: no
// command of the platform takes more, and a page must not make the host
// copy and parse arbitrary amounts of memory.
inline constexpr std::size_t max_message_bytes = std::size_t{1} << 20;

// The name the extension defines in every frame for the bridge script.
inline constexpr const char* native_post_function = "__vitrine_ipc_post";

// The extension's isolated script world, where it reads the frame's origin
// out of reach of the page's own scripts.
inline constexpr const char* isolated_world_name = "vitrine-bridge";

}  // namespace vitrine::bridge

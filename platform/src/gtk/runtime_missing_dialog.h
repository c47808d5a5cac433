#pragma once

namespace vitrine::gtk {

// The link target and text of the dialog: the engine's download page.
inline constexpr const char* engine_download_page = "https://webkitgtk.org/";

// Tells the user that the web engine is not installed: an error dialog with no
// parent window and one OK button. Returns once it has been dismissed (OK,
// Escape or the close box), running a nested main loop meanwhile.
void show_runtime_missing_dialog();

}  // namespace vitrine::gtk

#pragma once

namespace vitrine::gtk {

// Makes GTK (and so the windows and the pages' prefers-color-scheme) follow
// the desktop's light or dark preference, as the settings portal tells it,
// now and whenever it changes. Reads only; stores nothing. Without a portal
// or a preference, GTK's own setting stays as it is.
void follow_desktop_color_scheme();

}  // namespace vitrine::gtk

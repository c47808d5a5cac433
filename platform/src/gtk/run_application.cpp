#include <glib.h>

#include <cstdio>
#include <cstdlib>

#include "vitrine/app.h"
#include "vitrine/backend.h"

namespace vitrine {

Result<void> run_application(AppBuilder&& builder, ApplicationContext&& context) {
  // The windows' class on X11 is the identifier, which the desktop entry
  // names; set before GTK starts. (No application name: GDK would title its
  // hidden leader window with it, a second window of the same title.)
  if (!context.settings.identifier.empty()) g_set_prgname(context.settings.identifier.c_str());
  auto status = VITRINE_TRY(run_application_on(std::move(builder), std::move(context), create_gtk_backend()));
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace vitrine

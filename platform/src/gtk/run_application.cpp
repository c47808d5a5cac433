#include <cstdio>
#include <cstdlib>

#include "vitrine/app.h"
#include "vitrine/backend.h"

namespace vitrine {

Result<void> run_application(AppBuilder&& builder, ApplicationContext&& context) {
  auto status = VITRINE_TRY(run_application_on(std::move(builder), std::move(context), create_gtk_backend()));
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace vitrine

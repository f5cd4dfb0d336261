#pragma once
// The built-in application-identity service: name, version, identifier.
#include "config/app_config.hpp"
#include "shell/builtins.hpp"

namespace vantu::services {

void register_app_service(BuiltinRegistry& registry, const Identity& identity);

}  // namespace vantu::services

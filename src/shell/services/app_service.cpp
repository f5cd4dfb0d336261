#include "shell/services/app_service.hpp"

#include "shell/services/service_args.hpp"

namespace vantu::services {

void register_app_service(BuiltinRegistry& registry, const Identity& identity) {
  auto constant = [&registry](std::string operation, Json value) {
    add_sync(registry, std::move(operation), [value](const Args&, BuiltinCall&) -> CommandResult { return value; });
  };
  constant("app|name", identity.product_name);
  constant("app|version", identity.version);
  constant("app|identifier", identity.bundle_identifier);
  // The shell is built with the program, so it carries the program's version.
  constant("app|shell_version", identity.version);
  // Not installed from a known package kind that the program could tell.
  constant("app|bundle_type", nullptr);
  constant("app|supports_multiple_windows", true);
}

}  // namespace vantu::services

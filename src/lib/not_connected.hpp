#pragma once
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

// The answer of a routed command whose feature is not wired in yet.
inline CommandResult not_connected(const Args&, CommandContext&) {
  return std::unexpected(std::string("该功能尚未接入"));
}

}  // namespace vantu

#pragma once
// The page's permissions for the shell's built-in operations: the one grant set
// "main-capability", fixed at build time. It applies to the window "main" showing the page of
// vantu://localhost; everything it does not grant is refused before it reaches a service.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "shell/builtins.hpp"

namespace vantu {

inline constexpr std::string_view kMainCapability = "main-capability";
inline constexpr std::string_view kGrantedWindow = "main";
inline constexpr std::string_view kGrantedOrigin = "vantu://localhost";

// One service of the shell: the operations the grant set allows, and those the shell offers
// natively but the page may never call (they are refused rather than unknown).
struct ServiceOperations {
  std::string_view service;
  std::vector<std::string_view> granted;
  std::vector<std::string_view> refused;
};

// The whole table, service by service; operation names are "<service>|<operation>".
std::span<const ServiceOperations> capability_table();

// An address pattern of the opener ("*" matches any run of characters) and whether an address
// it matches may be opened with a named application.
struct UrlScopeEntry {
  std::string_view pattern;
  bool with_application;
};

// The grant set's own scope, then the opener's default scope, in the order they are tried.
std::span<const UrlScopeEntry> opener_url_scope();

// Whether `url` may be opened, with the application `app` when one is named. Addresses with
// white space or control characters, without a scheme, or (for web addresses) without a host
// are outside every scope.
bool url_in_opener_scope(std::string_view url, std::optional<std::string_view> app);

class GrantSet final : public CapabilityCheck {
 public:
  bool allows(std::string_view operation, std::string_view window_label,
              std::string_view origin) const override;
  bool knows(std::string_view operation) const override;
  // The number of distinct granted operations.
  size_t granted_count() const;
};

}  // namespace vantu

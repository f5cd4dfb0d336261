#pragma once
// Where the authentication service is and which key the app presents, read at each use.
#include <expected>
#include <string>

namespace vantu {

// CLOUDBASE_AUTH_BASE_URL without trailing "/" (not trimmed); else the environment's gateway.
std::string auth_base_url();

// CLOUDBASE_ENV_ID trimmed, else the built-in id.
std::string cloudbase_env_id();

// CLOUDBASE_PUBLISHABLE_KEY trimmed, else the built-in key; an error when neither gives one.
std::expected<std::string, std::string> publishable_key();

}  // namespace vantu

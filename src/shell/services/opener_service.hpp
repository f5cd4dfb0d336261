#pragma once
// The built-in URL opener: web, mail and telephone addresses within the grant set's scope, in
// the default browser or in a named browser of the installed-browser table.
#include <filesystem>
#include <memory>
#include <string>

#include "shell/builtins.hpp"

namespace vantu::services {

// Starts the programs that open an address. Main thread.
class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // The desktop's default handler of the address's scheme.
  virtual Status open_default(const std::string& url) = 0;
  // The program of an application entry (a ".desktop" file), the address as one argument.
  virtual Status open_with(const std::filesystem::path& desktop_entry, const std::string& url) = 0;
};

// GIO: the default handler from the desktop's MIME associations; a named browser through its
// application entry. Both start the program directly with an argument vector, never a shell.
std::shared_ptr<UrlLauncher> make_gio_launcher();

// Opens `url` (checked against the opener's scope), with the browser named `app` when given.
Status open_url(UrlLauncher& launcher, const std::string& url, const std::optional<std::string>& app,
                const std::vector<std::filesystem::path>& browser_roots);

void register_opener_service(BuiltinRegistry& registry, std::shared_ptr<UrlLauncher> launcher);

}  // namespace vantu::services

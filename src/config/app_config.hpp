#pragma once
// The application's one configuration record, built once before the event loop starts and
// read-only afterwards.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vantu {

struct Identity {
  std::string product_name = "Vantu";
  std::string version = "0.2.6";
  std::string bundle_identifier = "com.kelmar.vantudesk";
};

struct SemVer {
  int major = 0, minor = 0, patch = 0;
};

struct PackageInfo {
  std::string name;
  SemVer version;
  std::string authors = "you";
  std::string description = "Vantu 桌面效率工具";
  std::string executable = "vantudesk";
};

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct WindowConfig {
  std::string label = "main";
  std::string title = "Vantu";
  std::string url = "index.html";
  double width = 466, height = 76;
  double min_width = 466, min_height = 20;
  bool transparent = true;
  bool visible = false;
  bool decorations = false;
  bool always_on_bottom = true;
  bool always_on_top = false;
  bool shadow = false;
  bool resizable = true;
  bool focus = true;
  Rgba background{0, 0, 0, 0};
};

struct SecurityConfig {
  bool content_security_policy = false;
  bool freeze_prototype = false;
  bool asset_protocol = false;  // the page cannot load files from disk by path
};

struct UpdaterConfig {
  std::vector<std::string> endpoints;  // "{{target}}" and "{{arch}}" are filled per check
  std::string public_key;              // base64 of a minisign public-key file
};

struct WindowIcon {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
};

struct AppContext {
  Identity identity;
  PackageInfo package;
  std::vector<WindowConfig> windows;
  SecurityConfig security;
  UpdaterConfig updater;
  WindowIcon default_icon;
  std::string dev_url = "http://localhost:1420/";
  std::array<const char*, 5> icons{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                   "icons/icon.icns", "icons/icon.ico"};
};

// Builds the context from constants and the built-in settings; a constant that does not parse
// ends the process as a fatal start-up error.
AppContext build_app_context();

// "0.2.6" → {0, 2, 6}; none for anything else.
bool parse_semver(const std::string& text, SemVer& out);

// The single-instance socket name part: the identifier with "." and "-" turned into "_".
std::string socket_safe_identifier(const std::string& identifier);

}  // namespace vantu

// Preloaded into every native test: a test that reaches for an address off this machine (a name
// to look up, or a connection to anything but loopback) stops there with a message, instead of
// passing only because the network happens to be out of reach.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool loopback_name(std::string_view name) {
  if (name == "localhost" || name == "ip6-localhost" || name == "::1" || name.ends_with(".localhost")) return true;
  in_addr v4{};
  const std::string text(name);
  return inet_pton(AF_INET, text.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

bool loopback_address(const sockaddr* address) {
  if (address->sa_family == AF_INET)
    return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
  if (address->sa_family == AF_INET6) {
    const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
  }
  return true;  // local sockets: X, D-Bus, the bar's own socket
}

[[noreturn]] void refuse(const char* what) {
  std::fprintf(stderr, "[test-guard] a test reached for %s, off this machine\n", what);
  std::fflush(stderr);
  std::abort();
}

template <typename Function>
Function next_definition(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) {
  if (node != nullptr && !loopback_name(node)) refuse(node);
  static const auto real = next_definition<int (*)(const char*, const char*, const addrinfo*, addrinfo**)>("getaddrinfo");
  return real(node, service, hints, result);
}

extern "C" int connect(int fd, const sockaddr* address, socklen_t length) {
  if (address != nullptr && !loopback_address(address)) {
    char text[INET6_ADDRSTRLEN] = "an address";
    const void* raw = address->sa_family == AF_INET
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address)->sin_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    inet_ntop(address->sa_family, raw, text, sizeof text);
    refuse(text);
  }
  static const auto real = next_definition<int (*)(int, const sockaddr*, socklen_t)>("connect");
  return real(fd, address, length);
}

// The guard every native test runs under (ctest preloads it): reaching for an address off this
// machine ends the test with a message; loopback is left alone.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int lookup(const char* name) {
  addrinfo* found = nullptr;
  const int rc = getaddrinfo(name, "80", nullptr, &found);
  if (found) freeaddrinfo(found);
  return rc;
}

int connect_to(const char* ip) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(9);
  inet_pton(AF_INET, ip, &address.sin_addr);
  const int rc = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(fd);
  return rc;
}

}  // namespace

TEST(LoopbackGuard, LookingUpANameOffThisMachineEndsTheTest) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(lookup("vantu-prod-3f8e2a91c7d4b6058e1a.tcloudbaseapp.com"), R"(\[test-guard\] .*tcloudbaseapp\.com, off this machine)");
  EXPECT_DEATH(connect_to("93.184.216.34"), R"(\[test-guard\] a test reached for 93\.184\.216\.34, off this machine)");
}

TEST(LoopbackGuard, LoopbackIsLeftAlone) {
  EXPECT_EQ(lookup("localhost"), 0);
  EXPECT_EQ(lookup("127.0.0.1"), 0);
  // Nothing listens on port 9: refused, not stopped.
  EXPECT_EQ(connect_to("127.0.0.1"), -1);
}

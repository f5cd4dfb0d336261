// Interoperability with the reference minisign program: its keys and signatures (both forms)
// verify here, and the signatures the tests make verify there.
#include <gtest/gtest.h>

#include "fakes/minisign_signer.hpp"
#include "fakes/temp_dir.hpp"
#include "fakes/test_files.hpp"
#include "platform/minisign.hpp"
#include "platform/process_runner.hpp"
#include "util/base64.hpp"

namespace vantu {
namespace {

// Gives each test a temporary directory holding a fake package file, and a way to run the minisign
// program.
class MinisignInteropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    package = dir.path() / "vantudesk";
    // The literal is split after \x7f so the hex escape does not swallow the E that follows.
    testing::write_file(package, "\x7f" "ELF new program " + std::string(70000, 'n'));
  }
  // Returns false if the program could not start or exited unsuccessfully.
  bool minisign(const std::vector<std::string>& args) {
    auto ran = system_process_runner().run("minisign", args);
    return ran && ran->success();
  }
  std::string at(const char* name) const { return (dir.path() / name).string(); }

  testing::TempDir dir;
  std::filesystem::path package;
};

TEST_F(MinisignInteropTest, SignaturesOfTheReferenceProgramVerifyInBothForms) {
  // -G makes a key pair and -W leaves the secret key without a password, so signing needs no
  // input.
  ASSERT_TRUE(minisign({"-G", "-W", "-p", at("key.pub"), "-s", at("key.sec")}));
  ASSERT_TRUE(minisign({"-S", "-s", at("key.sec"), "-m", package.string(), "-x", at("hashed.minisig")}));
  // -l asks for the legacy form; the default above is the prehashed one.
  ASSERT_TRUE(minisign({"-S", "-l", "-s", at("key.sec"), "-m", package.string(), "-x", at("legacy.minisig")}));

  auto key = parse_minisign_public_key(testing::read_file(at("key.pub")));
  ASSERT_TRUE(key) << key.error();
  const std::string bytes = testing::read_file(package);
  for (const char* file : {"hashed.minisig", "legacy.minisig"}) {
    const std::string signature = testing::read_file(at(file));
    EXPECT_TRUE(verify_minisign(bytes, signature, *key)) << file;
    // One appended byte must fail, so a verify that accepts anything would not pass.
    EXPECT_FALSE(verify_minisign(bytes + "!", signature, *key)) << file;
  }
  // The two forms really differ: "ED" (prehashed) and "Ed" (legacy).
  auto algorithm = [&](const char* file) {
    const std::string text = testing::read_file(at(file));
    // The signature is the base64 on the second line, after the untrusted comment; its first two
    // decoded bytes name the algorithm.
    const size_t start = text.find('\n') + 1;
    return base64_decode(text.substr(start, text.find('\n', start) - start)).value().substr(0, 2);
  };
  EXPECT_EQ(algorithm("hashed.minisig"), "ED");
  EXPECT_EQ(algorithm("legacy.minisig"), "Ed");
}

TEST_F(MinisignInteropTest, SignaturesMadeByTheTestsVerifyInTheReferenceProgram) {
  testing::MinisignSigner signer;
  testing::write_file(at("test.pub"), signer.public_key_file());
  const std::string bytes = testing::read_file(package);
  for (bool prehashed : {true, false}) {
    // The same file is rewritten on each pass; prehashed picks the form and is printed on failure.
    testing::write_file(at("test.minisig"), signer.sign(bytes, prehashed));
    EXPECT_TRUE(minisign({"-V", "-q", "-p", at("test.pub"), "-m", package.string(), "-x", at("test.minisig")}))
        << prehashed;
  }
}

}  // namespace
}  // namespace vantu

// The deployment values handed to the page at start: the product website from the environment
// or the built-in value, written as a script the page cannot rewrite.
#include <gtest/gtest.h>

#include "config/page_runtime.hpp"
#include "fakes/project_defaults.hpp"
#include "fakes/scoped_env.hpp"

namespace vantu {
namespace {

TEST(PageRuntime, ProductSiteFromEnvironmentElseBuiltIn) {
  testing::load_project_defaults();
  testing::ScopedEnv env;
  env.unset("PRODUCT_SITE_URL");
  EXPECT_EQ(product_site_url(), "https://vantu-prod-3f8e2a91c7d4b6058e1a.tcloudbaseapp.com/");
  struct Case {
    const char* set;
    const char* expected;
  };
  for (const Case& c : {Case{"http://127.0.0.1:4100", "http://127.0.0.1:4100/"},
                        Case{"  http://127.0.0.1:4100/site///  ", "http://127.0.0.1:4100/site/"}}) {
    env.set("PRODUCT_SITE_URL", c.set);
    EXPECT_EQ(product_site_url(), c.expected) << c.set;
  }
}

TEST(PageRuntime, ScriptCarriesTheAddressAsJson) {
  testing::load_project_defaults();
  testing::ScopedEnv env;
  env.set("PRODUCT_SITE_URL", "http://127.0.0.1:9/a\"b");
  const std::string script = page_runtime_script();
  EXPECT_NE(script.find(R"({"productSiteUrl":"http://127.0.0.1:9/a\"b/"})"), std::string::npos) << script;
  EXPECT_NE(script.find("Object.freeze"), std::string::npos);
}

}  // namespace
}  // namespace vantu

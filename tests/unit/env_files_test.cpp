// The ".env" files read at start: syntax, precedence and survival of bad files.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>

#include "lib/env_files.hpp"

namespace fs = std::filesystem;

namespace vantu {
namespace {

// A key already in the map counts as having a valid value, which loading must leave alone.
class MapTarget final : public EnvTarget {
 public:
  std::map<std::string, std::string> values;
  bool has_valid_value(const std::string& key) const override { return values.contains(key); }
  void set(const std::string& key, const std::string& value) override { values[key] = value; }
};

class TempTree {
 public:
  TempTree() {
    // A random number in the name keeps separate trees apart; the destructor removes the tree and
    // everything in it.
    root_ = fs::temp_directory_path() / ("vantu-env-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_);
  }
  ~TempTree() { fs::remove_all(root_); }
  const fs::path& root() const { return root_; }
  // Creates the parent folders, writes in binary mode so CRLF and raw bytes reach disk unchanged,
  // and returns the full path.
  fs::path write(const fs::path& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << text;
    return root_ / relative;
  }

 private:
  fs::path root_;
};

TEST(EnvFileSyntax, EntriesUpToTheFirstMalformedLine) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  // Entries before the first malformed line are kept and that line and everything after it are
  // dropped; before that, export prefixes, blank and comment lines, CRLF and spaces around keys
  // and values are accepted, double quotes expand \n and can span lines, and single quotes keep
  // '#'.
  const Case cases[] = {
      {"plain pairs", "A=1\nB=two words\n", {{"A", "1"}, {"B", "two words"}}},
      {"comments, blanks, export, CRLF", "# c\n\nexport A=1\r\n  B = 2 \n", {{"A", "1"}, {"B", "2"}}},
      {"quoted values", "A=\"x y\"\nB='a#b'\nC=\"line\\nnext\"\n", {{"A", "x y"}, {"B", "a#b"}, {"C", "line\nnext"}}},
      {"inline comment", "A=1 # note\n", {{"A", "1"}}},
      {"empty value", "A=\n", {{"A", ""}}},
      {"multi-line quoted value", "A=\"one\ntwo\"\nB=3\n", {{"A", "one\ntwo"}, {"B", "3"}}},
      {"line without '=' stops the file", "A=1\nnot a pair\nB=2\n", {{"A", "1"}}},
      {"bad key stops the file", "A=1\n9X=2\nB=3\n", {{"A", "1"}}},
      {"unterminated quote stops the file", "A=1\nB=\"open\nC=3\n", {{"A", "1"}}},
      {"stray quote in a bare value stops", "A=1\nB=it's\nC=3\n", {{"A", "1"}}},
      {"invalid UTF-8 stops", std::string("A=1\nB=\xff\xfe\nC=3\n"), {{"A", "1"}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, std::string>> got;
    // Compares key and value pairs in file order.
    for (const auto& e : parse_env_text(c.text)) got.emplace_back(e.key, e.value);
    EXPECT_EQ(got, c.entries) << c.name;
  }
}

TEST(EnvFiles, EarlierFilesWinAndSetVariablesAreKept) {
  TempTree tree;
  // Three sources: the project folder, an ancestor of the working folder, and the bundle's
  // Resources folder.
  tree.write("project/.env", "A=project\nP=only-project\n");
  tree.write("work/deep/.env", "A=cwd\nB=cwd\n");
  tree.write("bundle/Resources/.env", "A=bundle\nB=bundle\nC=bundle\n");
  EnvFileSearch search;
  search.project_dir = tree.root() / "project";
  search.project_name = "project";
  search.working_dir = tree.root() / "work/deep/inner";
  fs::create_directories(search.working_dir);
  // The bundle file is found from the executable's path, at Resources beside the MacOS folder.
  search.executable = tree.root() / "bundle/MacOS/vantudesk";

  MapTarget target;
  // B is already set before loading, so no file may change it.
  target.values["B"] = "from-environment";
  load_env_files(search, target);
  // Each key takes the value of the first source that has it, project before working folder before
  // bundle, and a key in one file alone still loads.
  EXPECT_EQ(target.values["A"], "project");
  EXPECT_EQ(target.values["B"], "from-environment");
  EXPECT_EQ(target.values["C"], "bundle");
  EXPECT_EQ(target.values["P"], "only-project");
}

TEST(EnvFiles, CurrentDirectoryBeatsTheBundleAndTheNearestAncestorIsFound) {
  TempTree tree;
  tree.write("a/.env", "K=far\n");
  tree.write("a/b/.env", "K=near\n");
  tree.write("bundle/Resources/.env", "K=bundle\n");
  EnvFileSearch search;
  search.working_dir = tree.root() / "a/b/c/d";
  fs::create_directories(search.working_dir);
  search.executable = tree.root() / "bundle/MacOS/vantudesk";
  auto files = env_file_candidates(search);
  // Two candidates: only the nearest ancestor file, a/b/.env, and the bundle file; a/.env is not
  // among them.
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], tree.root() / "a/b/.env");
  MapTarget target;
  load_env_files(search, target);
  EXPECT_EQ(target.values["K"], "near");
}

TEST(EnvFiles, ProjectFolderNameIsSearchedUpward) {
  TempTree tree;
  tree.write("repo/main/.env", "K=named\n");
  EnvFileSearch search;
  // With no project_dir set, a folder named project_name is found from repo/docs by looking
  // upward, here as repo/main.
  search.project_name = "main";
  search.working_dir = tree.root() / "repo/docs";
  fs::create_directories(search.working_dir);
  auto files = env_file_candidates(search);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0], tree.root() / "repo/main/.env");
}

TEST(EnvFiles, NoFilesAnywhereIsSilent) {
  TempTree tree;
  EnvFileSearch search;
  search.working_dir = tree.root();
  search.executable = fs::path("/vantudesk");  // fewer than two parent folders
  // No candidates, and no failure for the missing files.
  EXPECT_TRUE(env_file_candidates(search).empty());
}

TEST(EnvFiles, HugeAndBinaryFilesAreSurvived) {
  TempTree tree;
  std::string huge = "A=1\n";
  // 8 << 20 is 8,388,608 bytes on one line with no '='.
  huge += std::string(8 << 20, 'x');  // one 8 MiB line
  const auto huge_file = tree.write("huge/.env", huge);
  std::string binary(4096, '\0');
  std::mt19937 random(7);
  // The fixed seed 7 gives the same bytes on every run.
  for (auto& c : binary) c = static_cast<char>(random());
  const auto binary_file = tree.write("bin/.env", "B=2\n" + binary);

  MapTarget target;
  load_env_file(huge_file, target);
  load_env_file(binary_file, target);
  load_env_file(tree.root() / "missing/.env", target);
  EXPECT_EQ(target.values["A"], "1");
  EXPECT_EQ(target.values["B"], "2");
  // Each file gives its entry before the bad part and the missing file gives nothing, so exactly
  // two keys arrive.
  EXPECT_EQ(target.values.size(), 2u);
}

}  // namespace
}  // namespace vantu

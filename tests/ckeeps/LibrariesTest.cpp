// The list of the C libraries whose sources are read (Libraries.h): its
// records, its faults, and the committed list against the committed
// readings, which name no folder of the machine that read them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ckeeps/KeepsFile.h"
#include "ckeeps/Libraries.h"

namespace corvane::ckeeps {
namespace {
namespace CORVANE_UNITY_ID {

std::optional<Libraries> parsed(const std::string& text, std::string& error) {
  std::istringstream in(text);
  return readLibraries(in, error);
}

TEST(CKeepsLibraries, ReadsThePackagesInOrderWithTheNamespacesTheyBuild) {
  std::string error;
  const std::optional<Libraries> l = parsed(
      "# the base\n"
      "package base\n"
      "namespace Base 1.0 base\n"
      "\n"
      "   package  top\tbase  \n"
      "namespace Top 2.0 top\n"
      "namespace Top 3.0 top\n",
      error);
  ASSERT_TRUE(l) << error;
  ASSERT_EQ(l->packages.size(), 2U);
  EXPECT_EQ(l->packages[0].package, "base");
  EXPECT_TRUE(l->packages[0].readWith.empty());
  EXPECT_EQ(l->packages[1].package, "top");
  EXPECT_EQ(l->packages[1].readWith, std::vector<std::string>{"base"});
  const ReadNamespace* top = readNamespace(*l, "Top", "3.0");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->package, "top");
  EXPECT_EQ(readNamespace(*l, "Base", "2.0"), nullptr);
  EXPECT_EQ(readNamespace(*l, "Other", "1.0"), nullptr);
}

TEST(CKeepsLibraries, ReadsTheReasonANamespaceIsNotRead) {
  std::string error;
  const std::optional<Libraries> l = parsed(
      "package base\n"
      "namespace Base 1.0 base\n"
      "unread Types 2.0   a GIR  of types only\n"
      "unread Lost 1.0 base 1.0-1 is not served\n",
      error);
  ASSERT_TRUE(l) << error;
  const UnreadNamespace* types = unreadNamespace(*l, "Types", "2.0");
  ASSERT_NE(types, nullptr);
  EXPECT_EQ(types->reason, "a GIR of types only");
  EXPECT_EQ(unreadNamespace(*l, "Lost", "1.0")->reason, "base 1.0-1 is not served");
  EXPECT_EQ(readNamespace(*l, "Types", "2.0"), nullptr);
  EXPECT_EQ(unreadNamespace(*l, "Base", "1.0"), nullptr);
  EXPECT_EQ(unreadNamespace(*l, "Types", "1.0"), nullptr);
}

TEST(CKeepsLibraries, NamesTheLineAndTheFaultOfABadList) {
  const std::pair<const char*, const char*> cases[] = {
      {"# nothing\n\n", "no package listed"},
      {"package a\npackage a\n", "line 2: the package a listed twice"},
      {"package b a\npackage a\n", "line 1: b is read with a, which is not listed before it"},
      {"package\n", "line 1: a package line without its package"},
      {"namespace A 1.0 a\npackage a\n", "line 1: the package a is not listed before it"},
      {"package a\nnamespace A 1.0\n",
       "line 2: a namespace line is: namespace NAMESPACE VERSION PACKAGE"},
      {"package a\nnamespace A 1.0 a\nnamespace A 1.0 a\n",
       "line 3: the namespace A 1.0 listed twice"},
      {"package a\nlibrary a\n", "line 2: an unknown record library"},
      {"package a\nunread A 1.0\n", "line 2: an unread line is: unread NAMESPACE VERSION REASON"},
      {"package a\nnamespace A 1.0 a\nunread A 1.0 types only\n",
       "line 3: the namespace A 1.0 listed twice"},
      {"package a\nunread A 1.0 types only\nnamespace A 1.0 a\n",
       "line 3: the namespace A 1.0 listed twice"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(parsed(text, error));
    EXPECT_EQ(error, expected);
  }
  std::string error;
  EXPECT_FALSE(readLibrariesFile("/nonexistent/libraries", error));
  EXPECT_EQ(error, "/nonexistent/libraries: cannot be read");
}

// The committed readings (data/) are those of the listed packages: one of
// each, and none of a package the list leaves out.
TEST(CKeepsLibraries, TheCommittedListHasACommittedReadingOfEachPackage) {
  const std::filesystem::path ckeeps =
      std::filesystem::path(CORVANE_FIXTURES_DIR) / ".." / "ckeeps";
  std::string error;
  const std::optional<Libraries> l = readLibrariesFile(CORVANE_CKEEPS_LIBRARIES, error);
  ASSERT_TRUE(l) << error;
  std::multiset<std::string> read;
  for (const auto& entry : std::filesystem::directory_iterator(ckeeps / "data")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".keeps") read.insert(name.substr(0, name.find('_')));
  }
  std::multiset<std::string> listed;
  for (const ReadPackage& p : l->packages) listed.insert(p.package);
  EXPECT_EQ(read, listed);
}

// A reading names each file by its place in the package (a file the build
// generated as "(build)/PATH"), so that the same sources read on another
// machine, in another folder, give the same text: no file a committed
// reading names lies in a folder of the machine that read it. An installed
// header keeps its name, the same on every machine of the release.
TEST(CKeepsLibraries, TheCommittedReadingsNameNoFolderOfTheMachine) {
  const std::filesystem::path data =
      std::filesystem::path(CORVANE_FIXTURES_DIR) / ".." / "ckeeps" / "data";
  static const std::regex place(R"(^(.+):[0-9]+$)");
  const auto machine = [](const std::string& file) {
    return file.front() == '/' && file.rfind("/usr/", 0) != 0;
  };
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    if (entry.path().extension() != ".keeps") continue;
    std::ifstream in(entry.path());
    std::string error;
    const std::optional<KeepsFile> keeps = readKeepsFile(in, error);
    ASSERT_TRUE(keeps) << entry.path() << ": " << error;
    std::vector<std::string> found;
    for (const auto& [symbol, fn] : keeps->functions) {
      std::vector<std::string> places{fn.definition};
      for (const ParamVerdict& p : fn.params) {
        std::istringstream words(p.witness);
        for (std::string w; words >> w;) places.push_back(w);
      }
      std::smatch m;
      for (const std::string& w : places)
        if (std::regex_match(w, m, place) && machine(m[1].str()))
          found.push_back(symbol + ": " + w);
    }
    EXPECT_TRUE(found.empty()) << entry.path().filename() << " names " << found.size()
                               << " files of the machine that read it, first " << found.front();
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::ckeeps

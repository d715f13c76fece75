// GHC's type check with the modules preprocessed in one batch
// (test::ghcTypeCheckBatched) judges as the check where GHC preprocesses
// each module itself (test::ghcTypeCheck): the same errors, at the same
// file and line with the same message, and the same interfaces written.
// The copies GHC reads must keep their option pragmas in force, their
// boot files apart, and a module the preprocessor rejects must be
// reported as GHC reports it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "GhcTypeCheck.h"
#include "TestUtil.h"
#include "base/Util.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

namespace fs = std::filesystem;

std::vector<std::tuple<std::string, int, std::string>> located(const test::TypeCheckRun& run) {
  std::vector<std::tuple<std::string, int, std::string>> out;
  for (const test::GhcError& e : run.errors) out.emplace_back(e.file, e.line, e.message);
  return out;
}

std::set<std::string> interfaces(const fs::path& hi) {
  std::set<std::string> out;
  if (!fs::exists(hi)) return out;
  for (const auto& f : fs::recursive_directory_iterator(hi))
    if (f.is_regular_file()) out.insert(fs::relative(f.path(), hi).string());
  return out;
}

struct File {
  const char* path;  // below GI/T/
  const char* text;
};

struct Case {
  const char* name;
  std::vector<File> files;
  bool copies;         // whether GHC reads the batch's copies (or the modules themselves)
  bool fails;          // whether GHC must fail
  const char* erring;  // the file it must find its one error in ("" for none)
  int line;            // and its line
};

TEST(BatchedTypeCheck, JudgesAsGhcPreprocessingEachModule) {
  if (!test::kGhcJudges) GTEST_SKIP() << "GHC's verdicts are the normal build's to give";
  const std::vector<Case> cases{
      {"an error after a conditional, in a module its LANGUAGE pragma lets parse",
       {{"A.hs",
         "{-# LANGUAGE LambdaCase #-}\nmodule GI.T.A where\nimport Prelude\nimport GI.T.B\n"
         "#if MIN_VERSION_base(4,0,0)\nf :: Int -> Int\nf = \\case\n  0 -> b\n  n -> n\n#endif\n"
         "bad :: Int\nbad = \"x\"\n"},
        {"B.hs", "module GI.T.B where\nimport Prelude\nb :: Int\nb = 1\n"}},
       true,
       true,
       "A.hs",
       12},
      {"an error in a boot file beside its module",
       {{"A.hs",
         "module GI.T.A where\nimport Prelude\nimport {-# SOURCE #-} GI.T.B\nf :: Int\nf = b\n"},
        {"B.hs", "module GI.T.B where\nimport Prelude\nimport GI.T.A ()\nb :: Int\nb = 1\n"},
        {"B.hs-boot", "module GI.T.B where\n#if 1\nb :: Intt\n#endif\n"}},
       true,
       true,
       "B.hs-boot",
       3},
      {"a module the preprocessor rejects",
       {{"A.hs", "module GI.T.A where\nimport Prelude\nimport GI.T.B\n#if 1\nf :: Int\nf = b\n"},
        {"B.hs", "module GI.T.B where\nimport Prelude\nb :: Int\nb = 1\n"}},
       false,
       true,
       "",
       0},
      {"no error, an option pragma in force, a module found by its import alone",
       {{"A.hs",
         "{-# LANGUAGE TypeApplications #-}\nmodule GI.T.A where\nimport Prelude\nimport GI.T.B\n"
         "import qualified GI.T.C as C\nf :: Int\nf = id @Int b + C.c\n"},
        {"C.hs", "module GI.T.C where\nimport Prelude\n#if 1\nc :: Int\nc = 2\n#endif\n"},
        {"B.hs",
         "module GI.T.B where\nimport Prelude\n#ifdef NOT_DEFINED\nb = ()\n#else\nb :: Int\nb = "
         "1\n#endif\n"}},
       true,
       false,
       "",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path src = dir.path() / "src";
    fs::create_directories(src / "GI" / "T");
    for (const File& f : c.files) utf8WriteFile(src / "GI" / "T" / f.path, f.text);
    const std::vector<std::string> modules{"GI.T.A", "GI.T.B"};
    for (const char* name : {"on", "off"}) {
      SCOPED_TRACE(name);
      const test::TypeCheckConfig config = *test::typeCheckConfigNamed(name);
      const std::string tag = name;
      const test::TypeCheckRun alone =
          test::ghcTypeCheck({src}, modules, config, dir.path() / ("hi-alone-" + tag),
                             dir.path() / ("alone-" + tag), 2);
      const test::TypeCheckRun batched =
          test::ghcTypeCheckBatched({src}, modules, config, dir.path() / ("hi-batched-" + tag),
                                    dir.path() / ("batched-" + tag), 2);
      EXPECT_EQ(batched.status != 0, c.fails) << batched.output;
      // GHC names the files it reads as it compiles them.
      EXPECT_EQ(batched.output.find("/preprocessed/") != std::string::npos, c.copies)
          << batched.output;
      EXPECT_EQ(batched.status, alone.status) << batched.output << alone.output;
      EXPECT_EQ(located(batched), located(alone)) << batched.output << alone.output;
      EXPECT_EQ(interfaces(dir.path() / ("hi-batched-" + tag)),
                interfaces(dir.path() / ("hi-alone-" + tag)));
      if (std::string(c.erring).empty()) continue;
      ASSERT_EQ(batched.errors.size(), 1u) << batched.output;
      EXPECT_EQ(batched.errors[0].file, (src / "GI" / "T" / c.erring).string());
      EXPECT_EQ(batched.errors[0].line, c.line);
    }
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
